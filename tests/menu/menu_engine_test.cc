#include <gtest/gtest.h>

#include <filesystem>

#include "platform/messages.h"
#include "support/stopping_progress.h"
#include "support/test_app.h"

namespace kirimine::testing {
namespace {

struct MenuLists {
  std::string cinf = "0 0 Top\n1 2 Sub\n";
  std::string ninf =
      "run 0 0 1 0 p1\n"
      "sub 0 1 0 1 x\n"
      "three 0 2 3 1 x\n"
      "nothing 0 3 4 0 x\n"
      "two-phase 0 4 7 2 x\n"
      "building 0 5 9 0 x\n"
      "odd 0 6 10 0 x\n"
      "s0 1 0 1 0 p2\n"
      "s1 1 1 1 0 p2\n"
      "s2 1 2 1 0 p2\n"
      "s3 1 3 0 9 x\n";
  std::string pinf =
      "1 p1 p2 p3 dummy dummy dummy dummy dummy dummy dummy dummy dummy\n"
      "2 p1 p2 p3 dummy dummy dummy dummy dummy dummy dummy dummy dummy\n";
  std::string sinf = "0 1 300 400 3 1\n1 0 200 250 5 0\n";
  std::string einf = "0 start\n0 end\n";
};

class MenuEngineTest : public ::testing::Test {
 protected:
  void writeLists(const MenuLists& lists) {
    t.folder.write("mntxt/mncinf.txt", lists.cinf);
    t.folder.write("mntxt/mnninf.txt", lists.ninf);
    t.folder.write("mntxt/mnpinf.txt", lists.pinf);
    t.folder.write("mntxt/mnsinf.txt", lists.sinf);
    t.folder.write("mntxt/mneinf.txt", lists.einf);
    t.folder.write("menutxt/.keep", "");
    for (const char* name : {"p1", "p2", "p3"}) t.writeProgram(name, std::string("sm ran|") + name);
  }
  void setUp(const MenuLists& lists = {}) {
    writeLists(lists);
    t.app->setUpMenus();
  }
  // Selects a position and executes it, as the window's handlers do.
  std::vector<Bytes> click(int position) {
    t.takeMessages();
    t.app->selected = position;
    t.app->execute();
    return t.takeMessages();
  }
  TestApp t;
};

using Messages = std::vector<Bytes>;

TEST_F(MenuEngineTest, LoadWritesOneTextFilePerMenuWithItsOwnItemsInListOrder) {
  MenuLists lists;
  lists.ninf = "a 0 0 1 0 p1\nb 1 0 1 0 p1\nc 0 1 1 0 p1\nd 1 1 1 0 p1\n";
  setUp(lists);
  EXPECT_EQ(t.readText("menutxt/menu0.txt"), "a\nc\n");
  EXPECT_EQ(t.readText("menutxt/menu1.txt"), "b\nd\n");
  EXPECT_EQ(t.view.caption, "Top");
  EXPECT_EQ(t.view.items, (std::vector<Bytes>{"a", "c"}));
  EXPECT_EQ(t.app->recordCount(0), 2);
  EXPECT_EQ(t.app->recordCount(1), 4);
}

TEST_F(MenuEngineTest, ShowingAMenuAppliesItsLayout) {
  setUp();
  EXPECT_TRUE(t.view.autoScroll);
  EXPECT_EQ(t.view.height, 300);
  EXPECT_EQ(t.view.width, 400);
  EXPECT_EQ(t.view.groupHeight, 3 * 17 + 20);
  EXPECT_EQ(t.view.focusCount, 1);
  EXPECT_TRUE(t.ime.open);
  EXPECT_TRUE(t.sink.shown.empty());
}

TEST_F(MenuEngineTest, HugeRowCountGivesTheLargestGroupHeight) {
  MenuLists lists;
  lists.sinf = "0 1 300 400 2000000000 0\n";
  setUp(lists);
  EXPECT_EQ(t.view.groupHeight, 16777215);
}

TEST_F(MenuEngineTest, ItemWithoutSixthWordHasAnEmptyProgramName) {
  MenuLists lists;
  lists.ninf = "a 0 0 1 0 p1\nb 0 1 1 0";
  setUp(lists);
  EXPECT_EQ(t.app->recordCount(1), 2);
  EXPECT_EQ(t.app->item(1).programName, "");
  EXPECT_EQ(t.app->item(1).caption, "b");
}

TEST_F(MenuEngineTest, MalformedNumberAbandonsLoadingWithTheWord) {
  MenuLists lists;
  lists.ninf = "a 0 zero 1 0 p1\n";
  writeLists(lists);
  try {
    t.app->setUpMenus();
    FAIL() << "no conversion error";
  } catch (const ConversionError& e) {
    EXPECT_EQ(e.word, "zero");
  }
  EXPECT_FALSE(t.folder.exists("menutxt/menu0.txt"));  // later steps did not happen
}

// A list with no words, or whose last record ends before its last number,
// stops set-up with a message that names the file; a missing file says so
// with its open error. Nothing later is loaded or written.
TEST_F(MenuEngineTest, EmptyOrCutShortListStopsSetUpNamingTheFile) {
  struct Case {
    const char* file;  // the list file written with the content, or removed
    std::string content;
    bool missing;
    Bytes message;
  };
  const Case cases[] = {
      {"mntxt/mnsinf.txt", "", false, Bytes(msg::kMenuListEmpty) + ".\\mntxt\\mnsinf.txt"},
      {"mntxt/mnpinf.txt", " \n\t\n", false, Bytes(msg::kMenuListEmpty) + ".\\mntxt\\mnpinf.txt"},
      {"mntxt/mnsinf.txt", "", true, Bytes(msg::kTextOpenError) + " .\\mntxt\\mnsinf.txt"},
      {"mntxt/mnninf.txt", "a 0 0 1 0 p1\nb 0 1", false,
       Bytes(msg::kMenuListCutShort) + ".\\mntxt\\mnninf.txt (record 2)"},
      {"mntxt/mnsinf.txt", "0 1 300 400 3", false, Bytes(msg::kMenuListCutShort) + ".\\mntxt\\mnsinf.txt (record 1)"},
      {"mntxt/mncinf.txt", "0 0 Top\n1", false, Bytes(msg::kMenuListCutShort) + ".\\mntxt\\mncinf.txt (record 2)"},
  };
  for (const Case& c : cases) {
    t.folder.write("menutxt/menu0.txt", "old");
    writeLists({});
    if (c.missing) std::filesystem::remove(t.folder.path() / c.file);
    else t.folder.write(c.file, c.content);
    t.takeMessages();
    t.app->setUpMenus();
    EXPECT_EQ(t.takeMessages(), std::vector<Bytes>{c.message}) << c.file << " " << c.content;
    EXPECT_EQ(t.folder.read("menutxt/menu0.txt"), "old") << c.file;  // caption files are not written
  }
}

// Lists written by old DOS and Windows editors end with Ctrl-Z: it ends the
// list and is no word of it.
TEST_F(MenuEngineTest, ListsEndingWithCtrlZLoadAsWithout) {
  MenuLists lists;
  for (std::string* list : {&lists.cinf, &lists.ninf, &lists.pinf, &lists.sinf, &lists.einf}) *list += "\x1A";
  setUp(lists);
  EXPECT_TRUE(t.sink.shown.empty());
  EXPECT_EQ(t.view.caption, "Top");
  EXPECT_EQ(t.app->recordCount(0), 2);
  EXPECT_EQ(t.app->recordCount(1), 11);
  EXPECT_EQ(t.readText("menutxt/menu1.txt"), "s0\ns1\ns2\ns3\n");
}

// A set-up that stopped runs no start program, even one a set-up before
// had loaded.
TEST_F(MenuEngineTest, StoppedSetUpRunsNoStartProgram) {
  MenuLists lists;
  lists.einf = "1 p1\n0 end\n";
  setUp(lists);
  t.takeMessages();
  EXPECT_EQ(t.app->start(), 0);
  EXPECT_EQ(t.takeMessages(), Messages{"ran p1"});
  t.folder.write("mntxt/mncinf.txt", "");
  t.app->setUpMenus();
  EXPECT_EQ(t.takeMessages(), Messages{Bytes(msg::kMenuListEmpty) + ".\\mntxt\\mncinf.txt"});
  EXPECT_EQ(t.app->start(), 0);
  EXPECT_TRUE(t.takeMessages().empty());
}

// Words past the item list's 1400 are dropped a whole record at a time: the
// 234th record, which the cut falls into, is ignored with the rest.
TEST_F(MenuEngineTest, ItemListOverItsWordCapacityKeepsTheWholeRecords) {
  MenuLists lists;
  lists.ninf.clear();
  for (int i = 0; i < 235; ++i) lists.ninf += "i" + std::to_string(i) + " 0 " + std::to_string(i) + " 1 0 p1\n";
  setUp(lists);
  EXPECT_EQ(t.app->recordCount(1), 233);
  EXPECT_EQ(t.takeMessages(), Messages{Bytes(msg::kTooManyWords) + ".\\mntxt\\mnninf.txt (1400)"});
  EXPECT_EQ(t.view.caption, "Top");
}

TEST_F(MenuEngineTest, MoreRecordsThanTheTableHoldsAreCutAtTheLimit) {
  MenuLists lists;
  lists.cinf.clear();
  for (int id = 0; id < 60; ++id) lists.cinf += std::to_string(id) + " 0 m" + std::to_string(id) + "\n";
  setUp(lists);
  EXPECT_EQ(t.app->recordCount(0), 50);
  EXPECT_EQ(t.sink.shown.front(), Bytes(msg::kTooManyRecords) + ".\\mntxt\\mncinf.txt (50)");
}

TEST_F(MenuEngineTest, LookupFailuresShowTheirMessagesAndChangeNothing) {
  MenuLists lists;
  lists.ninf += "ghost 0 7 0 42 x\n";
  setUp(lists);
  EXPECT_EQ(click(9), Messages{msg::kMenuNextScanError});
  EXPECT_EQ(click(7), Messages{msg::kMenuCurrentScanError});
  EXPECT_EQ(t.app->currentMenuId(), 0);
}

TEST_F(MenuEngineTest, BackReturnsToTheParentSelectionAndDoesNothingAtTheTop) {
  setUp();
  t.app->backOperation();
  EXPECT_EQ(t.app->currentMenuId(), 0);
  click(1);
  EXPECT_EQ(t.app->currentMenuId(), 1);
  EXPECT_EQ(t.app->selected, 2);  // the sub-menu's initial selection
  EXPECT_EQ(t.view.groupHeight, 5 * 17 + 20);
  t.app->backOperation();
  EXPECT_EQ(t.app->currentMenuId(), 0);
  EXPECT_EQ(t.app->selected, 1);
  EXPECT_EQ(t.view.itemIndex, 1);
}

TEST_F(MenuEngineTest, MenuWithoutLayoutIsShownWithAMessage) {
  MenuLists lists;
  lists.sinf = "0 0 288 339 4 0\n";
  setUp(lists);
  EXPECT_EQ(click(1), Messages{msg::kMenuStatusScanError});
  EXPECT_EQ(t.app->currentMenuId(), 1);
  EXPECT_EQ(t.view.caption, "Sub");
}

TEST_F(MenuEngineTest, ItemTypesRunTheirPrograms) {
  setUp();
  EXPECT_EQ(click(0), Messages{"ran p1"});
  EXPECT_EQ(t.app->menuStatus, 0);
  EXPECT_EQ(click(2), (Messages{"ran p1", "ran p2", "ran p3"}));
  EXPECT_EQ(click(3), Messages{});
  EXPECT_EQ(click(5), Messages{msg::kUnderConstruction});
  EXPECT_EQ(click(6), Messages{});
}

TEST_F(MenuEngineTest, TwoPhaseItemRunsTheFirstNameOnceAfterAMenuIsShown) {
  setUp();
  EXPECT_EQ(click(4), Messages{"ran p1"});
  EXPECT_EQ(click(4), Messages{"ran p2"});
  EXPECT_EQ(click(4), Messages{"ran p2"});
  click(1);
  t.app->backOperation();
  EXPECT_EQ(click(4), Messages{"ran p1"});
}

TEST_F(MenuEngineTest, StepSequencesStopOnlyOnAResultOfOne) {
  setUp();
  t.writeProgram("p1", "LS");  // fails its check: result 2, the sequence goes on
  EXPECT_EQ(click(2).size(), 3u);  // the report, then p2 and p3
  t.writeProgram("p1", "ifpcng 0 0");  // pass counter 0 counts 0: result 1
  EXPECT_EQ(click(2), Messages{msg::kFirstStepError});
  t.folder.write("def/avt5p1.def", "sm edited|by|hand");  // the gate refuses it
  EXPECT_EQ(click(2), (Messages{msg::kIlligalDataFile, msg::kFirstStepError}));
}

TEST_F(MenuEngineTest, TypeOneItemKeepsTheResultOfItsProgram) {
  setUp();
  t.writeProgram("p1", "LS");
  click(0);
  EXPECT_EQ(t.app->menuStatus, 2);
}

TEST_F(MenuEngineTest, RunLockRefusesEveryProgramUntilTheMenusAreSetUpAgain) {
  setUp();
  t.writeProgram("p1", "ckacf 0 1");  // flag byte 0 is 0, not 1: lock
  EXPECT_EQ(t.app->runProgram("p1"), 0);
  EXPECT_EQ(t.app->runProgram("p2"), 3);
  t.app->setUpMenus();
  EXPECT_EQ(t.app->runProgram("p2"), 0);
}

TEST_F(MenuEngineTest, LoopEndsAtLoopendOrAfterItsStepLimit) {
  MenuLists lists;
  lists.ninf = "loop 0 0 8 0 loopend\nloop2 0 1 8 0 p1\n";
  setUp(lists);
  EXPECT_EQ(click(0), Messages{});
  t.app->nextProgramName = "p2";  // nothing in p2 chooses "loopend"
  Messages shown = click(1);
  ASSERT_EQ(shown.size(), static_cast<std::size_t>(kLoopStepLimit) + 1);
  EXPECT_EQ(shown.front(), "ran p1");
  EXPECT_EQ(shown.back(), Bytes(msg::kLoopStepLimit) + std::to_string(kLoopStepLimit));
}

TEST_F(MenuEngineTest, LoopStopsWhenAStepFails) {
  MenuLists lists;
  lists.ninf = "loop 0 0 8 0 missing\n";
  setUp(lists);
  EXPECT_EQ(click(0), (Messages{msg::kOpenError, msg::kLoopStepError}));
}

// The player stops a step or loop item at the start of a step: that step and
// the later ones do not run, no step error follows, and the menu says once
// that the item was stopped.
TEST_F(MenuEngineTest, StoppedItemsEndAtTheStepWithOneMessage) {
  MenuLists lists;
  lists.ninf = "three 0 0 3 1 x\nloop 0 1 8 0 p1\n";
  setUp(lists);
  StoppingProgress progress;
  t.platform.progress = &progress;
  progress.stopAtStep = 2;
  EXPECT_EQ(click(0), (Messages{"ran p1", msg::kRunStopped}));
  EXPECT_EQ(progress.stepsBegun(), (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}}));

  StoppingProgress loop;
  t.platform.progress = &loop;
  loop.stopAtStep = 3;
  t.app->nextProgramName = "p2";  // nothing in p2 chooses "loopend"
  EXPECT_EQ(click(1), (Messages{"ran p1", "ran p2", msg::kRunStopped}));
  EXPECT_EQ(loop.stepsBegun(), (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {3, 0}}));
  t.platform.progress = nullptr;
}

TEST_F(MenuEngineTest, StartReturnsTheMenuStatusWhateverTheStartProgramReturns) {
  MenuLists lists;
  lists.einf = "1 p1\n1 p2\n";
  writeLists(lists);
  t.writeProgram("p1", "ifpcng 0 0");  // result 1
  t.app->setUpMenus();
  EXPECT_EQ(t.app->start(), 0);
  t.takeMessages();
  t.app->finish();
  EXPECT_EQ(t.takeMessages(), Messages{"ran p2"});
}

}  // namespace
}  // namespace kirimine::testing
