// The clipboard of the desktop, for the find dialog's program lines: the
// Shift-JIS text becomes the system's text at this edge.
//
//   QtClipboard clipboard;
//   clipboard.putText("prc GAME.EXE\n");
#pragma once

#include "platform/platform.h"

namespace kirimine {

class QtClipboard : public Clipboard {
 public:
  bool putText(const Bytes& text) override;
};

}  // namespace kirimine
