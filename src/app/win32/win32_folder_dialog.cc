#include "app/win32/win32_folder_dialog.h"

#include <shobjidl.h>

#include <string>

#include "app/core/picked_path.h"
#include "app/win32/com_scope.h"
#include "platform/cp932.h"
#include "platform/messages.h"
#include "platform/win32/wide_text.h"

namespace kirimine {
namespace {

// The shell's item for a folder; null when the folder is not there.
IShellItem* folderItem(const std::wstring& folder) {
  IShellItem* item = nullptr;
  if (FAILED(SHCreateItemFromParsingName(folder.c_str(), nullptr, IID_PPV_ARGS(&item)))) return nullptr;
  return item;
}

// The offered folders: the first is where the dialog opens, all are places.
void offerFolders(IFileOpenDialog& dialog, const std::vector<std::wstring>& folders) {
  for (std::size_t i = 0; i < folders.size(); ++i) {
    IShellItem* item = folderItem(folders[i]);
    if (item == nullptr) continue;
    if (i == 0) dialog.SetFolder(item);
    dialog.AddPlace(item, FDAP_TOP);
    item->Release();
  }
}

// The chosen folder's full path; empty when the player cancelled.
std::wstring showDialog(HWND owner, const std::vector<std::wstring>& offered) {
  IFileOpenDialog* dialog = nullptr;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog))))
    return {};
  std::wstring picked;
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR | FOS_PATHMUSTEXIST);
  dialog->SetTitle(wideFromCp932(msg::kFolderDialogTitle).c_str());
  offerFolders(*dialog, offered);
  IShellItem* result = nullptr;
  if (SUCCEEDED(dialog->Show(owner)) && SUCCEEDED(dialog->GetResult(&result))) {
    wchar_t* path = nullptr;
    if (SUCCEEDED(result->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
      picked = path;
      CoTaskMemFree(path);
    }
    result->Release();
  }
  dialog->Release();
  return picked;
}

}  // namespace

bool Win32FolderDialog::pick(const std::vector<Bytes>& offered, Bytes& chosen) {
  std::vector<std::wstring> folders;
  for (const Bytes& folder : offered) folders.push_back(wideFromUtf8(files_.nativePathOf(folder)));
  ComScope com;
  const std::wstring picked = showDialog(owner_ != nullptr && IsWindow(owner_) ? owner_ : nullptr, folders);
  // A dialog the system could not show counts as cancelled.
  if (picked.empty()) return false;
  bool ok = true;
  Bytes path = utf8ToCp932(utf8FromWide(picked), &ok);
  return takePickedPath(path, ok, messages_, chosen);
}

}  // namespace kirimine
