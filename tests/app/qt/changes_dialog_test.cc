// The dialog of this session's changes: Ctrl+Z and the right-click menu open
// it, it shows how a run changed a file against the copy kept before, and 戻す
// puts the copy back when the player says yes.
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <regex>

#include "app/qt/changes_dialog.h"
#include "app/qt/gui_fixture.h"
#include "app/qt/window_image.h"
#include "fileio/change_view.h"
#include "platform/cp932.h"
#include "support/example_folder.h"

namespace kirimine::testing {
namespace {

using Texts = std::vector<std::string>;

// Changes every 100-byte block that starts with "M": its second byte becomes "Z".
constexpr char kMarkProgram[] = "clr file .\\data.bin finf 0 100 1000000 tr EQ 0 4D tr UL 1 5A oacc sm marked";

// Bytes 288 to 303 of the file, before and after: byte 301 became "Z".
constexpr char kChangedRow[] =
    "00000120  38 39 30 31 32 33 34 35 36 37 38 39 4D 31*32 33  "
    "38 39 30 31 32 33 34 35 36 37 38 39 4D 5A*32 33  890123456789M123  890123456789MZ23";
// The same row after a restore, against the copy kept of the changed bytes.
constexpr char kRestoredRow[] =
    "00000120  38 39 30 31 32 33 34 35 36 37 38 39 4D 5A*32 33  "
    "38 39 30 31 32 33 34 35 36 37 38 39 4D 31*32 33  890123456789MZ23  890123456789M123";

// The heads over the report's columns, each as wide as its column.
const std::string kColumnHeads = "位置      変更前" + std::string(43, ' ') + "変更後" + std::string(43, ' ') +
                                 "変更前の文字      変更後の文字";
const std::regex kCopyCaption("1  \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d  1,000 バイト");
const std::regex kRestoreQuestion("data\\.bin を \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d のコピーに戻しますか？");

std::string text(const QString& s) { return s.toStdString(); }

Texts itemTexts(const QListWidget& list) {
  Texts items;
  for (int i = 0; i < list.count(); ++i) items.push_back(text(list.item(i)->text()));
  return items;
}

QStringList lines(const QPlainTextEdit& edit) { return edit.toPlainText().split('\n'); }

// Presses Ctrl+Z where the window's focus is after start-up: the input box,
// whose own undo must not take the key.
void pressCtrlZ(TForm1& form) {
  form.activateWindow();
  QTest::keyClick(form.Edit1, Qt::Key_Z, Qt::ControlModifier);
}

// Right-clicks the menu group and chooses the first entry of the menu that
// pops up; the entries it showed are put in `entries`.
void chooseFromRightClickMenu(TForm1& form, QStringList& entries) {
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    timer.stop();
    for (QAction* action : menu->actions()) entries << action->text();
    if (menu->actions().isEmpty()) {
      menu->close();
      return;
    }
    menu->setActiveAction(menu->actions().first());
    QTest::keyClick(menu, Qt::Key_Return);
  });
  timer.start(5);
  QWidget* spot = form.RadioGroup1;
  QContextMenuEvent event(QContextMenuEvent::Mouse, spot->rect().center(), spot->mapToGlobal(spot->rect().center()));
  QApplication::sendEvent(spot, &event);
}

// Opens the dialog with `open`, hands it to `use` once, then closes it with
// 閉じる; false when no dialog opened.
bool withDialog(const std::function<void()>& open, const std::function<void(ChangesDialog&)>& use) {
  bool opened = false;
  ModalCloser closer([&](QWidget* modal) {
    auto* dialog = dynamic_cast<ChangesDialog*>(modal);
    if (dialog == nullptr || opened) return;
    opened = true;
    use(*dialog);
    dialog->closeButton->click();
  });
  open();
  return opened;
}

class ChangesDialogTest : public GuiTest {
 protected:
  void SetUp() override {
    before = digits(1000);
    before[300] = 'M';
    after = before;
    after[301] = 'Z';
    folder.write("data.bin", before);
    writeOneItemMenus(folder, "mark", false);
    writeProgram("mark", kMarkProgram);
    start();
  }
  void runTheItem() {
    click(form().Button1);
    ASSERT_EQ(messages(), Texts{"marked"});
    ASSERT_EQ(folder.read("data.bin"), after);
  }
  std::string before, after;
};

TEST_F(ChangesDialogTest, CtrlZAfterARunShowsTheFileItsCopyAndTheChangedRow) {
  runTheItem();
  form().focusInputBox();
  QTest::keyClicks(form().Edit1, "42");  // typed: the input box could undo it
  auto check = [&](ChangesDialog& d) {
    EXPECT_TRUE(d.isModal());
    EXPECT_EQ(text(d.windowTitle()), "変更の確認と戻し");
    EXPECT_EQ(itemTexts(*d.fileList), Texts{"data.bin"});
    ASSERT_EQ(d.copyList->count(), 1);
    EXPECT_TRUE(std::regex_match(text(d.copyList->item(0)->text()), kCopyCaption)) << text(d.copyList->item(0)->text());
    EXPECT_EQ(d.fileList->currentRow(), 0);
    EXPECT_EQ(d.copyList->currentRow(), 0);
    EXPECT_EQ(lines(*d.changeText), (QStringList{QString::fromStdString(kColumnHeads), kChangedRow,
                                                 QString::fromUtf8("変わった行 1、変わったバイト 1")}));
    EXPECT_TRUE(d.changeText->isReadOnly());
    EXPECT_TRUE(d.restoreButton->isEnabled());
    EXPECT_EQ(text(d.restoreButton->text()), "戻す");
    EXPECT_EQ(text(d.closeButton->text()), "閉じる(&C)");
  };
  ASSERT_TRUE(withDialog([&] { pressCtrlZ(form()); }, check));
  EXPECT_EQ(text(form().Edit1->text()), "42");  // not undone by the key
  EXPECT_EQ(folder.read("data.bin"), after);
  EXPECT_EQ(messages(), Texts{});
}

