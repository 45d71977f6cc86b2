/*
 * Numbers widgets by their address for the input-method interface. known_ holds each numbered
 * widget through QPointer, so the number of a deleted widget looks up to null and each call on it
 * fails. A window's context is the window's own number.
 */
#include "app/qt/qt_input_method.h"

#include <QApplication>
#include <QInputMethod>

namespace kirimine {

std::uintptr_t QtInputMethod::idOf(QWidget* widget) {
  // Zero stands for no widget and is never stored.
  if (widget == nullptr) return 0;
  auto id = reinterpret_cast<std::uintptr_t>(widget);
  known_[id] = widget;
  return id;
}

QWidget* QtInputMethod::widget(std::uintptr_t id) const {
  auto found = known_.find(id);
  return found == known_.end() ? nullptr : found->second.data();
}

std::uintptr_t QtInputMethod::focusedWindow() {
  QWidget* focused = QApplication::focusWidget();
  // When the application has no focused widget, the main window's last focused widget is used.
  if (focused == nullptr && mainWindow_ != nullptr) focused = mainWindow_->focusWidget();
  return idOf(focused);
}

// The context is the window's number when the widget is known, else zero.
std::uintptr_t QtInputMethod::takeContext(std::uintptr_t window) { return widget(window) != nullptr ? window : 0; }

bool QtInputMethod::isOpen(std::uintptr_t context) {
  QWidget* w = widget(context);
  return w != nullptr && w->testAttribute(Qt::WA_InputMethodEnabled);
}

bool QtInputMethod::setOpen(std::uintptr_t context, bool open) {
  QWidget* w = widget(context);
  if (w == nullptr) return false;
  w->setAttribute(Qt::WA_InputMethodEnabled, open);
  // The input method asks the focused widget again whether it takes text.
  if (w->hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImEnabled);
  return true;
}

bool QtInputMethod::releaseContext(std::uintptr_t window, std::uintptr_t context) {
  // Release succeeds only for a nonzero context that equals its window and whose widget still
  // exists.
  return context != 0 && context == window && widget(window) != nullptr;
}

}  // namespace kirimine
