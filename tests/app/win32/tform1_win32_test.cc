// The main window over fixture game folders: its design, start-up and the
// handlers of its buttons and radio group, driven by window messages.
#include <windows.h>
#include <imm.h>

#include <climits>

#include "app/win32/message_loop.h"
#include "platform/cp932.h"
#include "window_fixture.h"

namespace kirimine::testing {
namespace {

using Texts = std::vector<std::string>;

// Turns the group's item captions into UTF-8 so they can be compared with literal strings.
std::vector<std::string> itemsOf(RadioGroup& group) {
  std::vector<std::string> out;
  for (const std::wstring& item : group.items()) out.push_back(utf8(item));
  return out;
}

LOGFONTW fontOf(HWND control) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font;
}

// The text colour the parent gives a control for painting.
COLORREF paintedTextColour(HWND control, UINT colourMessage) {
  // A memory DC compatible with the screen is enough, since it only gives the parent's handler
  // somewhere to set the colour.
  HDC dc = CreateCompatibleDC(nullptr);
  SendMessageW(GetParent(control), colourMessage, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
  COLORREF colour = GetTextColor(dc);
  DeleteDC(dc);
  return colour;
}

// Characters the control's font has no glyph for.
int missingGlyphs(HWND control, const std::wstring& text) {
  HDC dc = GetDC(control);
  HGDIOBJ before = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  std::vector<WORD> glyphs(text.size());
  // With GGI_MARK_NONEXISTING_GLYPHS, every character the selected font cannot draw comes back as
  // 0xFFFF, which is what the count below tallies. The previous font is selected back before the
  // DC is released.
  GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(dc, before);
  ReleaseDC(control, dc);
  return static_cast<int>(std::count(glyphs.begin(), glyphs.end(), 0xFFFF));
}

// Tells whether the window's input method is turned on; the context is released after the query.
bool editorOpen(HWND window) {
  HIMC context = ImmGetContext(window);
  bool open = ImmGetOpenStatus(context);
  ImmReleaseContext(window, context);
  return open;
}

// Keeps only width and height, zeroing left and top, so sizes compare without regard to where the
// window was placed.
Box sizeOf(HWND window) {
  Box b = placeOf(window);
  return Box{0, 0, b.width, b.height};
}

TEST_F(WindowTest, MainWindowHasItsDesignCaptionPlaceTextsAndFonts) {
  writeGame();
  createDesktop();
  TForm1& f = form();
  EXPECT_EQ(utf8(textOf(f.hwnd())), "霧峰記　データ変更プログラム　ｖｅｒ．１．３");
  EXPECT_EQ(placeOf(f.hwnd()), (Box{200, 111, 339, 288}));
  struct Control {
    HWND window;
    Box place;
    const char* text;
  };
  // Each control's expected place, text and visible style. The text also labels a failing check.
  for (const Control& c : std::vector<Control>{{f.Button1.hwnd(), {32, 16, 75, 25}, "実行"},
                                               {f.RadioGroup1.hwnd(), {32, 56, 265, 137}, ""},
                                               {f.Button2.hwnd(), {128, 16, 75, 25}, "戻る"},
                                               {f.Edit1.hwnd(), {32, 216, 60, 29}, "Edit1"},
                                               {f.BitBtn1.hwnd(), {224, 16, 75, 25}, "閉じる(&C)"}}) {
    EXPECT_EQ(placeOf(c.window), c.place) << c.text;
    EXPECT_EQ(utf8(textOf(c.window)), c.text);
    EXPECT_TRUE(GetWindowLongPtrW(c.window, GWL_STYLE) & WS_VISIBLE) << c.text;
  }
  Box label = placeOf(f.Label1.hwnd());
  EXPECT_EQ(label.left, 112);
  EXPECT_EQ(label.top, 224);
  EXPECT_EQ(utf8(textOf(f.Label1.hwnd())), "Label1");
  EXPECT_EQ(utf8(f.RadioGroup1.title()), "メニュー");

  // The three buttons use a 12-pixel ＭＳ Ｐゴシック in the Shift-JIS character set.
  for (HWND w : {f.Button1.hwnd(), f.Button2.hwnd(), f.BitBtn1.hwnd()}) {
    LOGFONTW font = fontOf(w);
    EXPECT_EQ(font.lfHeight, -12);
    EXPECT_EQ(utf8(font.lfFaceName), "ＭＳ Ｐゴシック");
    EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);
  }
  for (HWND w : {f.Edit1.hwnd(), f.Label1.hwnd()}) {
    EXPECT_EQ(fontOf(w).lfHeight, -21);
    EXPECT_EQ(fontOf(w).lfWeight, FW_BOLD);
  }
  // The input box and the label both paint their text dark green, RGB 0,0x80,0.
  EXPECT_EQ(paintedTextColour(f.Edit1.hwnd(), WM_CTLCOLOREDIT), RGB(0, 0x80, 0));
  EXPECT_EQ(paintedTextColour(f.Label1.hwnd(), WM_CTLCOLORSTATIC), RGB(0, 0x80, 0));
  // A Japanese font is there: the texts do not render as empty boxes.
  EXPECT_EQ(missingGlyphs(f.Button1.hwnd(), L"霧峰記実行戻る閉じるメニュー"), 0);
  // createDesktop builds the window without showing it.
  EXPECT_FALSE(f.isVisible());
}

TEST_F(WindowTest, StartUpShowsTheTopMenuWithItsLayoutAndTabOrder) {
  writeGame();
  start();
  TForm1& f = form();
  EXPECT_EQ(messages(), Texts{});
  EXPECT_EQ(utf8(f.RadioGroup1.title()), "Top");
  EXPECT_EQ(itemsOf(f.RadioGroup1), (Texts{"run", "sub", "building"}));
  EXPECT_EQ(f.RadioGroup1.itemIndex(), 0);
  EXPECT_EQ(sizeOf(f.hwnd()), (Box{0, 0, 400, 300}));
  EXPECT_EQ(placeOf(f.RadioGroup1.hwnd()).height, 71);  // rows 3: 3 x 17 + 20
  EXPECT_EQ(GetFocus(), f.Edit1.hwnd());
  // At start-up the input box takes the focus with its input method already turned on.
  EXPECT_TRUE(editorOpen(f.Edit1.hwnd()));
  EXPECT_TRUE(f.isVisible());
  // Execute, the group (at its checked button), back, the input box, close.
  std::vector<HWND> order{f.Button1.hwnd(), f.RadioGroup1.button(0), f.Button2.hwnd(), f.Edit1.hwnd(),
                          f.BitBtn1.hwnd(), f.Button1.hwnd()};
  // Checks each Tab step in pairs. The list ends with Button1 again, so the wrap from close back
  // to execute is checked too.
  for (std::size_t i = 0; i + 1 < order.size(); ++i)
    EXPECT_EQ(GetNextDlgTabItem(f.hwnd(), order[i], FALSE), order[i + 1]) << i;
  f.setItemIndex(2);
  // The group's tab stop follows its checked button: after item 2 is chosen, Tab from execute
  // lands on button 2.
  EXPECT_EQ(GetNextDlgTabItem(f.hwnd(), f.Button1.hwnd(), FALSE), f.RadioGroup1.button(2));
}

// Menu texts in the lists are decoded into the group's title and captions. Two items make the
// group 2 × 17 + 20 = 54 high.
TEST_F(WindowTest, ItemsAreTheLinesOfTheMenuTextInShiftJis) {
  GameLists lists;
  lists.cinf = "0 0 トップ\n";
  lists.ninf = "挨拶 0 0 1 0 p1\n地図の変更（工事中） 0 1 9 0 x\n";
  lists.sinf = "0 0 288 339 2 0\n";
  writeGame(lists);
  start();
  EXPECT_EQ(utf8(form().RadioGroup1.title()), "トップ");
  EXPECT_EQ(itemsOf(form().RadioGroup1), (Texts{"挨拶", "地図の変更（工事中）"}));
  EXPECT_EQ(utf8(textOf(form().RadioGroup1.button(1))), "地図の変更（工事中）");
  EXPECT_EQ(placeOf(form().RadioGroup1.hwnd()).height, 2 * 17 + 20);
}

// setWindowSize clamps a size beyond the monitor's work area to that area, and a negative size to
// the system's least tracking size.
TEST_F(WindowTest, LayoutSizesStayInsideTheWorkAreaAndAboveTheLeast) {
  writeGame();
  start();
  TForm1& f = form();
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(f.hwnd(), MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  f.setWindowSize(1000000, 1000000);
  EXPECT_EQ(sizeOf(f.hwnd()), (Box{0, 0, work.right - work.left, work.bottom - work.top}));
  f.setWindowSize(-5, -7);
  EXPECT_EQ(sizeOf(f.hwnd()), (Box{0, 0, GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)}));
  // Group heights are clamped as well: -31 becomes 0 and INT_MAX becomes 32767.
  f.setGroupHeight(-31);  // rows -3
  EXPECT_EQ(placeOf(f.RadioGroup1.hwnd()).height, 0);
  f.setGroupHeight(INT_MAX);
  EXPECT_EQ(placeOf(f.RadioGroup1.hwnd()).height, 32767);
}

// The top menu's layout asks for scroll bars and its controls reach past the window, so both bars
// show. Scrolling to the bottom moves Button1 up in client coordinates.
TEST_F(WindowTest, ScrollBarsAppearWhenTheLayoutAsksAndTheControlsReachPastTheWindow) {
  GameLists lists;
  lists.sinf = "0 1 150 200 3 1\n1 0 150 200 5 0\n";
  writeGame(lists);
  start();
  TForm1& f = form();
  auto bars = [&] { return GetWindowLongPtrW(f.hwnd(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL); };
  EXPECT_EQ(bars(), WS_HSCROLL | WS_VSCROLL);
  int top = placeOf(f.Button1.hwnd()).top;
  SendMessageW(f.hwnd(), WM_VSCROLL, SB_BOTTOM, 0);
  RECT onScreen{};
  GetWindowRect(f.Button1.hwnd(), &onScreen);
  POINT inFrame{onScreen.left, onScreen.top};
  ScreenToClient(f.hwnd(), &inFrame);
  EXPECT_LT(inFrame.y, top);  // the controls moved up
  f.setItemIndex(1);
  click(f.RadioGroup1.button(1));
  // Entering the sub-menu applies its own layout, which asks for no bars, and Button1 returns to
  // its design top of 16.
  click(f.Button1.hwnd());  // the sub-menu's layout: no scroll bars
  EXPECT_EQ(utf8(f.RadioGroup1.title()), "Sub");
  EXPECT_EQ(bars(), 0);
  GetWindowRect(f.Button1.hwnd(), &onScreen);
  inFrame = {onScreen.left, onScreen.top};
  ScreenToClient(f.hwnd(), &inFrame);
  EXPECT_EQ(inFrame.y, 16);
}

// Execute stores the input box's text in menuInputText as Shift-JIS, runs the selected item and
// sets Label1 to menuResultText. A width above 63 shows the label grew to fit the new text.
TEST_F(WindowTest, ExecuteHandsTheInputToTheStoreRunsTheSelectionAndRewritesTheLabel) {
  writeGame();
  start();
  TForm1& f = form();
  SetWindowTextW(f.Edit1.hwnd(), L"");
  type(f.Edit1.hwnd(), L"４２番");
  app().menuResultText = utf8ToCp932("前の結果");
  click(f.Button1.hwnd());
  EXPECT_EQ(messages(), Texts{"ran p1"});
  EXPECT_EQ(app().menuInputText, utf8ToCp932("４２番"));
  EXPECT_EQ(utf8(textOf(f.Label1.hwnd())), "前の結果");
  EXPECT_GT(placeOf(f.Label1.hwnd()).width, 63);  // the label sized itself to the longer text

  SetWindowTextW(f.Edit1.hwnd(), L"");
  app().menuResultText = "again";
  click(f.RadioGroup1.button(1));
  EXPECT_EQ(app().selected, 1);
  // An item that only opens a sub-menu passes on no input, so menuInputText stays empty, yet
  // Label1 is still rewritten.
  click(f.Button1.hwnd());  // only enters the sub-menu
  EXPECT_EQ(app().menuInputText, "");
  EXPECT_EQ(utf8(textOf(f.Label1.hwnd())), "again");
  EXPECT_EQ(utf8(f.RadioGroup1.title()), "Sub");
}

// A message box is owned by the main window, which is disabled while the box is open and enabled
// again once it closes.
TEST_F(WindowTest, MessagesAreModalBoxesOverTheMainWindow) {
  writeGame();
  start(true);
  std::vector<HWND> owners;
  ModalCloser closer([&](HWND box) {
    owners.push_back(GetWindow(box, GW_OWNER));
    // The main window takes no clicks while the box is open.
    EXPECT_FALSE(IsWindowEnabled(form().hwnd()));
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  click(form().RadioGroup1.button(2));
  click(form().Button1.hwnd());
  EXPECT_EQ(owners, std::vector<HWND>{form().hwnd()});
  EXPECT_TRUE(IsWindowEnabled(form().hwnd()));
}

// ModalCloser with no callback records each box's text and closes it, so the "under construction"
// box shown for item 2 can be compared afterwards.
TEST_F(WindowTest, ClickedItemIsWhatExecuteActsOn) {
  writeGame();
  start(true);
  ModalCloser closer;
  click(form().RadioGroup1.button(2));
  click(form().Button1.hwnd());
  EXPECT_EQ(closer.messageTexts, Texts{"*** 工事中です ***"});
  EXPECT_TRUE(form().isVisible());
}

// Entering the sub-menu from item 1 shows five rows, giving a group 5 × 17 + 20 = 105 high in a
// 250 × 200 window.
TEST_F(WindowTest, BackRestoresTheParentsRememberedSelection) {
  writeGame();
  start();
  TForm1& f = form();
  click(f.RadioGroup1.button(1));
  click(f.Button1.hwnd());
  EXPECT_EQ(utf8(f.RadioGroup1.title()), "Sub");
  EXPECT_EQ(itemsOf(f.RadioGroup1), (Texts{"s0", "s1", "s2"}));
  EXPECT_EQ(f.RadioGroup1.itemIndex(), 2);  // the sub-menu's initial selection
  EXPECT_EQ(placeOf(f.RadioGroup1.hwnd()).height, 5 * 17 + 20);
  EXPECT_EQ(sizeOf(f.hwnd()), (Box{0, 0, 250, 200}));
  click(f.RadioGroup1.button(0));
  // Going back restores the top menu with item 1 checked, as it was when left, even though item 0
  // was clicked in the sub-menu.
  click(f.Button2.hwnd());
  EXPECT_EQ(utf8(f.RadioGroup1.title()), "Top");
  EXPECT_EQ(f.RadioGroup1.itemIndex(), 1);
  EXPECT_EQ(app().selected, 1);
  click(f.Button1.hwnd());  // acts on the parent's selection: the sub-menu again
  EXPECT_EQ(utf8(f.RadioGroup1.title()), "Sub");
  EXPECT_EQ(messages(), Texts{});
}

// The start program shows its ngfmes text, and because it sets no closing status the window stays
// visible.
TEST_F(WindowTest, StartProgramIsRunAfterSetUpAndItsOwnResultKeepsTheWindowOpen) {
  GameLists lists;
  lists.einf = "1 start\n0 end\n";
  writeGame(lists);
  writeProgram("start", "ngfmes 0 01 旗がありません");
  start();
  EXPECT_EQ(messages(), Texts{"旗がありません"});
  EXPECT_TRUE(form().isVisible());
}

// Setting menuStatus to 1 while the start program runs makes start-up close the window. The end
// program then runs after the start program, and onClosed fires once.
TEST_F(WindowTest, StartAboveZeroClosesTheWindowAndRunsTheEndProgram) {
  GameLists lists;
  lists.einf = "1 start\n1 end\n";
  writeGame(lists);
  writeProgram("start", "sm closing");
  writeProgram("end", "sm ended");
  // Only a type-1 item sets the status that start returns; here the store
  // is changed while the start program runs.
  sink.onShow = [&](const Bytes& t) {
    if (t == "closing") app().menuStatus = 1;
  };
  int closed = 0;
  createDesktop();
  form().onClosed = [&] { ++closed; };
  form().show();
  // show() alone does not finish start-up, so messages are dispatched until startedUp() reports it
  // has finished.
  ASSERT_TRUE(dispatchUntil([&] { return form().startedUp(); }));
  EXPECT_EQ(messages(), (Texts{"closing", "ended"}));
  EXPECT_FALSE(form().isVisible());
  EXPECT_EQ(closed, 1);
}

// The word "zero" in a number column cannot be converted, so its message is shown. A later
// execute, with no menu, shows the next-scan error message.
TEST_F(WindowTest, MalformedNumberInAListShowsTheConversionMessageAndTheWindowGoesOn) {
  GameLists lists;
  lists.ninf = "run 0 zero 1 0 p1\n";
  lists.einf = "1 start\n0 end\n";
  writeGame(lists);
  writeProgram("start", "sm started");
  start();
  // Set-up is abandoned: no menu, and the start program does not run.
  EXPECT_EQ(messages(), Texts{"'zero' は整数ではありません"});
  EXPECT_TRUE(form().isVisible());
  EXPECT_EQ(form().RadioGroup1.count(), 0);
  click(form().Button1.hwnd());
  EXPECT_EQ(messages(), Texts{"menu next scan error"});
}

// After the close button has closed the window, a second close() does not run the end program
// again.
TEST_F(WindowTest, CloseButtonRunsTheEndProgramOnce) {
  GameLists lists;
  lists.einf = "0 start\n1 end\n";
  writeGame(lists);
  writeProgram("end", "sm ended");
  start();
  click(form().BitBtn1.hwnd());
  EXPECT_FALSE(form().isVisible());
  form().close();
  EXPECT_EQ(messages(), Texts{"ended"});
}

// Bit 29 of lParam is the context bit that marks Alt as held, so this WM_SYSCHAR reads as Alt+C.
TEST_F(WindowTest, AltCIsTheCloseButtonsAccessKey) {
  writeGame();
  start();
  // As the keyboard sends it to the focused input box.
  PostMessageW(form().Edit1.hwnd(), WM_SYSCHAR, L'c', 1 << 29);
  EXPECT_TRUE(dispatchUntil([&] { return !form().isVisible(); }, form().hwnd()));
}

TEST_F(WindowTest, WhileARunWorksTheWindowIsBusyAndIgnoresClicks) {
  writeGame();
  start();
  TForm1& f = form();
  bool checked = false;
  sink.onShow = [&](const Bytes&) {
    if (checked) return;
    checked = true;
    EXPECT_TRUE(f.busy().busy());
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));
    // advance(done, total) shows progress in the status line with thousands separators, so
    // 45277184 of 67108864 reads "45,277,184 / 67,108,864".
    f.busy().advance(45277184, 67108864);
    EXPECT_TRUE(IsWindowVisible(f.statusLine().hwnd()));
    EXPECT_EQ(utf8(textOf(f.statusLine().hwnd())), "実行中 45,277,184 / 67,108,864");
    click(f.Button1.hwnd());  // would run p1 again inside this run
    // A click the user makes now waits in the queue.
    PostMessageW(f.RadioGroup1.button(1), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    PostMessageW(f.RadioGroup1.button(1), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    // A close asked for during a run leaves the window visible here; the window is gone only after
    // the run ends, as checked at the bottom.
    f.close();  // waits for the run
    EXPECT_TRUE(f.isVisible());
  };
  click(f.Button1.hwnd());
  dispatchWaitingMessages(f.hwnd());  // what is still queued is delivered now
  EXPECT_EQ(messages(), Texts{"ran p1"});
  EXPECT_TRUE(checked);
  // The click on item 1 that was queued during the run changes neither the store's selection nor
  // the group's.
  EXPECT_EQ(app().selected, 0);
  EXPECT_EQ(f.RadioGroup1.itemIndex(), 0);
  EXPECT_NE(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));
  EXPECT_FALSE(IsWindowVisible(f.statusLine().hwnd()));
  EXPECT_FALSE(f.isVisible());  // the close asked for during the run
}

// 192 DPI is twice 96, so every design value doubles. The suggested rectangle becomes the window's
// place, Button1 goes from 32,16,75,25 to 64,32,150,50, and the -12 and -21 fonts become -24 and
// -42.
TEST_F(WindowTest, AnotherDpiScalesTheDesignSizesAndFonts) {
  writeGame();
  start();
  TForm1& f = form();
  RECT suggested{200, 111, 200 + 678, 111 + 576};
  SendMessageW(f.hwnd(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(placeOf(f.hwnd()), (Box{200, 111, 678, 576}));
  EXPECT_EQ(placeOf(f.Button1.hwnd()), (Box{64, 32, 150, 50}));
  EXPECT_EQ(placeOf(f.Edit1.hwnd()), (Box{64, 432, 120, 58}));
  EXPECT_EQ(placeOf(f.RadioGroup1.hwnd()).height, 2 * 71);
  EXPECT_EQ(fontOf(f.Button1.hwnd()).lfHeight, -24);
  EXPECT_EQ(fontOf(f.Edit1.hwnd()).lfHeight, -42);
  EXPECT_EQ(fontOf(f.RadioGroup1.button(0)).lfHeight, -24);
  // setGroupHeight takes an unscaled height and scales it, so 71 gives 142 at this DPI.
  f.setGroupHeight(3 * 17 + 20);
  EXPECT_EQ(placeOf(f.RadioGroup1.hwnd()).height, 142);
}

}  // namespace
}  // namespace kirimine::testing
