/*
 * Builds the changes dialog as a popup over its owner, fills its two lists from the backup guard
 * and shows how the chosen copy differs from the file. Choices flow downward: showFiles picks the
 * first changed file and calls showCopies, which reloads copies_ for that file, picks its first
 * copy and calls showChanges, which fills the text area and enables restore only when a copy is
 * chosen. chosenFile and chosenCopy read the list boxes' current indexes, so each list's lines
 * must stay in the order of the vector behind it. WM_CLOSE only clears open_, ending runModal; the
 * window itself is destroyed by the destructor.
 */
#include "app/win32/changes_dialog.h"

#include <string>

#include "app/core/changes_review.h"
#include "app/win32/message_loop.h"
#include "platform/messages.h"
#include "platform/win32/wide_text.h"

namespace kirimine {
namespace {

// Position and size in 96-DPI design pixels; only the size is rescaled, so 900 wide at 144 DPI
// becomes 1350.
constexpr DesignRect kDialogDesign{120, 80, 900, 545};

}  // namespace

ChangesDialog::ChangesDialog(HWND owner, BackupGuard& backups, FileSystem& files, MessageSink& messages)
    : owner_(owner), backups_(backups), files_(files), messages_(messages) {
  // The window is made at design size first because its DPI is read from the window itself, which
  // must exist.
  createWindow(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_CONTROLPARENT | WS_EX_DLGMODALFRAME,
               wideFromCp932(msg::kChangesTitle), kDialogDesign.left, kDialogDesign.top, kDialogDesign.width,
               kDialogDesign.height, owner);
  int dpi = dpiOf(hwnd());
  // At 96 DPI the design size already fits; SWP_NOMOVE leaves the design position unscaled.
  if (dpi != kDesignDpi)
    SetWindowPos(hwnd(), nullptr, 0, 0, scaled(kDialogDesign.width, dpi), scaled(kDialogDesign.height, dpi),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The default question is a yes/no message box over this dialog, true only for Yes.
  ask = [this](const Bytes& question) {
    return MessageBoxW(hwnd(), wideFromCp932(question).c_str(), wideFromCp932(msg::kMessageTitle).c_str(),
                       MB_YESNO | MB_ICONQUESTION) == IDYES;
  };
  // The controls must exist before showFiles fills them and reads their selections.
  createControls();
  showFiles();
}

ChangesDialog::~ChangesDialog() { destroyWindow(); }

void ChangesDialog::createControls() {
  // Created in tab order.
  filesLabel.create(hwnd(), wideFromCp932(msg::kChangedFilesLabel));
  fileList.create(hwnd());
  copiesLabel.create(hwnd(), wideFromCp932(msg::kCopiesLabel));
  copyList.create(hwnd());
  changes.font().setFixedWidth(true);
  changes.create(hwnd());
  restoreButton.create(hwnd(), wideFromCp932(msg::kRestoreButton));
  closeButton.create(hwnd(), wideFromCp932(msg::kCloseButton));
  // The lists drive each other: choosing a file refills the copies, and choosing a copy refills
  // the report.
  fileList.onSelect = [this] { showCopies(); };
  copyList.onSelect = [this] { showChanges(); };
  restoreButton.onClick = [this] { restoreChosenCopy(); };
  closeButton.onClick = [this] { close(); };
}

void ChangesDialog::showFiles() {
  std::vector<std::wstring> names;
  // Lines follow changedFiles() order, so a list index is also an index into that vector, which
  // chosenFile relies on.
  for (const ChangedFile& file : backups_.changedFiles()) names.push_back(wideFromCp932(file.shown));
  fileList.setItems(names);
  // With no changed files nothing is selected, which leads showChanges to the no-changed-files
  // text.
  fileList.setItemIndex(names.empty() ? -1 : 0);
  // setItemIndex fires no onSelect, so the dependent list is refreshed by this call.
  showCopies();
}

void ChangesDialog::showCopies() {
  const ChangedFile* file = chosenFile();
  // copies_ holds its own vector so chosenCopy can point into it; it is replaced on every file
  // change, so earlier pointers into it become invalid.
  copies_ = file != nullptr ? backups_.copies().of(file->path) : std::vector<BackupCopy>{};
  std::vector<std::wstring> lines;
  for (std::size_t i = 0; i < copies_.size(); ++i)
    lines.push_back(wideFromCp932(copyCaption(static_cast<int>(i) + 1, copies_[i])));
  copyList.setItems(lines);
  copyList.setItemIndex(copies_.empty() ? -1 : 0);
  showChanges();
}

void ChangesDialog::showChanges() {
  const ChangedFile* file = chosenFile();
  const BackupCopy* copy = chosenCopy();
  // Set before either early return, so restore is also off when there is no file.
  EnableWindow(restoreButton.hwnd(), copy != nullptr);
  if (file == nullptr) return changes.setLines({wideFromCp932(msg::kNoChangedFiles)});
  if (copy == nullptr) return changes.setLines({});
  std::vector<std::wstring> lines;
  // Each byte line of the report becomes one line of the text area.
  for (const Bytes& line : changeReportLines(files_, *file, *copy)) lines.push_back(wideFromCp932(line));
  changes.setLines(lines);
}

void ChangesDialog::restoreChosenCopy() {
  const ChangedFile* file = chosenFile();
  const BackupCopy* copy = chosenCopy();
  if (file == nullptr || copy == nullptr) return;
  // The file is copied because file points into backups_.changedFiles() and backups_ is handed to
  // restoreCopy below.
  const ChangedFile chosen = *file;
  // The 1-based number shown in the caption: list index 2 is copy 3.
  const int number = copyList.itemIndex() + 1;
  if (!ask(restoreQuestion(chosen, *copy))) return;
  tell(restoreCopy(backups_, chosen, number));
  // Only the copies are reloaded, so the chosen file stays chosen.
  showCopies();
}

void ChangesDialog::tell(const Bytes& text) {
  messages_.show(text);
  // Outside runModal the owner is left as it is.
  if (open_) EnableWindow(owner_, FALSE);
}

const ChangedFile* ChangesDialog::chosenFile() const {
  const std::vector<ChangedFile>& files = backups_.changedFiles();
  int index = fileList.itemIndex();
  // An empty list or no selection gives -1 or an out-of-range index, and so null.
  return index >= 0 && index < static_cast<int>(files.size()) ? &files[static_cast<std::size_t>(index)] : nullptr;
}

const BackupCopy* ChangesDialog::chosenCopy() const {
  int index = copyList.itemIndex();
  return index >= 0 && index < static_cast<int>(copies_.size()) ? &copies_[static_cast<std::size_t>(index)] : nullptr;
}

void ChangesDialog::runModal() {
  // runModalLoop returns once WM_CLOSE clears open_; focus starts in the file list.
  open_ = true;
  runModalLoop(hwnd(), owner_, fileList.hwnd(), open_);
  open_ = false;
}

// The close button and Esc both go through WM_CLOSE, so the loop ends in one place.
void ChangesDialog::close() { SendMessageW(hwnd(), WM_CLOSE, 0, 0); }

LRESULT ChangesDialog::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Consumed here: the window is not destroyed, only the loop is ended.
    case WM_CLOSE: open_ = false; return 0;
    case WM_COMMAND:
      // Esc in the dialog keys asks for IDCANCEL: the dialog closes.
      if (lParam == 0) {
        // lParam zero means the command came from a key, not a child control; such commands stop
        // here.
        if (LOWORD(wParam) == IDCANCEL) close();
        return 0;
      }
      // Commands from controls go on to default handling.
      break;
    default: break;
  }
  return handleDefault(message, wParam, lParam);
}

}  // namespace kirimine
