// Input method control on the real window: ids are widgets, the editor is
// open for a widget that takes input method text.
#include <QLineEdit>
#include <QPushButton>

#include "app/qt/gui_fixture.h"

namespace kirimine::testing {
namespace {

TEST_F(GuiTest, InputMethodOfTheFocusedWidgetIsSwitchedOffAndOn) {
  writeGame();
  start();
  QtInputMethod& ime = desktop->inputMethod();
  std::uintptr_t window = ime.focusedWindow();
  EXPECT_EQ(window, reinterpret_cast<std::uintptr_t>(form().Edit1));
  std::uintptr_t context = ime.takeContext(window);
  EXPECT_EQ(context, window);
  EXPECT_TRUE(ime.isOpen(context));
  EXPECT_TRUE(ime.setOpen(context, false));
  EXPECT_FALSE(form().Edit1->testAttribute(Qt::WA_InputMethodEnabled));
  EXPECT_FALSE(ime.isOpen(context));
  EXPECT_TRUE(ime.setOpen(context, true));
  EXPECT_TRUE(form().Edit1->testAttribute(Qt::WA_InputMethodEnabled));
  EXPECT_TRUE(ime.releaseContext(window, context));
}

TEST_F(GuiTest, SlfrmModesActOnTheSavedWindowWithoutMessages) {
  writeGame();
  start();  // the top menu's layout put the focus into the input box
  form().Button1->setFocus();
  app().setImeMode(2);  // the saved window: the input box, not the button
  EXPECT_FALSE(form().Edit1->testAttribute(Qt::WA_InputMethodEnabled));
  app().setImeMode(1);
  EXPECT_TRUE(form().Edit1->testAttribute(Qt::WA_InputMethodEnabled));
  EXPECT_EQ(messages(), std::vector<std::string>{});
}

TEST_F(GuiTest, IdsThatAreNoWidgetOfTheProgramHaveNoContext) {
  createDesktop();
  QtInputMethod& ime = desktop->inputMethod();
  EXPECT_EQ(ime.takeContext(0), 0u);
  EXPECT_EQ(ime.takeContext(12345), 0u);
  EXPECT_FALSE(ime.setOpen(0, true));
  EXPECT_FALSE(ime.releaseContext(0, 0));
  std::uintptr_t gone;
  {
    QLineEdit edit;
    gone = ime.idOf(&edit);
    EXPECT_EQ(ime.takeContext(gone), gone);
  }
  EXPECT_EQ(ime.takeContext(gone), 0u);
}

}  // namespace
}  // namespace kirimine::testing