// The rows line up in the text area: a double-byte character is exactly two
// columns wide, and there is a font for it.
TEST_F(ChangesDialogTest, ChangeTextIsInAFixedWidthJapaneseFont) {
  auto check = [&](ChangesDialog& d) {
    QFontMetrics metrics(d.changeText->font());
    EXPECT_EQ(metrics.horizontalAdvance(QString::fromUtf8("霧")), 2 * metrics.horizontalAdvance('0'));
    EXPECT_EQ(metrics.horizontalAdvance('.'), metrics.horizontalAdvance('M'));
    for (QChar c : QString::fromUtf8("霧峰記この回に変えたファイルはありません")) EXPECT_TRUE(metrics.inFont(c));
  };
  ASSERT_TRUE(withDialog([&] { pressCtrlZ(form()); }, check));
}

TEST_F(ChangesDialogTest, RestoreDoesWhatThePlayerAnswers) {
  struct Case {
    bool answer;
    bool restored;
    Texts told;
    int copiesAfter;
    const char* rowAfter;
  };
  for (const Case& c : {Case{true, true, {"戻しました: data.bin"}, 2, kRestoredRow},
                        Case{false, false, {}, 1, kChangedRow}}) {
    SCOPED_TRACE(c.answer);
    // Each case in a session of its own, over the first file and no copies.
    desktop.reset();
    std::filesystem::remove_all(folder.path() / "backup");
    folder.write("data.bin", before);
    start();
    runTheItem();
    Texts questions;
    auto restore = [&](ChangesDialog& d) {
      d.ask = [&](const Bytes& question) {
        questions.push_back(cp932ToUtf8(question));
        return c.answer;
      };
      d.restoreButton->click();
      // Refreshed: a restore kept what the file held as the newest copy.
      EXPECT_EQ(d.copyList->count(), c.copiesAfter);
      EXPECT_EQ(d.copyList->currentRow(), 0);
      EXPECT_EQ(lines(*d.changeText).value(1), c.rowAfter);
    };
    ASSERT_TRUE(withDialog([&] { pressCtrlZ(form()); }, restore));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(std::regex_match(questions[0], kRestoreQuestion)) << questions[0];
    EXPECT_EQ(folder.read("data.bin"), c.restored ? before : after);
    EXPECT_EQ(messages(), c.told);
  }
}

TEST_F(ChangesDialogTest, RightClickMenuOpensTheDialogEmptyBeforeAnyChange) {
  QStringList entries;
  auto check = [&](ChangesDialog& d) {
    EXPECT_EQ(text(d.windowTitle()), "変更の確認と戻し");
    EXPECT_EQ(d.fileList->count(), 0);
    EXPECT_EQ(d.copyList->count(), 0);
    EXPECT_FALSE(d.restoreButton->isEnabled());
    EXPECT_EQ(text(d.changeText->toPlainText()), "この回に変えたファイルはありません");
  };
  ASSERT_TRUE(withDialog([&] { chooseFromRightClickMenu(form(), entries); }, check));
  EXPECT_EQ(entries, (QStringList{QString::fromUtf8("変更の確認と戻し..."), QString::fromUtf8("値を探す...")}));
}

TEST_F(ChangesDialogTest, RightClickMenuAfterARunShowsTheChangedFile) {
  runTheItem();
  QStringList entries;
  auto check = [&](ChangesDialog& d) { EXPECT_EQ(itemTexts(*d.fileList), Texts{"data.bin"}); };
  ASSERT_TRUE(withDialog([&] { chooseFromRightClickMenu(form(), entries); }, check));
}

TEST_F(ChangesDialogTest, NeitherWayInWorksDuringARun) {
  bool tried = false;
  sink.onShow = [&](const Bytes&) {
    tried = true;
    auto nothing = [](ChangesDialog&) {};
    EXPECT_FALSE(withDialog([&] { pressCtrlZ(form()); }, nothing));
    QStringList entries;
    EXPECT_FALSE(withDialog([&] { chooseFromRightClickMenu(form(), entries); }, nothing));
    EXPECT_TRUE(entries.isEmpty());
  };
  click(form().Button1);
  EXPECT_TRUE(tried);
  EXPECT_EQ(folder.read("data.bin"), after);
}

// The example's ability item over a copy of the example folder. With
// KIRIMINE_CHANGES_SHOT naming a PNG file, the dialog is saved there as the
// picture of the README.
TEST_F(GuiTest, ExampleAbilityItemIsShownAsAChangeOfTheSave) {
  copyExampleInto(folder);
  start();
  for (int item : {5, 1}) {  // データファイルへ, then 能力を六十まで上げる
    click(form().RadioGroup1->button(item));
    click(form().Button1);
  }
  auto check = [&](ChangesDialog& d) {
    EXPECT_EQ(itemTexts(*d.fileList), Texts{"save\\kmdata1.dat"});
    EXPECT_EQ(d.copyList->count(), 1);
    EXPECT_TRUE(lines(*d.changeText).last().startsWith(QString::fromUtf8("変わった行 "))) << text(d.changeText->toPlainText());
    const QString shot = qEnvironmentVariable("KIRIMINE_CHANGES_SHOT");
    if (!shot.isEmpty()) {
      EXPECT_TRUE(saveWindowImage(d, shot)) << text(shot);
    }
  };
  ASSERT_TRUE(withDialog([&] { pressCtrlZ(form()); }, check));
}

}  // namespace
}  // namespace kirimine::testing
