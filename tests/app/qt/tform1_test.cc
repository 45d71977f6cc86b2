// The main window over fixture game folders: its design, start-up and the
// handlers of its buttons and radio group.
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <limits>

#include "app/qt/gui_fixture.h"
#include "platform/cp932.h"

namespace kirimine::testing {
namespace {

using Texts = std::vector<std::string>;

// Turns a QString into UTF-8 so failures print readable text.
std::string text(const QString& s) { return s.toStdString(); }

// Only createDesktop runs, not start, so the window stays hidden and keeps the designed place,
// size and texts.
TEST_F(GuiTest, MainWindowHasItsDesignCaptionPlaceTextsAndFonts) {
  writeGame();
  createDesktop();
  TForm1& f = form();
  EXPECT_EQ(text(f.windowTitle()), "霧峰記　データ変更プログラム　ｖｅｒ．１．３");
  EXPECT_EQ(f.windowIcon().pixmap(32).size(), QSize(32, 32));
  EXPECT_EQ(f.pos(), QPoint(200, 111));
  EXPECT_EQ(f.size(), QSize(339, 288));
  struct Control {
    QWidget* widget;
    QRect geometry;
  };
  for (const Control& c : std::vector<Control>{{f.Button1, {32, 16, 75, 25}},
                                               {f.RadioGroup1, {32, 56, 265, 137}},
                                               {f.Button2, {128, 16, 75, 25}},
                                               {f.Edit1, {32, 216, 60, 29}},
                                               {f.BitBtn1, {224, 16, 75, 25}}}) {
    // The class name in the message tells which control's geometry differs.
    EXPECT_EQ(c.widget->geometry(), c.geometry) << text(c.widget->metaObject()->className());
  }
  EXPECT_EQ(f.Label1->pos(), QPoint(112, 224));
  EXPECT_EQ(text(f.Button1->text()), "実行");
  EXPECT_EQ(text(f.Button2->text()), "戻る");
  EXPECT_EQ(text(f.BitBtn1->text()), "閉じる(&C)");
  EXPECT_EQ(text(f.RadioGroup1->title()), "メニュー");
  EXPECT_EQ(text(f.Edit1->text()), "Edit1");
  EXPECT_EQ(text(f.Label1->text()), "Label1");
  EXPECT_EQ(f.font().pixelSize(), 12);
  // Both colour roles are checked on each widget, so the green holds whichever role the widget
  // paints its text with.
  for (QWidget* w : {static_cast<QWidget*>(f.Edit1), static_cast<QWidget*>(f.Label1)}) {
    EXPECT_EQ(w->font().pixelSize(), 21);
    EXPECT_TRUE(w->font().bold());
    EXPECT_EQ(w->palette().color(QPalette::Text), QColor(0, 0x80, 0));
    EXPECT_EQ(w->palette().color(QPalette::WindowText), QColor(0, 0x80, 0));
  }
  // A Japanese font is there: the texts do not render as empty boxes.
  QFontMetrics metrics(f.font());
  // The code point is printed so a failing character can be named.
  for (QChar c : QString::fromUtf8("霧峰記実行戻る閉じるメニュー")) EXPECT_TRUE(metrics.inFont(c)) << static_cast<int>(c.unicode());
  EXPECT_FALSE(f.isVisible());
}

TEST_F(GuiTest, StartUpShowsTheTopMenuWithItsLayout) {
  writeGame();
  start();
  TForm1& f = form();
  EXPECT_EQ(messages(), Texts{});
  EXPECT_EQ(text(f.RadioGroup1->title()), "Top");
  EXPECT_EQ(f.RadioGroup1->items(), (QStringList{"run", "sub", "building"}));
  EXPECT_EQ(f.RadioGroup1->itemIndex(), 0);
  // This differs from the designed 339x288 checked above, so start-up resized the window from the
  // game's layout.
  EXPECT_EQ(f.size(), QSize(400, 300));
  EXPECT_EQ(f.RadioGroup1->height(), 71);  // rows 3: 3 x 17 + 20
  // Start-up leaves the focus in the input box with its input method on.
  EXPECT_EQ(QApplication::focusWidget(), f.Edit1);
  EXPECT_TRUE(f.Edit1->testAttribute(Qt::WA_InputMethodEnabled));
  EXPECT_TRUE(f.isVisible());
}

TEST_F(GuiTest, ItemsAreTheLinesOfTheMenuTextInShiftJis) {
  GameLists lists;
  lists.cinf = "0 0 トップ\n";
  lists.ninf = "挨拶 0 0 1 0 p1\n地図の変更（工事中） 0 1 9 0 x\n";
  lists.sinf = "0 0 288 339 2 0\n";
  writeGame(lists);
  start();
  EXPECT_EQ(text(form().RadioGroup1->title()), "トップ");
  EXPECT_EQ(form().RadioGroup1->items(), (QStringList{"挨拶", "地図の変更（工事中）"}));
  // Two rows give 2 x 17 + 20 = 54, the same per-row rule as the three-row top menu.
  EXPECT_EQ(form().RadioGroup1->height(), 2 * 17 + 20);
}

TEST_F(GuiTest, LayoutSizesStayInsideTheScreenAndAboveZero) {
  writeGame();
  start();
  TForm1& f = form();
  QSize screen = f.screen()->availableGeometry().size();
  // A request far beyond the screen is clamped to the screen's available size.
  f.setWindowSize(1000000, 1000000);
  EXPECT_EQ(f.size(), screen);
  // Negative sizes are raised to a floor of 120x40.
  f.setWindowSize(-5, -7);
  EXPECT_EQ(f.size(), QSize(120, 40));
  f.setGroupHeight(-31);  // rows -3
  EXPECT_EQ(f.RadioGroup1->height(), 0);
  // The largest int clamps to QWIDGETSIZE_MAX instead of overflowing in the row arithmetic.
  f.setGroupHeight(std::numeric_limits<int>::max());
  EXPECT_EQ(f.RadioGroup1->height(), QWIDGETSIZE_MAX);
  // The window can still be painted after these extremes.
  EXPECT_FALSE(f.grab().isNull());
}

TEST_F(GuiTest, ExecuteHandsTheInputToTheStoreRunsTheSelectionAndRewritesTheLabel) {
  writeGame();
  start();
  TForm1& f = form();
  // Full-width text is handed to the store in Shift-JIS, checked below against utf8ToCp932.
  f.Edit1->setText(QString::fromUtf8("４２番"));
  app().menuResultText = utf8ToCp932("前の結果");
  click(f.Button1);
  EXPECT_EQ(messages(), Texts{"ran p1"});
  EXPECT_EQ(app().menuInputText, utf8ToCp932("４２番"));
  EXPECT_EQ(text(f.Label1->text()), "前の結果");

  // An empty box gives an empty string to the store, and the label still takes the result text
  // even when the item only enters a sub-menu.
  f.Edit1->clear();
  app().menuResultText = "again";
  click(f.RadioGroup1->button(1));
  EXPECT_EQ(app().selected, 1);
  click(f.Button1);  // only enters the sub-menu
  EXPECT_EQ(app().menuInputText, "");
  EXPECT_EQ(text(f.Label1->text()), "again");
  EXPECT_EQ(text(f.RadioGroup1->title()), "Sub");
}

TEST_F(GuiTest, ClickedItemIsWhatExecuteActsOn) {
  writeGame();
  start(true);
  ModalCloser closer;
  // Item 2 is the one whose message box the ModalCloser records; the window stays open after it.
  click(form().RadioGroup1->button(2));
  click(form().Button1);
  EXPECT_EQ(closer.messageTexts, QStringList{"*** 工事中です ***"});
  EXPECT_TRUE(form().isVisible());
}

TEST_F(GuiTest, BackRestoresTheParentsRememberedSelection) {
  writeGame();
  start();
  TForm1& f = form();
  click(f.RadioGroup1->button(1));
  click(f.Button1);
  EXPECT_EQ(text(f.RadioGroup1->title()), "Sub");
  EXPECT_EQ(f.RadioGroup1->items(), (QStringList{"s0", "s1", "s2"}));
  EXPECT_EQ(f.RadioGroup1->itemIndex(), 2);  // the sub-menu's initial selection
  // The sub-menu lists three items but is five rows high: 5 x 17 + 20 = 105, so the layout's row
  // count, not the item count, sets the height.
  EXPECT_EQ(f.RadioGroup1->height(), 5 * 17 + 20);
  EXPECT_EQ(f.size(), QSize(250, 200));
  // Picking s0 in the sub-menu does not carry back: Back restores the parent's index 1.
  click(f.RadioGroup1->button(0));
  click(f.Button2);
  EXPECT_EQ(text(f.RadioGroup1->title()), "Top");
  EXPECT_EQ(f.RadioGroup1->itemIndex(), 1);
  EXPECT_EQ(app().selected, 1);
  click(f.Button1);  // acts on the parent's selection: the sub-menu again
  EXPECT_EQ(text(f.RadioGroup1->title()), "Sub");
  EXPECT_EQ(messages(), Texts{});
}

TEST_F(GuiTest, StartProgramIsRunAfterSetUpAndItsOwnResultKeepsTheWindowOpen) {
  GameLists lists;
  lists.einf = "1 start\n0 end\n";
  writeGame(lists);
  writeProgram("start", "ngfmes 0 01 旗がありません");
  start();
  // The start program's message appears once and nothing set menuStatus, so the window stays.
  EXPECT_EQ(messages(), Texts{"旗がありません"});
  EXPECT_TRUE(form().isVisible());
}

TEST_F(GuiTest, StartAboveZeroClosesTheWindowAndRunsTheEndProgram) {
  GameLists lists;
  lists.einf = "1 start\n1 end\n";
  writeGame(lists);
  writeProgram("start", "sm closing");
  writeProgram("end", "sm ended");
  // Only a type-1 item sets the status that start returns; here the store
  // is changed while the start program runs.
  sink.onShow = [&](const Bytes& t) {
    // Setting menuStatus inside the show callback stands for what a type-1 item would leave; start
    // then sees 1, hides the window and the end program runs after "closing".
    if (t == "closing") app().menuStatus = 1;
  };
  start();
  EXPECT_EQ(messages(), (Texts{"closing", "ended"}));
  EXPECT_FALSE(form().isVisible());
}

TEST_F(GuiTest, MalformedNumberInAListShowsTheConversionMessageAndTheWindowGoesOn) {
  GameLists lists;
  // "zero" stands where a number is expected.
  lists.ninf = "run 0 zero 1 0 p1\n";
  lists.einf = "1 start\n0 end\n";
  writeGame(lists);
  writeProgram("start", "sm started");
  start();
  // Set-up is abandoned: no menu, and the start program does not run.
  EXPECT_EQ(messages(), Texts{"'zero' は整数ではありません"});
  EXPECT_TRUE(form().isVisible());
  EXPECT_EQ(form().RadioGroup1->count(), 0);
  click(form().Button1);
  // With no menu loaded, Execute reports a scan error instead of running an item.
  EXPECT_EQ(messages(), Texts{"menu next scan error"});
}

TEST_F(GuiTest, CloseButtonRunsTheEndProgramOnce) {
  GameLists lists;
  lists.einf = "0 start\n1 end\n";
  writeGame(lists);
  writeProgram("end", "sm ended");
  start();
  click(form().BitBtn1);
  EXPECT_FALSE(form().isVisible());
  // A second close after the window is hidden must not run the end program again; "ended" appears
  // once.
  form().close();
  EXPECT_EQ(messages(), Texts{"ended"});
}

TEST_F(GuiTest, WhileARunWorksTheWindowIsBusyAndIgnoresClicks) {
  writeGame();
  start();
  TForm1& f = form();
  bool checked = false;
  sink.onShow = [&](const Bytes&) {
    if (checked) return;
    checked = true;
    EXPECT_TRUE(f.busy().busy());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Both counts are shown with thousands separators in the status line.
    f.busy().advance(45277184, 67108864);
    EXPECT_TRUE(f.statusLine().isVisible());
    EXPECT_EQ(text(f.statusLine().text()), "実行中 45,277,184 / 67,108,864");
    click(f.Button1);  // would run p1 again inside this run
    click(f.RadioGroup1->button(1));
    // The close is deferred: the window is still visible inside the run and hides once it ends.
    f.close();  // waits for the run
    EXPECT_TRUE(f.isVisible());
  };
  click(f.Button1);
  EXPECT_EQ(messages(), Texts{"ran p1"});
  EXPECT_TRUE(checked);
  // Still 0, so the radio click during the run was ignored.
  EXPECT_EQ(app().selected, 0);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(f.statusLine().isVisible());
  EXPECT_FALSE(f.isVisible());  // the close asked for during the run
}

}  // namespace
}  // namespace kirimine::testing
