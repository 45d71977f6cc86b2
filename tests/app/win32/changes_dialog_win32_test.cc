// The dialog of this session's changes: Ctrl+Z and the right-click menu open
// it after a run changed a file, it shows the file, its copy and how they
// differ, and 戻す puts the copy back when the player says yes.
#include <windows.h>

#include <functional>
#include <regex>

#include "app/win32/message_loop.h"
#include "app/win32/program_commands.h"
#include "fileio/change_view.h"
#include "platform/cp932.h"
#include "window_fixture.h"

namespace kirimine::testing {
namespace {

using Texts = std::vector<std::string>;

// Changes every 100-byte block that starts with "M": its second byte becomes "Z".
constexpr char kMarkProgram[] = "clr file .\\data.bin finf 0 100 1000000 tr EQ 0 4D tr UL 1 5A oacc";
// Byte 300 is "M" and byte 301 "1": the run makes byte 301 "Z".
const std::string kMarkedRow =
    "00000120  38 39 30 31 32 33 34 35 36 37 38 39 4D 31*32 33  "
    "38 39 30 31 32 33 34 35 36 37 38 39 4D 5A*32 33  890123456789M123  890123456789MZ23";
// The heads over the report's columns, each as wide as its column.
const std::string kColumnHeads = "位置      変更前" + std::string(43, ' ') + "変更後" + std::string(43, ' ') +
                                 "変更前の文字      変更後の文字";
const std::regex kCopyLine(R"(1  2\d{3}-\d\d-\d\d \d\d:\d\d:\d\d  1,000 バイト)");
const std::regex kQuestion(R"(data\.bin を 2\d{3}-\d\d-\d\d \d\d:\d\d:\d\d のコピーに戻しますか？)");

// What the dialog shows, as UTF-8.
struct Shown {
  std::string title;
  Texts files, copies, lines;
  bool restoreEnabled = false;
  // The text's font puts "i" and "M" in one column and "霧" in two.
  bool inColumns = false;
};

bool drawsInColumns(HWND window) {
  HDC dc = GetDC(window);
  HGDIOBJ before = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
  SIZE narrow{}, wide{}, doubleByte{};
  GetTextExtentPoint32W(dc, L"iiii", 4, &narrow);
  GetTextExtentPoint32W(dc, L"MMMM", 4, &wide);
  GetTextExtentPoint32W(dc, L"霧霧", 2, &doubleByte);
  SelectObject(dc, before);
  ReleaseDC(window, dc);
  return narrow.cx > 0 && narrow.cx == wide.cx && narrow.cx == doubleByte.cx;
}

Texts utf8Lines(const std::vector<std::wstring>& lines) {
  Texts out;
  for (const std::wstring& l : lines) out.push_back(utf8(l));
  return out;
}

Shown shownBy(ChangesDialog& d) {
  Shown s{utf8(textOf(d.hwnd())), utf8Lines(d.fileList.items()), utf8Lines(d.copyList.items()), {},
          IsWindowEnabled(d.restoreButton.hwnd()) != FALSE, drawsInColumns(d.changes.hwnd())};
  std::string text = utf8(textOf(d.changes.hwnd()));
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    s.lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return s;
}

// While it lives, a right-click menu that opens has its first entry read and
// chosen with the keys, and the changes dialog, once open, is handed to `act`
// (inside the dialog's own loop) and closed.
class ChangesWatcher {
 public:
  ChangesWatcher(TForm1& form, std::function<void(ChangesDialog&)> act) : form_(form), act_(std::move(act)) {
    active = this;
    timer_ = SetTimer(nullptr, 0, 5, tick);
  }
  ~ChangesWatcher() {
    KillTimer(nullptr, timer_);
    active = nullptr;
  }
  ChangesWatcher(const ChangesWatcher&) = delete;
  ChangesWatcher& operator=(const ChangesWatcher&) = delete;

  Texts menuEntries;
  int opened = 0;

