#include "app/qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "app/qt/sjis_text.h"

namespace kirimine {

// The system gives no answer to a put; a clipboard that does not read back
// what was put has refused it.
bool QtClipboard::putText(const Bytes& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return false;
  const QString shown = fromSjis(text);
  clipboard->setText(shown);
  return clipboard->text() == shown;
}

}  // namespace kirimine
