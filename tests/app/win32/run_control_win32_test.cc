// What the player does to a run and to the window's keys: Esc, the stop
// button and a close during a long loop; Enter on a button; the input box's
// text replaced by typing; the title of the message boxes.
#include <windows.h>
#include <imm.h>

#include "platform/cp932.h"
#include "platform/messages.h"
#include "window_fixture.h"

namespace kirimine::testing {
namespace {

using Texts = std::vector<std::string>;

// A loop item whose program never chooses "loopend": only the player, or the
// loop's step limit, ends it.
GameLists endlessLoop() {
  GameLists lists;
  lists.ninf = "loop 0 0 8 0 p1\n";
  lists.einf = "0 start\n1 end\n";
  return lists;
}

// A click as the mouse leaves it in the queue while a run works.
void postClick(HWND control) {
  PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  PostMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

// Enter as the keyboard queues it.
void pressEnter(HWND control) {
  PostMessageW(control, WM_KEYDOWN, VK_RETURN, 1);
  PostMessageW(control, WM_KEYUP, VK_RETURN, 1u << 30 | 1u << 31 | 1);
}

bool queueEmpty() {
  MSG message;
  return !PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
}

// The text an input method shows in the box before it gives it (empty: none).
void setComposition(HWND control, const std::wstring& text) {
  HIMC context = ImmGetContext(control);
  const auto bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  if (text.empty()) ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
  else ImmSetCompositionStringW(context, SCS_SETSTR, std::wstring(text).data(), bytes, nullptr, 0);
  ImmReleaseContext(control, context);
}

class RunControlTest : public WindowTest {
 protected:
  void SetUp() override {
    writeGame(endlessLoop());
    writeProgram("p1", "sm tick btxloop p1");
    writeProgram("end", "sm ended");
    startWindow();
  }
  // A fresh window over the game, its questions recorded and answered.
  void startWindow() {
    desktop.reset();
    start();
    form().busy().ask = [this](const Bytes& question) {
      questions.push_back(cp932ToUtf8(question));
      return answer;
    };
  }
  std::vector<std::string> questions;
  bool answer = true;
};

TEST_F(RunControlTest, EscDuringALoopAsksAndStopsItAtTheNextStep) {
  TForm1& f = form();
  int ticks = 0;
  std::string statusDuringRun;
  sink.onShow = [&](const Bytes& text) {
    if (text != "tick" || ++ticks != 2) return;
    statusDuringRun = utf8(textOf(f.statusLine().hwnd()));
    PostMessageW(f.Edit1.hwnd(), WM_KEYDOWN, VK_ESCAPE, 1);
  };
  click(f.Button1.hwnd());
  EXPECT_EQ(questions, Texts{"実行を中止しますか？"});
  EXPECT_EQ(messages(), (Texts{"tick", "tick", "中止しました"}));
  EXPECT_EQ(statusDuringRun, "手順 2  実行中");
  EXPECT_FALSE(f.busy().busy());
  EXPECT_FALSE(IsWindowVisible(f.statusLine().hwnd()));
  EXPECT_FALSE(IsWindowVisible(f.stopButton().hwnd()));
  EXPECT_TRUE(f.isVisible());
}

TEST_F(RunControlTest, StopButtonAnsweredNoLetsTheLoopGoOn) {
  TForm1& f = form();
  answer = false;
  int ticks = 0;
  sink.onShow = [&](const Bytes& text) {
    if (text == "tick" && ++ticks == 3) {
      EXPECT_TRUE(IsWindowVisible(f.stopButton().hwnd()));
      EXPECT_EQ(utf8(textOf(f.stopButton().hwnd())), "中止");
      postClick(f.stopButton().hwnd());
    }
  };
  click(f.Button1.hwnd());
  EXPECT_EQ(questions, Texts{"実行を中止しますか？"});
  std::vector<std::string> shown = messages();
  ASSERT_EQ(shown.size(), 10001u);  // the loop ran on to its step limit
  EXPECT_EQ(shown.back(), cp932ToUtf8(Bytes(msg::kLoopStepLimit) + "10000"));
}

// A close asked for during the run, however it comes, is kept: the run
// stops if the player says so, then the end program runs and the window
// closes with no word on the stop. A window manager's close (Alt+F4, the
// frame's close box under Wine) comes as a posted SC_CLOSE.
TEST_F(RunControlTest, CloseDuringARunStopsItThenClosesTheWindow) {
  struct Way {
    const char* name;
    void (*ask)(TForm1&);
  } ways[] = {
      {"the close button", [](TForm1& f) { postClick(f.BitBtn1.hwnd()); }},
      {"SC_CLOSE", [](TForm1& f) { PostMessageW(f.hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
      {"WM_CLOSE", [](TForm1& f) { PostMessageW(f.hwnd(), WM_CLOSE, 0, 0); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    startWindow();
    questions.clear();
    TForm1& f = form();
    int ticks = 0;
    sink.onShow = [&](const Bytes& text) {
      if (text == "tick" && ++ticks == 1) way.ask(f);
    };
    click(f.Button1.hwnd());
    EXPECT_EQ(questions, Texts{"実行中です。中止して閉じますか？"});
    EXPECT_EQ(messages(), (Texts{"tick", "ended"}));
    EXPECT_FALSE(f.isVisible());
    sink.onShow = nullptr;
  }
}

TEST_F(WindowTest, EnterPressesTheFocusedButton) {
  writeGame();
  start();
  TForm1& f = form();
  SetFocus(f.Button1.hwnd());
  PostMessageW(f.Button1.hwnd(), WM_KEYDOWN, VK_RETURN, 1);
  PostMessageW(f.Button1.hwnd(), WM_KEYUP, VK_RETURN, 1u << 30 | 1u << 31 | 1);
  EXPECT_TRUE(dispatchUntil([&] { return !sink.shown.empty(); }, f.hwnd()));
  EXPECT_EQ(messages(), Texts{"ran p1"});
}

// Enter in the input box runs the item with what was typed; an Enter while
// an input method holds text it has not given the box yet ends that
// conversion and presses nothing.
TEST_F(WindowTest, EnterInTheInputBoxPressesExecuteUnlessItEndsAConversion) {
  writeGame();
  start();
  TForm1& f = form();
  f.focusInputBox();
  type(f.Edit1.hwnd(), L"12");
  setComposition(f.Edit1.hwnd(), L"じゅう");
  ASSERT_TRUE(f.Edit1.composing());
  pressEnter(f.Edit1.hwnd());
  EXPECT_TRUE(dispatchUntil(queueEmpty, f.hwnd()));
  EXPECT_EQ(messages(), Texts{});
  setComposition(f.Edit1.hwnd(), L"");
  ASSERT_FALSE(f.Edit1.composing());
  pressEnter(f.Edit1.hwnd());
  EXPECT_TRUE(dispatchUntil([&] { return !sink.shown.empty(); }, f.hwnd()));
  EXPECT_EQ(messages(), Texts{"ran p1"});
  EXPECT_EQ(utf8(textOf(f.Edit1.hwnd())), "12");
}

TEST_F(WindowTest, TypingIntoTheFocusedInputBoxReplacesItsText) {
  writeGame();
  start();
  TForm1& f = form();
  SendMessageW(f.Edit1.hwnd(), EM_SETSEL, 2, 2);  // where an earlier click may have left the caret
  f.focusInputBox();
  for (wchar_t c : std::wstring(L"12")) SendMessageW(f.Edit1.hwnd(), WM_CHAR, c, 1);
  EXPECT_EQ(utf8(textOf(f.Edit1.hwnd())), "12");
}

TEST_F(WindowTest, MessageBoxesAreTitledWithTheProgramsName) {
  writeGame();
  start(true);
  std::string title;
  ModalCloser closer([&](HWND box) {
    title = utf8(textOf(box));
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  desktop->app().menuResultText.clear();
  click(form().RadioGroup1.button(2));
  click(form().Button1.hwnd());  // the item under construction shows a box
  EXPECT_EQ(title, "霧峰記 データ変更プログラム");
}

}  // namespace
}  // namespace kirimine::testing