 private:
  static inline ChangesWatcher* active = nullptr;
  static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
    if (active != nullptr) active->look();
  }
  void look() {
    HWND menu = visibleWindowOfThisThread(L"#32768");
    if (menu != nullptr && menu != menu_) chooseFirstEntry(menu);
    ChangesDialog* dialog = form_.changesDialog();
    if (dialog == nullptr || dialog == acting_) return;
    acting_ = dialog;
    ++opened;
    if (act_) act_(*dialog);
    dialog->close();
    acting_ = nullptr;
  }
  void chooseFirstEntry(HWND menu) {
    menu_ = menu;
    HMENU entries = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
    wchar_t caption[64] = {};
    GetMenuStringW(entries, 0, caption, 64, MF_BYPOSITION);
    menuEntries.push_back(utf8(caption) + " (" + std::to_string(GetMenuItemCount(entries)) + ")");
    PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 1);
    PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 1);
  }

  TForm1& form_;
  std::function<void(ChangesDialog&)> act_;
  UINT_PTR timer_ = 0;
  HWND menu_ = nullptr;
  ChangesDialog* acting_ = nullptr;
};

// Ctrl+Z as the keyboard leaves it in the queue, taken by the program's loop.
void pressCtrlZ(HWND focused, HWND mainWindow) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  const BYTE control = keys[VK_CONTROL];
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  PostMessageW(focused, WM_KEYDOWN, 'Z', 1);
  dispatchWaitingMessages(mainWindow);
  keys[VK_CONTROL] = control;
  SetKeyboardState(keys);
}

