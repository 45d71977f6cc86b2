// The dialog 値を探す against the running demo game, driven by the keys as a
// menu author drives it: the right-click menu opens it; a first scan, the
// game's own change and a next scan leave the troops' one address; the
// address is watched, its live value shown, a value written and the program
// lines copied. The search kept in the game folder is gone on with.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/value_search.h"
#include "app/win32/message_loop.h"
#include "platform/cp932.h"
#include "platform/win32/win32_process_service.h"
#include "support/windows_demo_game.h"
#include "window_fixture.h"

namespace kirimine::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The records of the game (UTF-8); the first person's troops, 12000, lie at
// 0x10001024.
constexpr char kRecords[] =
    "person 織田信長 48 95 1 12000\n"
    "person 豊臣秀吉 45 90 1 8000\n"
    "person 徳川家康 41 88 2 10000\n"
    "castle 清洲城 1 3000 5000\n"
    "castle 岡崎城 2 2000 4000\n";

Rows rowsOf(const ListView& list) {
  Rows rows;
  for (const ListView::Row& row : list.rows()) {
    rows.emplace_back();
    for (const std::wstring& cell : row) rows.back().push_back(utf8(cell));
  }
  return rows;
}

// The value now of the first watched row; empty when there is none.
std::string firstWatchedValue(const ListView& list) {
  const Rows rows = rowsOf(list);
  return rows.empty() || rows[0].size() < 4 ? std::string() : rows[0][3];
}

// The first line of a program that is no remark (CR LF line ends).
std::string statusOf(FindDialog& d) { return utf8(textOf(d.statusLine.hwnd())); }

// A key pressed where the focus is, taken by the program's loop with the
// dialog keys of `dialog`.
void press(HWND dialog, WPARAM key) {
  PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
  dispatchWaitingMessages(dialog);
}

// Alt and a letter: the control of that access key takes the focus (or a
// button is pressed).
void pressAlt(HWND dialog, wchar_t letter) {
  PostMessageW(GetFocus(), WM_SYSCHAR, letter, 1 << 29);
  dispatchWaitingMessages(dialog);
}

void typeHere(const std::wstring& text) {
  for (wchar_t c : text) SendMessageW(GetFocus(), WM_CHAR, c, 1);
}

// While it lives, a right-click menu that opens has its second entry read
// and chosen with the keys, and the find dialog, once open, is handed to
// `act` (inside the dialog's own loop) and closed.
class FindWatcher {
 public:
  FindWatcher(TForm1& form, std::function<void(FindDialog&)> act) : form_(form), act_(std::move(act)) {
    active = this;
    timer_ = SetTimer(nullptr, 0, 5, tick);
  }
  ~FindWatcher() {
    KillTimer(nullptr, timer_);
    active = nullptr;
  }
  FindWatcher(const FindWatcher&) = delete;
  FindWatcher& operator=(const FindWatcher&) = delete;

  std::string menuEntry;
  int opened = 0;

 private:
  static inline FindWatcher* active = nullptr;
  static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
    if (active != nullptr) active->look();
  }
  void look() {
    HWND menu = visibleWindowOfThisThread(L"#32768");
    if (menu != nullptr && menu != menu_) chooseSecondEntry(menu);
    FindDialog* dialog = form_.findDialog();
    if (dialog == nullptr || dialog == acting_) return;
    acting_ = dialog;
    ++opened;
    if (act_) act_(*dialog);
    dialog->close();
  }
  void chooseSecondEntry(HWND menu) {
    menu_ = menu;
    HMENU entries = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
    wchar_t caption[64] = {};
    GetMenuStringW(entries, 1, caption, 64, MF_BYPOSITION);
    menuEntry = utf8(caption);
    for (WPARAM key : {VK_DOWN, VK_DOWN, VK_RETURN}) PostMessageW(menu, WM_KEYDOWN, key, 1);
  }

  TForm1& form_;
  std::function<void(FindDialog&)> act_;
  UINT_PTR timer_ = 0;
  HWND menu_ = nullptr;
  FindDialog* acting_ = nullptr;
};

