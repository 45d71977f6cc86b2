/*
 * Implements the concrete controls on Control: each create picks a system class and styles, and
 * the overrides turn notification codes into onClick and onSelect calls or set painting colours.
 * Label resizes its window to its text after every setText and place, and EditBox asks the input
 * method whether a conversion is pending.
 */
#include "app/win32/controls.h"

#include <imm.h>

namespace kirimine {

void PushButton::create(HWND parent, const std::wstring& text) {
  Control::create(parent, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, text);
}

void PushButton::onCommand(int code) {
  // Only clicks count, and an unset onClick is ignored.
  if (code == BN_CLICKED && onClick) onClick();
}

void EditBox::create(HWND parent, const std::wstring& text) {
  Control::create(parent, L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, text);
}

HBRUSH EditBox::colours(HDC dc) {
  if (textColour() != CLR_INVALID) SetTextColor(dc, textColour());
  // Edit boxes paint on the window colour instead of the base's button face.
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  return GetSysColorBrush(COLOR_WINDOW);
}

bool EditBox::composing() const {
  HIMC context = ImmGetContext(hwnd());
  if (context == nullptr) return false;
  // With a null buffer ImmGetCompositionStringW returns the byte size of the pending composition;
  // the context is released before the result is used.
  const LONG bytes = ImmGetCompositionStringW(context, GCS_COMPSTR, nullptr, 0);
  ImmReleaseContext(hwnd(), context);
  return bytes > 0;
}

// accessKey is read only here, so it must be set before create.
void Label::create(HWND parent, const std::wstring& text, DWORD extraStyle) {
  // Texts from game files are shown as they are: "&" is no access key.
  Control::create(parent, L"STATIC", SS_LEFT | (accessKey ? 0 : SS_NOPREFIX) | extraStyle, 0, text);
}

void Label::setText(const std::wstring& text) {
  Control::setText(text);
  fitText();
}

void Label::place(int dpi) {
  // Refitted after place because the font's size changes with the DPI.
  Control::place(dpi);
  fitText();
}

HBRUSH Label::colours(HDC dc) {
  HBRUSH brush = Control::colours(dc);
  // A transparent text background lets the brush show behind the glyphs.
  SetBkMode(dc, TRANSPARENT);
  return brush;
}

void Label::fitText() {
  // Labels with autoSize off, or not yet created, keep their window size.
  if (!autoSize || hwnd() == nullptr) return;
  std::wstring shown = text();
  HDC dc = GetDC(hwnd());
  // The DC of a static control does not carry its font, so the font for the last placed DPI is
  // selected to measure.
  HGDIOBJ before = SelectObject(dc, font().at(dpi_));
  SIZE extent{};
  GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &extent);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, before);
  ReleaseDC(hwnd(), dc);
  // Width is the text's extent and height one font line in device pixels; the position is kept.
  SetWindowPos(hwnd(), nullptr, 0, 0, extent.cx, metrics.tmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ListBox::create(HWND parent) {
  // LBS_NOTIFY makes the box send LBN_SELCHANGE to onCommand; LBS_NOINTEGRALHEIGHT keeps the
  // scaled height exact.
  Control::create(parent, L"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE,
                  L"");
}

void ListBox::setItems(const std::vector<std::wstring>& items) {
  SendMessageW(hwnd(), LB_RESETCONTENT, 0, 0);
  // Without LBS_SORT each line is appended, so indexes follow the order of items.
  for (const std::wstring& item : items) SendMessageW(hwnd(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

std::vector<std::wstring> ListBox::items() const {
  std::vector<std::wstring> out;
  int count = static_cast<int>(SendMessageW(hwnd(), LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // Sized from LB_GETTEXTLEN plus a terminator, then cut to the length LB_GETTEXT reports.
    std::wstring item(static_cast<std::size_t>(SendMessageW(hwnd(), LB_GETTEXTLEN, i, 0)) + 1, L'\0');
    item.resize(static_cast<std::size_t>(SendMessageW(hwnd(), LB_GETTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
    out.push_back(item);
  }
  return out;
}

int ListBox::itemIndex() const {
  LRESULT index = SendMessageW(hwnd(), LB_GETCURSEL, 0, 0);
  return index == LB_ERR ? -1 : static_cast<int>(index);
}

void ListBox::setItemIndex(int index) { SendMessageW(hwnd(), LB_SETCURSEL, index, 0); }

void ListBox::onCommand(int code) {
  if (code == LBN_SELCHANGE && onSelect) onSelect();
}

void TextArea::create(HWND parent) {
  Control::create(parent, L"EDIT",
                  ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | ES_AUTOVSCROLL | WS_HSCROLL | WS_VSCROLL | WS_TABSTOP,
                  WS_EX_CLIENTEDGE, L"");
  // A text set by the program is not held to the typing limit, but the
  // limit is lifted all the same: a view of many rows is long.
  SendMessageW(hwnd(), EM_SETLIMITTEXT, 0, 0);
}

void TextArea::setLines(const std::vector<std::wstring>& lines) {
  std::wstring text;
  // Every line, the last included, ends with CR LF, which a multi-line edit control needs for its
  // breaks; no lines give an empty text.
  for (const std::wstring& line : lines) text += line + L"\r\n";
  setText(text);
}

}  // namespace kirimine
