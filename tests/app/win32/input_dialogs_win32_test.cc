// The three hidden input windows: their design and the texts they leave in
// the store when they close.
#include "platform/cp932.h"
#include "window_fixture.h"

namespace kirimine::testing {
namespace {

// Returns the text colour the parent paints a control with. It sends the parent the WM_CTLCOLOR*
// message with a scratch memory DC, lets the parent's handler set that DC's text colour, and reads
// the colour back before deleting the DC.
COLORREF paintedTextColour(HWND control, UINT colourMessage) {
  HDC dc = CreateCompatibleDC(nullptr);
  SendMessageW(GetParent(control), colourMessage, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
  COLORREF colour = GetTextColor(dc);
  DeleteDC(dc);
  return colour;
}

// Reads the LOGFONTW of the font the control reports through WM_GETFONT. If the handle is null or
// the lookup fails, the zero-initialised struct is returned as it was.
LOGFONTW fontOf(HWND control) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font;
}

// Each form is checked against one row of the table: window place, each edit box with its default
// text and place, and the close button's place.
TEST_F(WindowTest, InputWindowsAreCreatedHiddenWithTheirDesign) {
  createDesktop();
  struct Design {
    HWND window;
    Box place;
    std::vector<EditBox*> edits;
    std::vector<std::string> defaults;
    std::vector<Box> editPlaces;
    PushButton* close;
    Box closePlace;
  };
  TForm2& f2 = desktop->form2();
  TForm3& f3 = desktop->form3();
  TForm4& f4 = desktop->form4();
  // Each Box reads left, top, width, height. For example, TForm2 sits at 220,134 and is 169 wide
  // by 136 high.
  std::vector<Design> designs = {
      {f2.hwnd(), {220, 134, 169, 136}, {&f2.Edit1}, {"xx"}, {{40, 16, 73, 29}}, &f2.BitBtn1, {40, 64, 75, 25}},
      {f3.hwnd(), {200, 107, 248, 167}, {&f3.Edit1, &f3.Edit2, &f3.Edit3}, {"3", "1", "6"},
       {{24, 16, 41, 29}, {24, 56, 41, 29}, {136, 56, 41, 29}}, &f3.BitBtn1, {80, 104, 75, 25}},
      {f4.hwnd(), {200, 107, 176, 137}, {&f4.Edit1}, {"1000"}, {{48, 16, 73, 29}}, &f4.BitBtn1, {48, 64, 75, 25}},
  };
  for (const Design& d : designs) {
    EXPECT_FALSE(IsWindowVisible(d.window));
    EXPECT_EQ(utf8(textOf(d.window)), "入力ウィンドウ");
    EXPECT_EQ(placeOf(d.window), d.place);
    for (std::size_t i = 0; i < d.edits.size(); ++i) {
      HWND edit = d.edits[i]->hwnd();
      EXPECT_EQ(utf8(textOf(edit)), d.defaults[i]);
      EXPECT_EQ(placeOf(edit), d.editPlaces[i]);
      // An lfHeight of -21 selects a character height of 21 pixels, since a negative value means
      // character height rather than cell height. Every edit box in all three forms uses it and
      // paints its text red.
      EXPECT_EQ(fontOf(edit).lfHeight, -21);
      EXPECT_EQ(paintedTextColour(edit, WM_CTLCOLOREDIT), RGB(0xFF, 0, 0));
    }
    EXPECT_EQ(utf8(textOf(d.close->hwnd())), "閉じる(&C)");
    EXPECT_EQ(placeOf(d.close->hwnd()), d.closePlace);
    EXPECT_EQ(fontOf(d.close->hwnd()).lfHeight, -12);
  }
  // The only font difference between the forms is weight: TForm3's box is normal, while TForm2's
  // and TForm4's are bold.
  EXPECT_EQ(fontOf(f2.Edit1.hwnd()).lfWeight, FW_BOLD);
  EXPECT_EQ(fontOf(f3.Edit1.hwnd()).lfWeight, FW_NORMAL);
  EXPECT_EQ(fontOf(f4.Edit1.hwnd()).lfWeight, FW_BOLD);
  // The three labels belong to TForm3 alone. Each has its caption, its left and top, the same
  // 21-pixel font and blue painted text.
  for (auto [label, caption, left, top] : {std::tuple{&f3.Label1, "歳", 72, 24},
                                           std::tuple{&f3.Label2, "番目～", 72, 64},
                                           std::tuple{&f3.Label3, "番目", 184, 64}}) {
    EXPECT_EQ(utf8(textOf(label->hwnd())), caption);
    EXPECT_EQ(placeOf(label->hwnd()).left, left);
    EXPECT_EQ(placeOf(label->hwnd()).top, top);
    EXPECT_EQ(fontOf(label->hwnd()).lfHeight, -21);
    EXPECT_EQ(paintedTextColour(label->hwnd(), WM_CTLCOLORSTATIC), RGB(0, 0, 0xFF));
  }
  // Nothing is copied before a window closes.
  EXPECT_EQ(app().dialogText1, "");
  EXPECT_EQ(app().dialogText2, "");
}

TEST_F(WindowTest, ClosingAnInputWindowCopiesItsTextsAsShiftJis) {
  createDesktop();
  TForm2& f2 = desktop->form2();
  // Showing the form puts the focus in its edit box, which is where the typed characters land.
  f2.show();
  EXPECT_EQ(GetFocus(), f2.Edit1.hwnd());
  SetWindowTextW(f2.Edit1.hwnd(), L"");
  type(f2.Edit1.hwnd(), L"織田");
  // Pressing BitBtn1 hides the form and copies Edit1's text into dialogText1 as code page 932
  // bytes.
  click(f2.BitBtn1.hwnd());
  EXPECT_FALSE(IsWindowVisible(f2.hwnd()));
  EXPECT_EQ(app().dialogText1, utf8ToCp932("織田"));

  TForm3& f3 = desktop->form3();
  SetWindowTextW(f3.Edit1.hwnd(), L" 15 ");  // as typed: nothing trimmed or checked
  // Closing TForm3 copies its three boxes, in order, to dialogText2, dialogText3 and dialogText4.
  // Only Edit1 was changed, so the other two keep their defaults "1" and "6".
  f3.close();
  EXPECT_EQ(app().dialogText2, " 15 ");
  EXPECT_EQ(app().dialogText3, "1");
  EXPECT_EQ(app().dialogText4, "6");

  // TForm4 writes the same field; the last window closed wins. The window's
  // own close (its title bar) copies too.
  SendMessageW(desktop->form4().hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(app().dialogText2, "1000");
}

}  // namespace
}  // namespace kirimine::testing
