/*
 * Wraps the system list view in report form. create() registers the common control class once and
 * inserts the heads at DPI-scaled widths; place() rescales those widths when the DPI changes.
 * setRows brings the shown rows to a new set by count and then cell by cell, reading each cell
 * back through cell() before writing it. rows() reads all cells back the same way. Keys reach
 * onKey only when the parent passes WM_NOTIFY to routeNotify.
 */
#include "app/win32/list_view.h"

#include <commctrl.h>

#include <algorithm>

namespace kirimine {

void ListView::create(HWND parent, const std::vector<ListColumn>& columns) {
  // The static initialiser runs once per process, so the class registration is not repeated for
  // each list created.
  static const bool registered = [] {
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_LISTVIEW_CLASSES};
    return InitCommonControlsEx(&classes) != FALSE;
  }();
  (void)registered;
  columns_ = columns;
  Control::create(parent, WC_LISTVIEWW, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP,
                  WS_EX_CLIENTEDGE, L"");
  // Full-row selection lets a click on any column choose the row, not only a click on the first
  // column.
  SendMessageW(hwnd(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = columns_[i].head.data();
    column.cx = scaled(columns_[i].designWidth, dpi_);
    SendMessageW(hwnd(), LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
}

void ListView::setRows(const std::vector<Row>& rows) {
  const int wanted = static_cast<int>(rows.size());
  // Surplus rows are deleted from the end so the earlier indexes, and a chosen row among them,
  // stay put; going from 5 rows to 3 deletes row 4, then row 3.
  for (int n = static_cast<int>(SendMessageW(hwnd(), LVM_GETITEMCOUNT, 0, 0)); n > wanted; --n)
    SendMessageW(hwnd(), LVM_DELETEITEM, n - 1, 0);
  for (int n = static_cast<int>(SendMessageW(hwnd(), LVM_GETITEMCOUNT, 0, 0)); n < wanted; ++n) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = n;
    item.pszText = const_cast<wchar_t*>(L"");
    // Each new row goes in empty at index n, the end; its texts are filled by the cell loop below.
    SendMessageW(hwnd(), LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  for (int r = 0; r < wanted; ++r)
    for (std::size_t c = 0; c < std::min(rows[r].size(), columns_.size()); ++c)
      if (cell(r, static_cast<int>(c)) != rows[r][c]) setCell(r, static_cast<int>(c), rows[r][c]);
}

std::vector<ListView::Row> ListView::rows() const {
  std::vector<Row> out(static_cast<std::size_t>(SendMessageW(hwnd(), LVM_GETITEMCOUNT, 0, 0)));
  for (std::size_t r = 0; r < out.size(); ++r)
    for (std::size_t c = 0; c < columns_.size(); ++c) out[r].push_back(cell(static_cast<int>(r), static_cast<int>(c)));
  return out;
}

int ListView::itemIndex() const {
  return static_cast<int>(SendMessageW(hwnd(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void ListView::setItemIndex(int index) {
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = 0;
  // Index -1 applies the state to every row, so this first clears selection and focus from all of
  // them before one row is chosen.
  SendMessageW(hwnd(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
  if (index < 0) return;
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(hwnd(), LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&state));
  SendMessageW(hwnd(), LVM_ENSUREVISIBLE, index, FALSE);
}

void ListView::place(int dpi) {
  Control::place(dpi);
  for (std::size_t i = 0; i < columns_.size(); ++i)
    SendMessageW(hwnd(), LVM_SETCOLUMNWIDTH, i, scaled(columns_[i].designWidth, dpi));
}

bool ListView::routeNotify(LPARAM lParam) {
  const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
  // Control::of maps the sending window back to its Control; when that is no ListView the
  // notification is left to the caller.
  auto* list = dynamic_cast<ListView*>(Control::of(header->hwndFrom));
  if (list == nullptr) return false;
  if (header->code == LVN_KEYDOWN && list->onKey) list->onKey(reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey);
  return true;
}

std::wstring ListView::cell(int row, int column) const {
  // A cell longer than the buffer comes back cut to 1023 characters, which setRows then sees as
  // differing and writes again.
  wchar_t text[1024] = {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = 1024;
  SendMessageW(hwnd(), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
  return text;
}

void ListView::setCell(int row, int column, const std::wstring& text) {
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(hwnd(), LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
}

}  // namespace kirimine
