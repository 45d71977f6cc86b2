// What the player does to a run and to the window's keys: Esc, the stop
// button and a close during a long loop; Enter on a button; the input box's
// text replaced by typing; the tab order.
#include <QApplication>
#include <QCloseEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "app/qt/gui_fixture.h"
#include "platform/cp932.h"
#include "platform/messages.h"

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

class RunControlTest : public GuiTest {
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
  QString statusDuringRun;
  sink.onShow = [&](const Bytes& text) {
    if (text != "tick" || ++ticks != 2) return;
    statusDuringRun = f.statusLine().text();
    QTest::keyClick(f.Edit1, Qt::Key_Escape);
  };
  click(f.Button1);
  EXPECT_EQ(questions, Texts{"実行を中止しますか？"});
  EXPECT_EQ(messages(), (Texts{"tick", "tick", "中止しました"}));
  EXPECT_EQ(statusDuringRun.toStdString(), "手順 2  実行中");
  EXPECT_FALSE(f.busy().busy());
  EXPECT_FALSE(f.statusLine().isVisible());
  EXPECT_TRUE(f.isVisible());
}

TEST_F(RunControlTest, StopButtonAnsweredNoLetsTheLoopGoOn) {
  TForm1& f = form();
  answer = false;
  int ticks = 0;
  sink.onShow = [&](const Bytes& text) {
    if (text == "tick" && ++ticks == 3) click(&f.busy().stopButton());
  };
  click(f.Button1);
  EXPECT_EQ(questions, Texts{"実行を中止しますか？"});
  // The loop ran on to its step limit.
  std::vector<std::string> shown = messages();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.size(), 10001u);
  EXPECT_EQ(shown.back(), cp932ToUtf8(Bytes(msg::kLoopStepLimit) + "10000"));
}

// A close asked for during the run, however it comes, is kept: the run
// stops if the player says so, then the end program runs and the window
// closes with no word on the stop. A window manager's close comes to the
// window's QWindow.
TEST_F(RunControlTest, CloseDuringARunStopsItThenClosesTheWindow) {
  struct Way {
    const char* name;
    void (*ask)(TForm1&);
  } ways[] = {
      {"the close button", [](TForm1& f) { click(f.BitBtn1); }},
      {"the window manager", [](TForm1& f) { QCoreApplication::postEvent(f.windowHandle(), new QCloseEvent); }},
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
    click(f.Button1);
    EXPECT_EQ(questions, Texts{"実行中です。中止して閉じますか？"});
    EXPECT_EQ(messages(), (Texts{"tick", "ended"}));
    EXPECT_FALSE(f.isVisible());
    sink.onShow = nullptr;
  }
}

TEST_F(GuiTest, EnterPressesTheFocusedButton) {
  writeGame();
  start();
  TForm1& f = form();
  f.activateWindow();
  f.Button1->setFocus();
  QTest::keyClick(f.Button1, Qt::Key_Return);
  EXPECT_EQ(messages(), Texts{"ran p1"});
  QTest::keyClick(f.Button1, Qt::Key_Enter);
  EXPECT_EQ(messages(), Texts{"ran p1"});
}

// Enter in the input box runs the item with what was typed; an Enter while
// an input method shows text it has not given the box yet ends that
// conversion and presses nothing.
TEST_F(GuiTest, EnterInTheInputBoxPressesExecuteUnlessItEndsAConversion) {
  writeGame();
  start();
  TForm1& f = form();
  f.activateWindow();
  f.focusInputBox();
  QInputMethodEvent preedit(QString::fromUtf8("じゅう"), {});
  QApplication::sendEvent(f.Edit1, &preedit);
  QTest::keyClick(f.Edit1, Qt::Key_Return);
  QInputMethodEvent commit;
  commit.setCommitString("12");
  QApplication::sendEvent(f.Edit1, &commit);
  EXPECT_EQ(messages(), Texts{});
  QTest::keyClick(f.Edit1, Qt::Key_Return);
  EXPECT_EQ(messages(), Texts{"ran p1"});
  EXPECT_EQ(f.Edit1->text().toStdString(), "12");
}

TEST_F(GuiTest, TypingIntoTheFocusedInputBoxReplacesItsText) {
  writeGame();
  start();
  TForm1& f = form();
  f.activateWindow();
  f.Edit1->setCursorPosition(2);  // where an earlier click may have left it
  f.focusInputBox();
  QTest::keyClicks(f.Edit1, "12");
  EXPECT_EQ(f.Edit1->text().toStdString(), "12");
}

// Tab goes round the controls with no stop that shows nothing.
TEST_F(GuiTest, TabFromCloseReturnsToExecute) {
  writeGame();
  start();
  TForm1& f = form();
  f.activateWindow();
  f.BitBtn1->setFocus();
  QTest::keyClick(f.BitBtn1, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), f.Button1);
}

}  // namespace
}  // namespace kirimine::testing
