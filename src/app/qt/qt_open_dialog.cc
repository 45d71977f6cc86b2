/*
 * Shows a file dialog opened at the native form of a program folder, turns the chosen native file
 * into a Shift-JIS Wine root-drive path, and lets takePickedPath settle the result from that path
 * and its conversion flag.
 */
#include "app/qt/qt_open_dialog.h"

#include <QFileDialog>

#include "app/core/picked_path.h"
#include "platform/cp932.h"
#include "platform/messages.h"

namespace kirimine {

Bytes wineDrivePath(const std::string& nativeAbsolute, bool* ok) {
  std::string windows = "Z:";
  for (char c : nativeAbsolute) windows += c == '/' ? '\\' : c;
  // An empty path gives "Z:\", the drive's root, rather than a bare drive.
  if (nativeAbsolute.empty()) windows += '\\';
  return utf8ToCp932(windows, ok);
}

bool QtOpenDialog::pick(const Bytes& startFolder, Bytes& chosen) {
  std::string start = files_.nativePathOf(startFolder);
  QFileDialog dialog(parent_.data(), QString::fromStdString(cp932ToUtf8(msg::kOpenDialogTitle)),
                     QString::fromStdString(start));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // A name may be typed that does not exist yet, as in the design dialog.
  dialog.setFileMode(QFileDialog::AnyFile);
  // On a cancel or an empty selection, chosen is left untouched.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  std::string file = dialog.selectedFiles().first().toStdString();
  bool ok = true;
  Bytes path = wineDrivePath(file, &ok);
  return takePickedPath(path, ok, messages_, chosen);
}

}  // namespace kirimine
