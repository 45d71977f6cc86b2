// Input method control on Qt: a window id is the address of a widget, its
// input context is the widget itself, and the editor is open for a widget
// that accepts input method text (Qt::WA_InputMethodEnabled). On a system
// without an input method these only decide whether one could attach: every
// call on a live widget succeeds and nothing is shown.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <unordered_map>

#include "platform/platform.h"

namespace kirimine {

class QtInputMethod : public InputMethod {
 public:
  // Until the window system makes the main window active, the widget that
  // will take the focus there stands for the focused one.
  void setMainWindow(QWidget* window) { mainWindow_ = window; }

  std::uintptr_t focusedWindow() override;
  std::uintptr_t takeContext(std::uintptr_t window) override;
  bool isOpen(std::uintptr_t context) override;
  bool setOpen(std::uintptr_t context, bool open) override;
  bool releaseContext(std::uintptr_t window, std::uintptr_t context) override;

  // The id of a widget, as focusedWindow gives it.
  std::uintptr_t idOf(QWidget* widget);

 private:
  // The widget of an id handed out before, or null when it has gone.
  QWidget* widget(std::uintptr_t id) const;

  std::unordered_map<std::uintptr_t, QPointer<QWidget>> known_;
  QPointer<QWidget> mainWindow_;
};

}  // namespace kirimine
