#include "app/qt/desktop.h"

#include <QApplication>
#include <QIcon>

#include "app/qt/translations.h"

namespace kirimine {

Desktop::Desktop(const std::string& folder, MessageSink* messages)
    : files_(folder),
      messages_(messages != nullptr ? *messages : modalMessages_),
      backups_(files_, clock_, messages_),
      platform_{messages_, backups_, view_, inputMethod_, nullptr, nullptr, &processes_},
      app_(platform_),
      form1_(app_, files_, messages_, backups_, processes_, clipboard_),
      form2_(app_),
      form3_(app_),
      form4_(app_),
      folderDialog_(files_, messages_, &form1_),
      gameFolders_(files_, settings_, folderDialog_, messages_) {
  installToolkitTranslations();
  // Every window of the program, its message boxes too, shows its icon.
  QApplication::setWindowIcon(QIcon(":/kirimine.png"));
  view_.bind(form1_);
  modalMessages_.setParentWindow(&form1_);
  inputMethod_.setMainWindow(&form1_);
  // QP0 keeps the address of platform_, so these reach it from now on.
  platform_.progress = &form1_.busy();
  platform_.openDialog = &form1_.OpenDialog1;
  form1_.session().gameFolders = &gameFolders_;
}

}  // namespace kirimine
