/*
 * Builds the desktop's parts in member order, each taking references to those built before it,
 * then gives the parts that need the main form's window its handle.
 */
#include "app/win32/desktop.h"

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
      folderDialog_(files_, messages_),
      gameFolders_(files_, settings_, folderDialog_, messages_) {
  view_.bind(form1_);
  // The form's window exists only once form1_ is built, so the owners are set here.
  modalMessages_.setParentWindow(form1_.hwnd());
  folderDialog_.setOwner(form1_.hwnd());
  clipboard_.setOwner(form1_.hwnd());
  // QP0 keeps the address of platform_, so these reach it from now on.
  platform_.progress = &form1_.busy();
  platform_.openDialog = &form1_.OpenDialog1;
  form1_.session().gameFolders = &gameFolders_;
}

}  // namespace kirimine
