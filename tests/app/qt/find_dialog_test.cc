// 値を探す, opened from the main window's right-click menu, against a running
// demo game: a value found by a first and a next scan, watched under a name,
// read again while the game changes it, written, and its program lines
// copied; a search the command line began is gone on with.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "app/demo_game/launcher.h"
#include "app/qt/find_dialog.h"
#include "app/qt/gui_fixture.h"
#include "support/cli_runner.h"
#include "support/example_folder.h"

namespace kirimine::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows rowsOf(const QTreeWidget& list) {
  Rows rows;
  for (int i = 0; i < list.topLevelItemCount(); ++i) {
    std::vector<std::string> row;
    for (int c = 0; c < list.columnCount(); ++c) row.push_back(list.topLevelItem(i)->text(c).toStdString());
    rows.push_back(row);
  }
  return rows;
}

QStringList heads(const QTreeWidget& list) {
  QStringList texts;
  for (int c = 0; c < list.columnCount(); ++c) texts << list.headerItem()->text(c);
  return texts;
}

QString utf8(const char* text) { return QString::fromUtf8(text); }
std::string text(const QLabel* label) { return label->text().toStdString(); }

// Processes events until `done` holds; the lists are read again only a few
// times a second, so this waits up to ten seconds.
bool refreshedUntil(const std::function<bool()>& done) { return QTest::qWaitFor(done, 10000); }

// A key pressed where the dialog's focus is, as the keyboard sends it.
void press(FindDialog& d, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(d.focusWidget() != nullptr ? d.focusWidget() : &d, key, modifiers);
}

// Alt and a button's underlined letter click it, a moment later as a click
// shown on the button; false when it was not clicked.
bool pressMnemonic(FindDialog& d, QPushButton* button, Qt::Key letter) {
  QSignalSpy clicked(button, &QPushButton::clicked);
  press(d, letter, Qt::AltModifier);
  return clicked.count() > 0 || clicked.wait(10000);
}

// Japanese arrives through the input method as committed text.
void typeJapanese(QWidget* box, const char* text) {
  QInputMethodEvent typed;
  typed.setCommitString(utf8(text));
  QApplication::sendEvent(box, &typed);
}

class FindDialogTest : public GuiTest {
 protected:
  void SetUp() override {
    writeGame();
    folder.write("records.txt", demo::kDemoRecords);
    game = std::make_unique<demo::DemoGame>(name, (folder.path() / "records.txt").string());
    ASSERT_TRUE(game->ready());
    start();
  }
  // The game changes the troops of the first person itself, as it does
  // while it is played; that person's line after it.
  std::string gameSetsTroops(unsigned value) {
    const std::string records = game->recordsAfter("set 10001024 " + std::to_string(value) + "\n");
    return records.substr(0, records.find('\n'));
  }
  std::string firstPerson() {
    const std::string records = game->records();
    return records.substr(0, records.find('\n'));
  }
  CliResult cli(const std::string& args) { return runCli("--dir \"" + folder.path().string() + "\" " + args, true); }

  // Chooses 値を探す... in the main window's right-click menu, hands the
  // dialog to `use` once, then closes it with Esc; false when none opened.
  bool withFindDialog(const std::function<void(FindDialog&)>& use) {
    bool opened = false;
    ModalCloser closer([&](QWidget* modal) {
      auto* dialog = dynamic_cast<FindDialog*>(modal);
      if (dialog == nullptr || opened) return;
      opened = true;
      dialog->activateWindow();
      EXPECT_TRUE(processUntil([&] { return QApplication::activeWindow() == dialog; }));
      use(*dialog);
      press(*dialog, Qt::Key_Escape);
    });
    chooseFindInRightClickMenu();
    return opened;
  }
  void chooseFindInRightClickMenu() {
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      timer.stop();
      for (QAction* action : menu->actions()) menuEntries << action->text();
      // Down to the find entry, as the keyboard chooses it.
      for (QAction* action : menu->actions()) {
        QTest::keyClick(menu, Qt::Key_Down);
        if (action == form().findAction) break;
      }
      QTest::keyClick(menu, Qt::Key_Return);
    });
    timer.start(5);
    QWidget* spot = form().RadioGroup1;
    QContextMenuEvent event(QContextMenuEvent::Mouse, spot->rect().center(), spot->mapToGlobal(spot->rect().center()));
    QApplication::sendEvent(spot, &event);
  }

  std::string name = demo::uniqueGameName("KFD");
  std::unique_ptr<demo::DemoGame> game;
  QStringList menuEntries;
};

