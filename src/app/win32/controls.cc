#include "app/win32/controls.h"

namespace kirimine {

void PushButton::create(HWND parent, const std::wstring& text) {
  Control::create(parent, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, text);
}

void PushButton::onCommand(int code) {
  if (code == BN_CLICKED && onClick) onClick();
}

void EditBox::create(HWND parent, const std::wstring& text) {
  Control::create(parent, L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, text);
}

HBRUSH EditBox::colours(HDC dc) {
  if (textColour() != CLR_INVALID) SetTextColor(dc, textColour());
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  return GetSysColorBrush(COLOR_WINDOW);
}

void Label::create(HWND parent, const std::wstring& text, DWORD extraStyle) {
  // Texts from game files are shown as they are: "&" is no access key.
  Control::create(parent, L"STATIC", SS_LEFT | SS_NOPREFIX | extraStyle, 0, text);
}

void Label::setText(const std::wstring& text) {
  Control::setText(text);
  fitText();
}

void Label::place(int dpi) {
  Control::place(dpi);
  fitText();
}

HBRUSH Label::colours(HDC dc) {
  HBRUSH brush = Control::colours(dc);
  SetBkMode(dc, TRANSPARENT);
  return brush;
}

void Label::fitText() {
  if (!autoSize || hwnd() == nullptr) return;
  std::wstring shown = text();
  HDC dc = GetDC(hwnd());
  HGDIOBJ before = SelectObject(dc, font().at(dpi_));
  SIZE extent{};
  GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &extent);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, before);
  ReleaseDC(hwnd(), dc);
  SetWindowPos(hwnd(), nullptr, 0, 0, extent.cx, metrics.tmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace kirimine