class FindDialogTest : public WindowTest {
 protected:
  void SetUp() override {
    writeGame();
    folder.write("records.txt", kRecords);
    game = std::make_unique<WindowsDemoGame>(folder.path() / name, folder.path() / "records.txt");
    ASSERT_TRUE(game->ready());
    start();
  }
  // The right-click menu's entry opens the dialog; `act` drives it.
  void openFromMenu(const std::function<void(FindDialog&)>& act) {
    FindWatcher watcher(form(), act);
    RECT r{};
    GetWindowRect(form().hwnd(), &r);
    PostMessageW(form().hwnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(form().hwnd()),
                 MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    dispatchWaitingMessages(form().hwnd());
    EXPECT_EQ(watcher.menuEntry, "値を探す...");
    EXPECT_EQ(watcher.opened, 1);
    EXPECT_TRUE(IsWindowEnabled(form().hwnd()));  // the owner has its input back
  }
  // The first person's line of the records after the game's own change.
  std::string gameSets(unsigned troops) {
    const std::string records = game->recordsAfter("set 10001024 " + std::to_string(troops) + "\n");
    return records.substr(0, records.find('\n'));
  }
  std::string firstPerson() {
    const std::string records = game->records();
    return records.substr(0, records.find('\n'));
  }

  std::string name = uniqueGameName("KFD");
  std::unique_ptr<WindowsDemoGame> game;
};

TEST_F(FindDialogTest, AnAuthorFindsWatchesWritesAndCopiesTheTroopsByKeyboard) {
  std::string firstStatus;
  Rows candidates, watched, live, afterDelete;
  std::string written, copied;
  int chosenAfterRefresh = -1;
  openFromMenu([&](FindDialog& d) {
    const HWND w = d.hwnd();
    EXPECT_EQ(utf8(textOf(w)), "値を探す");
    pressAlt(w, L'g');
    EXPECT_EQ(GetFocus(), d.gameBox.hwnd());
    typeHere(std::wstring(name.begin(), name.end()));
    pressAlt(w, L'v');
    EXPECT_EQ(GetFocus(), d.valueBox.hwnd());
    EXPECT_FALSE(IsWindowEnabled(d.nextButton.hwnd()));
    typeHere(L"12000");
    press(w, VK_RETURN);  // no search yet: the first scan
    firstStatus = statusOf(d);

    EXPECT_EQ(gameSets(13000), "person 0 織田信長 age=48 ability=95 house=1 troops=13000");
    pressAlt(w, L'k');
    EXPECT_EQ(GetFocus(), d.conditionBox.hwnd());
    press(w, VK_DOWN);  // 変わった
    pressAlt(w, L'v');
    press(w, VK_RETURN);  // a search: the next scan
    EXPECT_EQ(statusOf(d), "候補 1 件");
    candidates = rowsOf(d.candidateList);

    pressAlt(w, L'm');
    typeHere(L"兵数");
    pressAlt(w, L'l');
    EXPECT_EQ(GetFocus(), d.candidateList.hwnd());
    press(w, VK_HOME);
    press(w, VK_RETURN);  // Enter on a candidate watches it
    watched = rowsOf(d.watchList);

    gameSets(14000);
    dispatchUntil([&] { return firstWatchedValue(d.watchList) == "14000"; }, w);
    live = rowsOf(d.watchList);

    pressAlt(w, L'i');
    press(w, VK_HOME);
    d.refresh();  // as the timer does: the chosen row stays chosen
    chosenAfterRefresh = d.watchList.itemIndex();
    pressAlt(w, L'e');
    EXPECT_EQ(GetFocus(), d.newValueBox.hwnd());
    typeHere(L"500");
    press(w, VK_RETURN);
    written = firstPerson();
    pressAlt(w, L'p');
    copied = utf8(clipboardText());

    pressAlt(w, L'i');
    press(w, VK_DELETE);
    afterDelete = rowsOf(d.watchList);
  });
  EXPECT_EQ(firstStatus.rfind("候補 ", 0), 0u) << firstStatus;
  ASSERT_EQ(candidates.size(), 1u);
  EXPECT_EQ(candidates[0][0], "0x10001024");
  EXPECT_EQ(candidates[0][1], "13000");
  EXPECT_EQ(watched, (Rows{{"0x10001024", "u32", "兵数", "13000"}}));
  EXPECT_EQ(live, (Rows{{"0x10001024", "u32", "兵数", "14000"}}));
  EXPECT_EQ(chosenAfterRefresh, 0);
  EXPECT_EQ(written, "person 0 織田信長 age=48 ability=95 house=1 troops=500");
  // The program copied opens the game searched.
  EXPECT_NE(copied.find("\r\nprc " + name + "\r\n"), std::string::npos) << copied;
  EXPECT_TRUE(afterDelete.empty());
}

// The search kept in the folder, as the command line leaves it, is gone on
// with: the game's name and the count shown, and a next scan narrows it.
TEST_F(FindDialogTest, TheSearchKeptInTheFolderIsGoneOnWith) {
  Win32ProcessService processes;
  const std::string kept =
      cp932ToUtf8(ValueSearch(processes, desktop->files()).firstScan(name, ValueType::kI32, "12000", false, false));
  ASSERT_EQ(kept.rfind("候補 ", 0), 0u) << kept;
  gameSets(13000);
  std::string gameShown, shown, narrowed;
  int kindShown = -1;
  Rows candidates;
  openFromMenu([&](FindDialog& d) {
    gameShown = utf8(textOf(d.gameBox.hwnd()));
    kindShown = d.kindBox.itemIndex();
    shown = statusOf(d);
    EXPECT_TRUE(IsWindowEnabled(d.nextButton.hwnd()));
    d.conditionBox.setItemIndex(1);  // 変わった
    click(d.nextButton.hwnd());
    narrowed = statusOf(d);
    candidates = rowsOf(d.candidateList);
  });
  EXPECT_EQ(gameShown, name);
  ASSERT_GE(kindShown, 0);
  EXPECT_EQ(kOfferedKinds.at(static_cast<std::size_t>(kindShown)), ValueType::kI32);
  EXPECT_EQ(shown, kept);
  EXPECT_EQ(narrowed, "候補 1 件");
  ASSERT_EQ(candidates.size(), 1u);
  EXPECT_EQ(candidates[0][0], "0x10001024");
}

// Tab goes top to bottom, past the next scan while there is no search, and
// from 閉じる back to the game's name.
TEST_F(FindDialogTest, TabGoesThroughTheControlsTopToBottom) {
  std::vector<HWND> expected, visited;
  openFromMenu([&](FindDialog& d) {
    expected = {d.kindBox.hwnd(),       d.valueBox.hwnd(),      d.readOnlyToo.hwnd(),   d.everyAddress.hwnd(),
                d.firstButton.hwnd(),   d.conditionBox.hwnd(),  d.candidateList.hwnd(), d.nameBox.hwnd(),
                d.watchButton.hwnd(),   d.watchList.hwnd(),     d.unwatchButton.hwnd(), d.newValueBox.hwnd(),
                d.setButton.hwnd(),     d.snippetButton.hwnd(), d.closeButton.hwnd(),   d.gameBox.hwnd()};
    EXPECT_EQ(GetFocus(), d.gameBox.hwnd());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      press(d.hwnd(), VK_TAB);
      visited.push_back(GetFocus());
    }
  });
  EXPECT_EQ(visited, expected);
}

TEST_F(FindDialogTest, AGameNotRunningAndAValueThatIsNoNumberAreToldInTheStatusLine) {
  std::string notRunning, noNumber;
  bool nextEnabled = true;
  openFromMenu([&](FindDialog& d) {
    type(d.gameBox.hwnd(), L"NOSUCHGAME.EXE");
    type(d.valueBox.hwnd(), L"12000");
    press(d.hwnd(), VK_RETURN);
    notRunning = statusOf(d);
    nextEnabled = IsWindowEnabled(d.nextButton.hwnd()) != FALSE;
    SetWindowTextW(d.gameBox.hwnd(), std::wstring(name.begin(), name.end()).c_str());
    SetWindowTextW(d.valueBox.hwnd(), L"12x");
    click(d.firstButton.hwnd());
    noNumber = statusOf(d);
  });
  EXPECT_EQ(notRunning, "target exe not found: NOSUCHGAME.EXE");
  EXPECT_FALSE(nextEnabled);
  EXPECT_EQ(noNumber, "この型の値ではありません: 12x");
  EXPECT_FALSE(folder.exists("find/search.cand"));
}

}  // namespace
}  // namespace kirimine::testing
