// The main window's session, as the Qt window, the Win32 window and
// kirimine-cli share it: start-up, execute, back, the busy gate, the close
// with its end program, a close during a run, failures as messages.
#include "app/core/menu_session.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/cp932.h"
#include "support/game_folder_fakes.h"
#include "support/window_game.h"

namespace kirimine::testing {
namespace {

using Texts = std::vector<std::string>;

// A window's busy indicator without a window: it runs the work, and each
// report of the run asks the question the player raised, as the window's
// do, with the answer the test gives.
class FakeBusy : public Progress {
 public:
  void run(const std::function<void()>& work) {
    if (depth++ == 0) stops.reset();
    work();
    if (--depth == 0) stops.runEnded();
  }
  void advance(std::int64_t, std::int64_t) override { askWaiting(); }
  void beginStep(int, int) override { askWaiting(); }
  bool stopRequested() const override { return stops.stopRequested(); }
  bool stopToClose() const override { return stops.stopToClose(); }

  StopRequest stops;
  int depth = 0;
  bool answer = true;
  Texts questions;

 private:
  void askWaiting() {
    stops.askWaitingQuestion([this](const Bytes& question) {
      questions.push_back(cp932ToUtf8(question));
      return answer;
    });
  }
};

class MenuSessionTest : public ::testing::Test {
 protected:
  MenuSessionTest()
      : files(folder.path().string()),
        platform{sink, files, view, ime, &busy},
        app(platform),
        session(app, sink, [this](const std::function<void()>& work) { busy.run(work); }, &busy.stops) {
    view.files = &files;
    // As a window does: its close comes back to the session.
    session.closeWindow = [this] {
      if (session.requestClose() == MenuSession::Closing::Now) ++windowCloses;
    };
  }
  void writeGame(const GameLists& lists = {}) { testing::writeGame(folder, lists); }
  void writeProgram(const std::string& name, const std::string& plainUtf8) {
    writeGameProgram(folder, name, plainUtf8);
  }
  Texts messages() { return takeUtf8Messages(sink); }

