#include "app/qt/qt_message_sink.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "app/qt/sjis_text.h"
#include "platform/messages.h"

namespace kirimine {

void QtMessageSink::show(const Bytes& text) {
  QMessageBox box(QMessageBox::NoIcon, fromSjis(msg::kMessageTitle), fromSjis(text), QMessageBox::Ok,
                  parent_.data());
  // Texts from game files and programs are shown as they are, never as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void showFolderMissing(const QString& folder) {
  QtMessageSink().show(Bytes(msg::kFolderMissingBefore) + toSjis(folder) + msg::kFolderMissingAfter);
}

}  // namespace kirimine
