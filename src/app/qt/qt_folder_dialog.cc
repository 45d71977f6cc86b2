/*
 * pick lists the offered folders and then the home folder as side-bar places, opens a folders-only
 * dialog at the first place, turns the chosen folder into a path on Wine's drive, and hands it to
 * takePickedPath to report a failure or fill chosen.
 */
#include "app/qt/qt_folder_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QList>
#include <QUrl>

#include "app/core/picked_path.h"
#include "app/qt/qt_open_dialog.h"
#include "app/qt/sjis_text.h"
#include "platform/messages.h"

namespace kirimine {

bool QtFolderDialog::pick(const std::vector<Bytes>& offered, Bytes& chosen) {
  QList<QUrl> places;
  for (const Bytes& folder : offered)
    places << QUrl::fromLocalFile(QString::fromStdString(files_.nativePathOf(folder)));
  // Home goes last, so places is never empty and first() has a place even when nothing is offered.
  places << QUrl::fromLocalFile(QDir::homePath());
  QFileDialog dialog(parent_.data(), fromSjis(msg::kFolderDialogTitle), places.first().toLocalFile());
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setSidebarUrls(places);
  // A cancel or an empty choice returns false and leaves chosen as it was.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  bool ok = true;
  Bytes path = wineDrivePath(dialog.selectedFiles().first().toStdString(), &ok);
  return takePickedPath(path, ok, messages_, chosen);
}

}  // namespace kirimine
