// The file open dialog: where it starts, the Windows path it returns and the
// current folder it leaves.
#include <windows.h>
#include <commdlg.h>
#include <dlgs.h>

#include <filesystem>
#include <fstream>

#include "platform/win32/wide_text.h"
#include "window_fixture.h"

namespace kirimine::testing {
namespace {

// Returns the process's current folder, so that a test can show the dialog leaves it as it found
// it.
std::wstring currentDirectory() {
  wchar_t folder[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, folder);
  return folder;
}

class OpenDialogTest : public WindowTest {
 protected:
  // Makes the 保存 folder with an existing game.dat before the program starts, so the dialog has a
  // real folder to open in and a real file to pick.
  void SetUp() override {
    std::filesystem::create_directories(saveFolder);
    std::ofstream(saveFolder / L"game.dat") << "x";
    writeGame();
    start();
  }
  // Picks from the start folder; `answer` acts on the dialog while it is open.
  bool pick(const Bytes& from, Bytes& chosen, const std::function<void(HWND)>& answer) {
    // The closer's timer runs this inside the dialog's modal loop. It notes the folder the dialog
    // shows and the dialog's owner before `answer` runs, because `answer` may close it.
    ModalCloser closer([&](HWND dialog) {
      wchar_t shown[MAX_PATH] = {};
      SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(shown));
      startedIn = shown;
      owner = GetWindow(dialog, GW_OWNER);
      answer(dialog);
    });
    // Blocks in the dialog's own message loop until the closer's handler has answered it.
    return form().OpenDialog1.pick(from, chosen);
  }
  static void answerWithFile(HWND dialog, const std::wstring& name) {
    // The file name field (an edit box, or a combo box in newer dialogs).
    for (int field : {edt1, cmb13}) SetDlgItemTextW(dialog, field, name.c_str());
    // Posted rather than sent, so that OK is handled by the dialog's loop after the timer handler
    // returns.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }

  std::filesystem::path saveFolder = folder.path() / L"保存";
  std::wstring startedIn;
  HWND owner = nullptr;
};

TEST_F(OpenDialogTest, StartsInTheProgramFolderAndReturnsTheChosenFile) {
  const std::wstring before = currentDirectory();
  Bytes chosen;
  // The relative start folder is taken from the game folder. Here ".\\保存" should open in
  // folder/保存.
  EXPECT_TRUE(pick(cp932FromWide(L".\\保存"), chosen, [](HWND d) { answerWithFile(d, L"game.dat"); }));
  EXPECT_EQ(utf8(startedIn), utf8(saveFolder.wstring()));
  EXPECT_EQ(owner, form().hwnd());
  EXPECT_EQ(chosen, cp932FromWide((saveFolder / L"game.dat").wstring()));
  EXPECT_EQ(currentDirectory(), before);
  EXPECT_EQ(messages(), std::vector<std::string>{});
}

TEST_F(OpenDialogTest, ANameThatDoesNotExistYetMayBeTyped) {
  Bytes chosen;
  EXPECT_TRUE(pick(cp932FromWide(L".\\保存"), chosen, [](HWND d) { answerWithFile(d, L"新しい.dat"); }));
  EXPECT_EQ(chosen, cp932FromWide((saveFolder / L"新しい.dat").wstring()));
}

TEST_F(OpenDialogTest, ANameThatShiftJisCannotHoldIsRefusedWithAMessage) {
  Bytes chosen = "unchanged";
  // The letter é has no Shift-JIS form. The expected message shows it as '?', and `chosen` keeps
  // its old value.
  EXPECT_FALSE(pick(cp932FromWide(L".\\保存"), chosen, [](HWND d) { answerWithFile(d, L"caf\u00E9.dat"); }));
  EXPECT_EQ(chosen, "unchanged");
  EXPECT_EQ(messages(), std::vector<std::string>{"file name has characters that Shift-JIS cannot hold: " +
                                                 utf8((saveFolder / L"caf?.dat").wstring())});
}

TEST_F(OpenDialogTest, CancelReturnsFalseAndLeavesTheResultAndTheFolder) {
  const std::wstring before = currentDirectory();
  Bytes chosen = "unchanged";
  // ".\\" alone should start the dialog in the game folder itself.
  EXPECT_FALSE(pick(".\\", chosen, [](HWND d) { PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0); }));
  EXPECT_EQ(utf8(startedIn), utf8(folder.path().wstring()));
  EXPECT_EQ(chosen, "unchanged");
  EXPECT_EQ(currentDirectory(), before);
}

}  // namespace
}  // namespace kirimine::testing
