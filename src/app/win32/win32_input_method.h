// Input method control through the input method manager: a window id is a
// window handle (the one with the keyboard focus), its context is the
// window's input context. A Windows without input method support gives
// no context, and there the calls do nothing and succeed.
#pragma once

#include "platform/platform.h"

namespace kirimine {

class Win32InputMethod : public InputMethod {
 public:
  std::uintptr_t focusedWindow() override;
  std::uintptr_t takeContext(std::uintptr_t window) override;
  bool isOpen(std::uintptr_t context) override;
  bool setOpen(std::uintptr_t context, bool open) override;
  bool releaseContext(std::uintptr_t window, std::uintptr_t context) override;
};

}  // namespace kirimine