TEST_F(FindDialogTest, AnAuthorFindsWatchesWritesAndCopiesTheTroopsByKeyboard) {
  auto journey = [&](FindDialog& d) {
    EXPECT_TRUE(d.isModal());
    EXPECT_EQ(d.windowTitle(), utf8("値を探す"));
    EXPECT_EQ(heads(*d.candidateList), (QStringList{utf8("番地"), utf8("今の値"), utf8("前の値")}));
    EXPECT_EQ(heads(*d.watchList), (QStringList{utf8("番地"), utf8("型"), utf8("名前"), utf8("今の値")}));
    EXPECT_EQ(d.statusLine->text(), "");
    EXPECT_FALSE(d.nextButton->isEnabled());
    EXPECT_EQ(d.focusWidget(), d.gameBox);
    QTest::keyClicks(d.gameBox, QString::fromStdString(name));
    press(d, Qt::Key_V, Qt::AltModifier);
    QTest::keyClicks(d.valueBox, "12000");
    press(d, Qt::Key_Return);  // no search yet: the first scan
    EXPECT_TRUE(d.statusLine->text().startsWith(utf8("候補 "))) << d.statusLine->text().toStdString();
    EXPECT_GT(d.candidateList->topLevelItemCount(), 0);
    EXPECT_TRUE(d.nextButton->isEnabled());

    EXPECT_EQ(gameSetsTroops(13000), "person 0 織田信長 age=48 ability=95 house=1 troops=13000");
    press(d, Qt::Key_K, Qt::AltModifier);
    press(d, Qt::Key_Down);
    EXPECT_EQ(d.conditionBox->currentText(), utf8("変わった"));
    ASSERT_TRUE(pressMnemonic(d, d.nextButton, Qt::Key_N));
    EXPECT_EQ(text(d.statusLine), "候補 1 件");
    EXPECT_EQ(rowsOf(*d.candidateList), (Rows{{"0x10001024", "13000", "13000"}}));

    press(d, Qt::Key_M, Qt::AltModifier);
    typeJapanese(d.nameBox, "兵数");
    press(d, Qt::Key_L, Qt::AltModifier);
    press(d, Qt::Key_Return);  // Enter on the candidate watches it
    EXPECT_EQ(rowsOf(*d.watchList), (Rows{{"0x10001024", "u32", "兵数", "13000"}}));

    // Read again while the game changes it, the chosen rows kept.
    press(d, Qt::Key_I, Qt::AltModifier);
    QTreeWidgetItem* chosenCandidate = d.candidateList->currentItem();
    QTreeWidgetItem* chosenWatch = d.watchList->currentItem();
    ASSERT_NE(chosenCandidate, nullptr);
    ASSERT_NE(chosenWatch, nullptr);
    gameSetsTroops(14000);
    EXPECT_TRUE(refreshedUntil([&] { return d.watchList->topLevelItem(0)->text(3) == "14000"; }));
    EXPECT_TRUE(refreshedUntil([&] { return d.candidateList->topLevelItem(0)->text(1) == "14000"; }));
    EXPECT_EQ(d.candidateList->currentItem(), chosenCandidate);
    EXPECT_EQ(d.watchList->currentItem(), chosenWatch);

    press(d, Qt::Key_E, Qt::AltModifier);
    QTest::keyClicks(d.newValueBox, "500");
    press(d, Qt::Key_Return);
    EXPECT_EQ(text(d.statusLine), "書き込みました: 0x10001024:u32 = 500");
    EXPECT_EQ(firstPerson(), "person 0 織田信長 age=48 ability=95 house=1 troops=500");

    QApplication::clipboard()->clear();
    ASSERT_TRUE(pressMnemonic(d, d.snippetButton, Qt::Key_P));
    EXPECT_EQ(text(d.statusLine), "プログラムをクリップボードにコピーしました。メモ帳などに貼り付けてください");
    // The program copied opens the game searched.
    const QStringList copied = QApplication::clipboard()->text().split('\n');
    EXPECT_TRUE(copied.contains(QString::fromStdString("prc " + name))) << QApplication::clipboard()->text().toStdString();

    press(d, Qt::Key_I, Qt::AltModifier);
    press(d, Qt::Key_Delete);
    EXPECT_EQ(d.watchList->topLevelItemCount(), 0);
  };
  ASSERT_TRUE(withFindDialog(journey));
  EXPECT_EQ(menuEntries, (QStringList{utf8("変更の確認と戻し..."), utf8("値を探す...")}));
  EXPECT_EQ(folder.read("find/watch.txt"), "");
  EXPECT_EQ(messages(), std::vector<std::string>{});
}

