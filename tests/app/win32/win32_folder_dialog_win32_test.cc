// The system's folder picker that chooses a game folder: it opens modal on
// the main window, and a cancel picks nothing.
#include <windows.h>

#include "app/win32/win32_folder_dialog.h"
#include "platform/win32/wide_text.h"
#include "window_fixture.h"

namespace kirimine::testing {
namespace {

TEST_F(WindowTest, FolderDialogOpensOnTheMainWindowAndACancelPicksNothing) {
  writeGame();
  start();
  Win32FolderDialog dialog(desktop->files(), sink);
  dialog.setOwner(form().hwnd());
  HWND owner = nullptr;
  Bytes chosen = "unchanged";
  {
    ModalCloser closer([&](HWND d) {
      owner = GetWindow(d, GW_OWNER);
      PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    });
    EXPECT_FALSE(dialog.pick({cp932FromWide(folder.path().wstring())}, chosen));
  }
  EXPECT_EQ(owner, form().hwnd());
  EXPECT_EQ(chosen, "unchanged");
  EXPECT_EQ(messages(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kirimine::testing
