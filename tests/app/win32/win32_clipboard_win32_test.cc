// Text put on the Windows clipboard is read back by another program as
// Unicode text, its lines ending in CR LF.
#include "app/win32/win32_clipboard.h"

#include <gtest/gtest.h>

#include "platform/cp932.h"
#include "window_fixture.h"

namespace kirimine::testing {
namespace {

TEST(Win32ClipboardTest, ShiftJisLinesArePastedAsUnicodeWithCrLf) {
  HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(owner, nullptr);
  Win32Clipboard clipboard(owner);
  EXPECT_TRUE(clipboard.putText(utf8ToCp932("prc 霧峰.EXE\nmfile 兵数\n")));
  EXPECT_EQ(clipboardText(), L"prc 霧峰.EXE\r\nmfile 兵数\r\n");
  DestroyWindow(owner);
}

}  // namespace
}  // namespace kirimine::testing