TEST_F(FindDialogTest, TabGoesTopToBottom) {
  auto tabs = [&](FindDialog& d) {
    const std::vector<QWidget*> expected = {
        d.gameBox,       d.kindBox,   d.valueBox,      d.readOnlyBox, d.everyAddressBox, d.firstButton,
        d.conditionBox,  d.nextButton, d.candidateList, d.nameBox,     d.watchButton,     d.watchList,
        d.unwatchButton, d.newValueBox, d.setButton,   d.snippetButton, d.closeButton};
    d.nextButton->setEnabled(true);  // a disabled button is no stop
    std::vector<QWidget*> visited{d.focusWidget()};
    for (std::size_t i = 1; i < expected.size(); ++i) {
      press(d, Qt::Key_Tab);
      visited.push_back(d.focusWidget());
    }
    EXPECT_EQ(visited, expected);
  };
  ASSERT_TRUE(withFindDialog(tabs));
}

// The command line and the dialog keep the search in the same file of the
// game folder: either goes on with what the other began.
TEST_F(FindDialogTest, ASearchBegunOnTheCommandLineIsGoneOnWith) {
  if (!mayReadChildrenOfOthers()) GTEST_SKIP() << "ptrace_scope lets only parents read a process's memory";
  const CliResult first = cli("find " + name + " 12000 --type i32");
  ASSERT_EQ(first.status, 0);
  const std::string count = first.out.substr(first.out.find(' ') + 1, first.out.find('\n') - first.out.find(' ') - 1);
  gameSetsTroops(13000);
  auto goOn = [&](FindDialog& d) {
    EXPECT_EQ(d.gameBox->text().toStdString(), name);
    EXPECT_EQ(d.kindBox->currentText(), "i32");
    EXPECT_EQ(text(d.statusLine), "候補 " + count + " 件");
    EXPECT_TRUE(d.nextButton->isEnabled());
    d.conditionBox->setCurrentIndex(1);  // 変わった
    d.valueBox->setFocus();
    press(d, Qt::Key_Return);  // a search to go on with: the next scan
    EXPECT_EQ(text(d.statusLine), "候補 1 件");
    // The value before is the one the last scan saw.
    EXPECT_EQ(rowsOf(*d.candidateList), (Rows{{"0x10001024", "13000", "13000"}}));
  };
  ASSERT_TRUE(withFindDialog(goOn));
  EXPECT_EQ(cli("find list").out, "0x10001024  0x10001000-0x10009000  13000\ncandidates: 1\n");
}

TEST_F(FindDialogTest, AGameNotRunningOrAValueThatIsNoNumberIsToldAndNothingBreaks) {
  struct Case {
    std::string game;
    const char* value;
    std::string status;
  };
  const Case cases[] = {
      {"NOGAME_" + name, "12000", "target exe not found: NOGAME_" + name},
      {name, "たくさん", "この型の値ではありません: たくさん"},
  };
  auto tries = [&](FindDialog& d) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.game + " " + c.value);
      d.gameBox->setText(QString::fromStdString(c.game));
      d.valueBox->setText(utf8(c.value));
      d.firstButton->click();
      EXPECT_EQ(d.statusLine->text().toStdString(), c.status);
      EXPECT_EQ(d.candidateList->topLevelItemCount(), 0);
      EXPECT_FALSE(d.nextButton->isEnabled());
    }
    // The dialog still finds the value once the game and the value are right.
    d.valueBox->setText("12000");
    d.firstButton->click();
    EXPECT_GT(d.candidateList->topLevelItemCount(), 0);
  };
  ASSERT_TRUE(withFindDialog(tries));
  EXPECT_EQ(messages(), std::vector<std::string>{});
}

TEST_F(FindDialogTest, TheMenuEntryOpensNothingDuringARun) {
  bool tried = false;
  sink.onShow = [&](const Bytes&) {
    tried = true;
    bool opened = false;
    ModalCloser closer([&](QWidget* modal) {
      if (dynamic_cast<FindDialog*>(modal) == nullptr) return;
      opened = true;
      modal->close();
    });
    form().findAction->trigger();
    EXPECT_FALSE(opened);
  };
  click(form().Button1);
  EXPECT_TRUE(tried);
}

}  // namespace
}  // namespace kirimine::testing