// A right click in the middle of the main window, taken by the program's loop.
void rightClick(HWND mainWindow) {
  RECT r{};
  GetWindowRect(mainWindow, &r);
  PostMessageW(mainWindow, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(mainWindow),
               MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
  dispatchWaitingMessages(mainWindow);
}

class ChangesDialogTest : public WindowTest {
 protected:
  void SetUp() override {
    writeOneItemMenus(folder, "mark", false);
    before = digits(1000);
    before[300] = 'M';
    after = before;
    after[301] = 'Z';
    folder.write("data.bin", before);
    writeProgram("mark", kMarkProgram);
  }
  // Starts the window and runs the item that changes data.bin.
  void startAndChange() {
    start();
    click(form().Button1.hwnd());
    ASSERT_TRUE(folder.read("data.bin") == after);
  }
  // 戻す in the dialog opened by Ctrl+Z, the question answered with `yes`.
  Shown restoreAnswering(bool yes) {
    std::string title;
    ModalCloser closer([&](HWND box) {
      title = utf8(textOf(box));
      questions.push_back(utf8(textOf(GetDlgItem(box, 0xFFFF))));
      PostMessageW(box, WM_COMMAND, MAKEWPARAM(yes ? IDYES : IDNO, BN_CLICKED), 0);
    });
    Shown afterRestore;
    ChangesWatcher watcher(form(), [&](ChangesDialog& d) {
      click(d.restoreButton.hwnd());
      afterRestore = shownBy(d);
    });
    pressCtrlZ(form().Button1.hwnd(), form().hwnd());
    EXPECT_EQ(watcher.opened, 1);
    EXPECT_EQ(title, "霧峰記 データ変更プログラム");
    return afterRestore;
  }

  std::string before, after;
  Texts questions;
};

TEST_F(ChangesDialogTest, CtrlZShowsTheChangedFileItsCopyAndTheChange) {
  startAndChange();
  Shown shown;
  ChangesWatcher watcher(form(), [&](ChangesDialog& d) { shown = shownBy(d); });
  pressCtrlZ(form().Button1.hwnd(), form().hwnd());
  ASSERT_EQ(watcher.opened, 1);
  EXPECT_EQ(shown.title, "変更の確認と戻し");
  EXPECT_EQ(shown.files, Texts{"data.bin"});
  ASSERT_EQ(shown.copies.size(), 1u);
  EXPECT_TRUE(std::regex_match(shown.copies[0], kCopyLine)) << shown.copies[0];
  EXPECT_EQ(shown.lines, (Texts{kColumnHeads, kMarkedRow, "変わった行 1、変わったバイト 1"}));
  EXPECT_TRUE(shown.restoreEnabled);
  EXPECT_TRUE(shown.inColumns);
  EXPECT_TRUE(IsWindowEnabled(form().hwnd()));  // the owner has its input back
}

TEST_F(ChangesDialogTest, RestoreAnsweredYesPutsTheCopyBack) {
  startAndChange();
  Shown shown = restoreAnswering(true);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_TRUE(std::regex_match(questions[0], kQuestion)) << questions[0];
  EXPECT_TRUE(folder.read("data.bin") == before);
  EXPECT_EQ(messages(), Texts{"戻しました: data.bin"});
  // What the file held before is the newest copy now, and the view compares it.
  EXPECT_EQ(shown.copies.size(), 2u);
  ASSERT_EQ(shown.lines.size(), 3u);
  EXPECT_EQ(shown.lines[2], "変わった行 1、変わったバイト 1");
  EXPECT_NE(shown.lines[1], kMarkedRow);
}

TEST_F(ChangesDialogTest, RestoreAnsweredNoLeavesEverything) {
  startAndChange();
  Shown shown = restoreAnswering(false);
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_TRUE(folder.read("data.bin") == after);
  EXPECT_TRUE(messages().empty());
  ASSERT_EQ(shown.copies.size(), 1u);
  ASSERT_EQ(shown.lines.size(), 3u);
  EXPECT_EQ(shown.lines[1], kMarkedRow);
}

TEST_F(ChangesDialogTest, TheRightClickMenuOpensTheSameDialog) {
  startAndChange();
  Shown shown;
  ChangesWatcher watcher(form(), [&](ChangesDialog& d) { shown = shownBy(d); });
  rightClick(form().hwnd());
  EXPECT_EQ(watcher.menuEntries, Texts{"変更の確認と戻し... (2)"});
  ASSERT_EQ(watcher.opened, 1);
  EXPECT_EQ(shown.files, Texts{"data.bin"});
  EXPECT_EQ(shown.lines.size(), 3u);
}

TEST_F(WindowTest, WithoutAChangeTheDialogIsEmpty) {
  writeGame();
  start();
  Shown shown;
  ChangesWatcher watcher(form(), [&](ChangesDialog& d) { shown = shownBy(d); });
  rightClick(form().hwnd());
  ASSERT_EQ(watcher.opened, 1);
  EXPECT_TRUE(shown.files.empty());
  EXPECT_TRUE(shown.copies.empty());
  EXPECT_FALSE(shown.restoreEnabled);
  EXPECT_EQ(shown.lines, Texts{"この回に変えたファイルはありません"});
}

// Ctrl+Z, its command and the right click, all during the run: no dialog
// opens, then or after the run.
TEST_F(ChangesDialogTest, NothingOpensItDuringARun) {
  writeProgram("mark", std::string(kMarkProgram) + " sm ran");
  start();
  ChangesWatcher watcher(form(), {});
  sink.onShow = [&](const Bytes&) {
    pressCtrlZ(form().Button1.hwnd(), form().hwnd());
    SendMessageW(form().hwnd(), WM_COMMAND, MAKEWPARAM(kChangesCommand, 1), 0);
    SendMessageW(form().hwnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(form().hwnd()), MAKELPARAM(300, 300));
  };
  click(form().Button1.hwnd());
  dispatchWaitingMessages(form().hwnd());
  EXPECT_EQ(messages(), Texts{"ran"});
  EXPECT_TRUE(folder.read("data.bin") == after);
  EXPECT_TRUE(watcher.menuEntries.empty());
  EXPECT_EQ(watcher.opened, 0);
  // After the run the same key opens it.
  pressCtrlZ(form().Button1.hwnd(), form().hwnd());
  EXPECT_EQ(watcher.opened, 1);
}

}  // namespace
}  // namespace kirimine::testing
