// A list of rows under column heads (the system's list view in its report
// form), one row of which may be chosen. Its rows are set afresh as often as
// their values change, without losing the chosen row or the scroll place.
// Making one: construct it with its design rectangle, create() it with its
// heads and their design widths; the parent hands it WM_NOTIFY (routeNotify).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/win32/control.h"

namespace kirimine {

struct ListColumn {
  std::wstring head;
  int designWidth = 0;
};

class ListView : public Control {
 public:
  using Row = std::vector<std::wstring>;
  using Control::Control;

  void create(HWND parent, const std::vector<ListColumn>& columns);
  // Rows past the new count go and new ones come at the end; cells whose
  // text is the same are left alone, so the chosen row and the scroll stay.
  void setRows(const std::vector<Row>& rows);
  std::vector<Row> rows() const;
  // The 0-based position of the chosen row, -1 when none is.
  int itemIndex() const;
  // Chooses a row (and gives it the keyboard's place); -1 chooses none.
  void setItemIndex(int index);
  void place(int dpi) override;

  // Hands a WM_NOTIFY from a list view to it; false when it came from none.
  static bool routeNotify(LPARAM lParam);
  // A key pressed while the list has the focus (VK_DELETE ...).
  std::function<void(WORD key)> onKey;

 private:
  std::wstring cell(int row, int column) const;
  void setCell(int row, int column, const std::wstring& text);

  std::vector<ListColumn> columns_;
};

}  // namespace kirimine
