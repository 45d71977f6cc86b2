// The three hidden input windows: their design and the texts they leave in
// the store when they close.
#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/qt/gui_fixture.h"
#include "platform/cp932.h"

namespace kirimine::testing {
namespace {

// Turns a Qt text into std::string so it compares with the UTF-8 literals below.
std::string text(const QString& s) { return s.toStdString(); }

TEST_F(GuiTest, InputWindowsAreCreatedHiddenWithTheirDesign) {
  // Builds the forms without showing the main window, so each input window is seen as created.
  createDesktop();
  struct Design {
    QWidget* window;
    QRect geometry;
    std::vector<QLineEdit*> edits;
    std::vector<std::string> defaults;
    std::vector<QRect> editGeometry;
    QPushButton* close;
    QPoint closeAt;
  };
  TForm2& f2 = desktop->form2();
  TForm3& f3 = desktop->form3();
  TForm4& f4 = desktop->form4();
  // One row per window: its rectangle as x, y, width, height, its edits with their default texts
  // and rectangles, and where its close button sits.
  std::vector<Design> designs = {
      {&f2, {220, 134, 169, 136}, {f2.Edit1}, {"xx"}, {{40, 16, 73, 29}}, f2.BitBtn1, {40, 64}},
      {&f3, {200, 107, 248, 167}, {f3.Edit1, f3.Edit2, f3.Edit3}, {"3", "1", "6"},
       {{24, 16, 41, 29}, {24, 56, 41, 29}, {136, 56, 41, 29}}, f3.BitBtn1, {80, 104}},
      {&f4, {200, 107, 176, 137}, {f4.Edit1}, {"1000"}, {{48, 16, 73, 29}}, f4.BitBtn1, {48, 64}},
  };
  for (const Design& d : designs) {
    EXPECT_FALSE(d.window->isVisible());
    EXPECT_EQ(text(d.window->windowTitle()), "入力ウィンドウ");
    EXPECT_EQ(QRect(d.window->pos(), d.window->size()), d.geometry);
    EXPECT_EQ(d.window->font().pixelSize(), 12);
    for (std::size_t i = 0; i < d.edits.size(); ++i) {
      EXPECT_EQ(text(d.edits[i]->text()), d.defaults[i]);
      EXPECT_EQ(d.edits[i]->geometry(), d.editGeometry[i]);
      EXPECT_EQ(d.edits[i]->font().pixelSize(), 21);
      EXPECT_EQ(d.edits[i]->palette().color(QPalette::Text), QColor(0xFF, 0, 0));
    }
    EXPECT_EQ(text(d.close->text()), "閉じる(&C)");
    // Every close button has the same 75 by 25 size; only its corner differs between windows.
    EXPECT_EQ(d.close->geometry(), QRect(d.closeAt, QSize(75, 25)));
  }
  EXPECT_TRUE(f2.Edit1->font().bold());
  EXPECT_FALSE(f3.Edit1->font().bold());
  EXPECT_TRUE(f4.Edit1->font().bold());
  // Each tuple pairs a label of TForm3 with its caption and position; all three share the 21-pixel
  // blue font.
  for (auto [label, caption, at] : {std::tuple{f3.Label1, "歳", QPoint(72, 24)},
                                    std::tuple{f3.Label2, "番目～", QPoint(72, 64)},
                                    std::tuple{f3.Label3, "番目", QPoint(184, 64)}}) {
    EXPECT_EQ(text(label->text()), caption);
    EXPECT_EQ(label->pos(), at);
    EXPECT_EQ(label->font().pixelSize(), 21);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 0xFF));
  }
  // Nothing is copied before a window closes.
  EXPECT_EQ(app().dialogText1, "");
  EXPECT_EQ(app().dialogText2, "");
}

TEST_F(GuiTest, ClosingAnInputWindowCopiesItsTextsAsShiftJis) {
  createDesktop();
  TForm2& f2 = desktop->form2();
  f2.show();
  EXPECT_EQ(f2.focusWidget(), f2.Edit1);
  f2.Edit1->clear();
  // Japanese arrives through the input method as committed text.
  QInputMethodEvent typed;
  typed.setCommitString(QString::fromUtf8("織田"));
  QApplication::sendEvent(f2.Edit1, &typed);
  // The mouse click on the close button hides the window and copies Edit1 into dialogText1.
  QTest::mouseClick(f2.BitBtn1, Qt::LeftButton);
  EXPECT_FALSE(f2.isVisible());
  EXPECT_EQ(app().dialogText1, utf8ToCp932("織田"));

  TForm3& f3 = desktop->form3();
  f3.Edit1->setText(" 15 ");  // as typed: nothing trimmed or checked
  // TForm3 was never shown, yet closing it still copies its three edits; "1" and "6" are the
  // untouched defaults.
  f3.close();
  EXPECT_EQ(app().dialogText2, " 15 ");
  EXPECT_EQ(app().dialogText3, "1");
  EXPECT_EQ(app().dialogText4, "6");

  // TForm4 writes the same field; the last window closed wins.
  desktop->form4().close();
  // "1000" is TForm4's default, overwriting TForm3's " 15 ".
  EXPECT_EQ(app().dialogText2, "1000");
}

}  // namespace
}  // namespace kirimine::testing