  ScratchFolder folder;
  HookedSink sink;
  RecordingView view;
  RecordingInputMethod ime;
  NativeFileSystem files;
  FakeBusy busy;
  Platform platform;
  QP0 app;
  MenuSession session;
  int windowCloses = 0;
};

TEST_F(MenuSessionTest, StartUpRunsTheStartProgramAfterSetUpAndTellsWhetherToClose) {
  struct Case {
    const char* einf;
    const char* startProgram;
    bool startAsksToClose;
    MenuSession::Opening opening;
    Texts shown;
  } cases[] = {
      {"0 start\n0 end\n", "sm started", false, MenuSession::Opening::StayOpen, {}},
      {"1 start\n0 end\n", "ngfmes 0 01 旗がありません", false, MenuSession::Opening::StayOpen, {"旗がありません"}},
      {"1 start\n0 end\n", "sm closing", true, MenuSession::Opening::Close, {"closing"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startProgram);
    GameLists lists;
    lists.einf = c.einf;
    writeGame(lists);
    writeProgram("start", c.startProgram);
    // Only a type-1 item sets the status that start returns; here the store
    // is changed while the start program runs.
    sink.onShow = [&](const Bytes& t) {
      if (c.startAsksToClose && t == "closing") app.menuStatus = 1;
    };
    MenuSession fresh(app, sink);
    EXPECT_EQ(fresh.startUp(), c.opening);
    EXPECT_TRUE(fresh.startedUp());
    EXPECT_EQ(messages(), c.shown);
    EXPECT_EQ(cp932ToUtf8(view.caption), "Top");
    app.menuStatus = 0;
  }
}

TEST_F(MenuSessionTest, StartUpSettlesTheGameFolderFirst) {
  RecordingFolderDialog folderDialog;
  MemorySettingsFiles settings;
  GameFolderChoice gameFolders(files, settings, folderDialog, sink);
  session.gameFolders = &gameFolders;
  writeGame();
  EXPECT_EQ(session.startUp(), MenuSession::Opening::StayOpen);
  EXPECT_TRUE(folderDialog.offered.empty());
  EXPECT_EQ(settings.files.size(), 1u);  // the game folder is remembered
  EXPECT_EQ(cp932ToUtf8(view.caption), "Top");
}

TEST_F(MenuSessionTest, AWindowClosedBeforeItStartedUpRunsNoStartProgram) {
  GameLists lists;
  lists.einf = "1 start\n1 end\n";
  writeGame(lists);
  writeProgram("start", "sm started");
  writeProgram("end", "sm ended");
  EXPECT_EQ(session.requestClose(), MenuSession::Closing::Now);
  EXPECT_EQ(session.startUp(), MenuSession::Opening::Skipped);
  EXPECT_FALSE(session.startedUp());
  EXPECT_TRUE(view.caption.empty());  // no menus were set up
  for (const std::string& shown : messages()) EXPECT_NE(shown, "started");
}

TEST_F(MenuSessionTest, MalformedNumberAbandonsSetUpWithItsMessageAndTheSessionGoesOn) {
  GameLists lists;
  lists.ninf = "run 0 zero 1 0 p1\n";
  lists.einf = "1 start\n0 end\n";
  writeGame(lists);
  writeProgram("start", "sm started");
  EXPECT_EQ(session.startUp(), MenuSession::Opening::StayOpen);
  EXPECT_EQ(messages(), Texts{"'zero' は整数ではありません"});
  EXPECT_TRUE(view.items.empty());
  EXPECT_EQ(session.execute(""), Bytes());
  EXPECT_EQ(messages(), Texts{"menu next scan error"});
}

TEST_F(MenuSessionTest, AFailureInsideARunIsShownAndAbandonsTheLabel) {
  writeGame();
  session.startUp();
  app.menuResultText = "before";
  sink.onShow = [](const Bytes& t) {
    if (t == "ran p1") throw std::runtime_error("no memory");
  };
  EXPECT_EQ(session.execute("1"), std::nullopt);
  EXPECT_EQ(messages(), (Texts{"ran p1", "internal error: no memory"}));
  EXPECT_FALSE(session.busy());
}

TEST_F(MenuSessionTest, ExecuteHandsTheInputToTheStoreAndGivesTheResultLabel) {
  writeGame();
  session.startUp();
  app.menuResultText = utf8ToCp932("前の結果");
  EXPECT_EQ(session.execute(utf8ToCp932("４２番")), utf8ToCp932("前の結果"));
  EXPECT_EQ(messages(), Texts{"ran p1"});
  EXPECT_EQ(app.menuInputText, utf8ToCp932("４２番"));
  EXPECT_EQ(session.resultText(), utf8ToCp932("前の結果"));

  session.select(1);
  EXPECT_EQ(app.selected, 1);
  app.menuResultText = "again";
  EXPECT_EQ(session.execute(""), "again");  // only enters the sub-menu
  EXPECT_EQ(app.menuInputText, "");
  EXPECT_EQ(cp932ToUtf8(view.caption), "Sub");
  EXPECT_EQ(messages(), Texts{});
}

TEST_F(MenuSessionTest, BackRestoresTheParentsRememberedSelection) {
  writeGame();
  session.startUp();
  session.select(1);
  session.execute("");
  EXPECT_EQ(cp932ToUtf8(view.caption), "Sub");
  EXPECT_EQ(view.itemIndex, 2);  // the sub-menu's initial selection
  session.select(0);
  session.back();
  EXPECT_EQ(cp932ToUtf8(view.caption), "Top");
  EXPECT_EQ(view.itemIndex, 1);
  EXPECT_EQ(app.selected, 1);
  session.execute("");  // acts on the parent's selection: the sub-menu again
  EXPECT_EQ(cp932ToUtf8(view.caption), "Sub");
  EXPECT_EQ(messages(), Texts{});
}

TEST_F(MenuSessionTest, WhileARunWorksTheUsersOperationsAreIgnored) {
  writeGame();
  session.startUp();
  bool checked = false;
  sink.onShow = [&](const Bytes&) {
    if (checked) return;
    checked = true;
    EXPECT_TRUE(session.busy());
    EXPECT_EQ(session.execute("again"), std::nullopt);  // would run p1 inside this run
    session.select(1);
    session.back();
  };
  EXPECT_EQ(session.execute("first"), Bytes());
  EXPECT_TRUE(checked);
  EXPECT_FALSE(session.busy());
  EXPECT_EQ(messages(), Texts{"ran p1"});
  EXPECT_EQ(app.selected, 0);
  EXPECT_EQ(app.menuInputText, "first");
  EXPECT_EQ(cp932ToUtf8(view.caption), "Top");
}

TEST_F(MenuSessionTest, CloseRunsTheEndProgramOnce) {
  GameLists lists;
  lists.einf = "0 start\n1 end\n";
  writeGame(lists);
  writeProgram("end", "sm ended");
  session.startUp();
  EXPECT_EQ(session.requestClose(), MenuSession::Closing::Now);
  EXPECT_TRUE(session.finished());
  EXPECT_EQ(session.requestClose(), MenuSession::Closing::Now);
  EXPECT_EQ(messages(), Texts{"ended"});
}

// A loop item whose program never chooses "loopend": only the player, or the
// loop's step limit, ends it. The close comes at its first step.
TEST_F(MenuSessionTest, CloseDuringARunAsksToStopItThenClosesAfterIt) {
  GameLists lists;
  lists.ninf = "loop 0 0 8 0 p1\n";
  lists.einf = "0 start\n1 end\n";
  writeGame(lists);
  writeProgram("p1", "sm tick btxloop p1");
  writeProgram("end", "sm ended");
  session.startUp();
  std::optional<MenuSession::Closing> closing;
  sink.onShow = [&](const Bytes& text) {
    if (text == "tick" && !closing) closing = session.requestClose();
  };
  session.execute("");
  EXPECT_EQ(closing, MenuSession::Closing::AfterRun);
  EXPECT_EQ(busy.questions, Texts{"実行中です。中止して閉じますか？"});
  // Stopped to close: no word on the stop, then the end program once.
  EXPECT_EQ(messages(), (Texts{"tick", "ended"}));
  EXPECT_EQ(windowCloses, 1);
  EXPECT_TRUE(session.finished());
}

}  // namespace
}  // namespace kirimine::testing
