/*
 * Adapts the input method interface to the input method manager, passing window handles and input
 * contexts as integers where 0 means none. A zero context counts as success only on a system
 * without input method support. Anywhere else, a zero context is a failure.
 */
#include "app/win32/win32_input_method.h"

#include <windows.h>
#include <imm.h>

namespace kirimine {
namespace {

HWND asWindow(std::uintptr_t id) { return reinterpret_cast<HWND>(id); }
HIMC asContext(std::uintptr_t id) { return reinterpret_cast<HIMC>(id); }

// A Windows without input method support has no contexts; there every call
// succeeds and does nothing.
bool noInputMethods() { return GetSystemMetrics(SM_IMMENABLED) == 0; }

}  // namespace

std::uintptr_t Win32InputMethod::focusedWindow() { return reinterpret_cast<std::uintptr_t>(GetFocus()); }

std::uintptr_t Win32InputMethod::takeContext(std::uintptr_t window) {
  return window != 0 ? reinterpret_cast<std::uintptr_t>(ImmGetContext(asWindow(window))) : 0;
}

bool Win32InputMethod::isOpen(std::uintptr_t context) { return context != 0 && ImmGetOpenStatus(asContext(context)); }

bool Win32InputMethod::setOpen(std::uintptr_t context, bool open) {
  if (context == 0) return noInputMethods();
  return ImmSetOpenStatus(asContext(context), open ? TRUE : FALSE);
}

bool Win32InputMethod::releaseContext(std::uintptr_t window, std::uintptr_t context) {
  // A missing window fails even where input methods are absent.
  if (context == 0) return window != 0 && noInputMethods();
  return window != 0 && ImmReleaseContext(asWindow(window), asContext(context));
}

}  // namespace kirimine
