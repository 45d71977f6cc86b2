/*
 * Switches a window's input method on or off by taking its context, changing it only when its open
 * state differs, and releasing it again. setForFocus remembers the focus window it queries, and
 * the modes other than 3 later act on that saved window.
 */
#include "app/core/qbmc.h"

#include "platform/messages.h"

namespace kirimine {

void QBMc::setForFocus(bool on) {
  focusWindow_ = inputMethod().focusedWindow();
  // With no focus window the saved window is kept as it was, and nothing is changed.
  if (focusWindow_ == 0) {
    show(msg::kHwndGetError);
    return;
  }
  savedWindow_ = focusWindow_;
  context_ = inputMethod().takeContext(focusWindow_);
  applyWantedState(on);
  if (!inputMethod().releaseContext(focusWindow_, context_)) show(msg::kImmReleaseError);
}

void QBMc::setImeMode(int mode) {
  if (mode == 3) {
    setForFocus(true);
  } else {
    setOnSavedWindow(mode == 1);
  }
}

void QBMc::setOnSavedWindow(bool on) {
  context_ = inputMethod().takeContext(savedWindow_);
  applyWantedState(on);
  if (!inputMethod().releaseContext(savedWindow_, context_)) show(msg::kImmReleaseError);
}

void QBMc::applyWantedState(bool on) {
  bool open = inputMethod().isOpen(context_);
  if (on && !open) {
    if (!inputMethod().setOpen(context_, true)) show(msg::kImmOpenError);
  } else if (!on && open) {
    if (!inputMethod().setOpen(context_, false)) show(msg::kImmCloseError);
  }
}

}  // namespace kirimine
