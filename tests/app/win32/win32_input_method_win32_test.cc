// Input method control on the real window: ids are window handles, contexts
// are the input method manager's.
#include <windows.h>
#include <imm.h>

#include "app/win32/win32_input_method.h"
#include "window_fixture.h"

namespace kirimine::testing {
namespace {

bool editorOpen(HWND window) {
  HIMC context = ImmGetContext(window);
  bool open = ImmGetOpenStatus(context);
  ImmReleaseContext(window, context);
  return open;
}

std::uintptr_t idOf(HWND window) { return reinterpret_cast<std::uintptr_t>(window); }

TEST_F(WindowTest, InputMethodOfTheFocusedWindowIsSwitchedOffAndOn) {
  writeGame();
  start();
  Win32InputMethod& ime = desktop->inputMethod();
  std::uintptr_t window = ime.focusedWindow();
  EXPECT_EQ(window, idOf(form().Edit1.hwnd()));
  std::uintptr_t context = ime.takeContext(window);
  ASSERT_NE(context, 0u);
  EXPECT_TRUE(ime.isOpen(context));  // the top menu's layout switched it on
  EXPECT_TRUE(ime.setOpen(context, false));
  EXPECT_FALSE(editorOpen(form().Edit1.hwnd()));
  EXPECT_FALSE(ime.isOpen(context));
  EXPECT_TRUE(ime.setOpen(context, true));
  EXPECT_TRUE(editorOpen(form().Edit1.hwnd()));
  EXPECT_TRUE(ime.releaseContext(window, context));
}

TEST_F(WindowTest, SlfrmModesActOnTheSavedWindowWithoutMessages) {
  writeGame();
  start();  // the top menu's layout put the focus into the input box
  SetFocus(form().Button1.hwnd());
  app().setImeMode(2);  // the saved window: the input box, not the button
  EXPECT_FALSE(editorOpen(form().Edit1.hwnd()));
  app().setImeMode(1);
  EXPECT_TRUE(editorOpen(form().Edit1.hwnd()));
  app().setImeMode(3);  // the focused window now: the button, saved from here on
  EXPECT_TRUE(editorOpen(form().Button1.hwnd()));
  app().setImeMode(0);
  EXPECT_FALSE(editorOpen(form().Button1.hwnd()));
  EXPECT_EQ(messages(), std::vector<std::string>{});
}

TEST_F(WindowTest, NoWindowHasNoContext) {
  Win32InputMethod ime;
  EXPECT_EQ(ime.takeContext(0), 0u);
  EXPECT_FALSE(ime.isOpen(0));
  EXPECT_FALSE(ime.releaseContext(0, 0));
}

}  // namespace
}  // namespace kirimine::testing
