// The folder checker's reading of the five menu lists: every record with the
// line of each field, and the problems that stop or mislead set-up (a missing
// or empty list, a record cut short, a word where a number belongs, more
// records or words than the tables hold, a word longer than 99 bytes).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "menu/lint_report.h"
#include "menu/menu_records.h"

namespace kirimine {

struct ListField {
  Bytes text;
  int line = 0;
};

struct ListRecord {
  int number = 0;  // 1-based, in file order
  int line = 0;    // the line of its first word
  std::vector<ListField> fields;  // only the words present

  // A number field's value; nothing when the field is missing or is not a
  // number (reported already), so that one mistake is reported once.
  std::optional<std::int32_t> numberAt(int field) const;
  // A word field; empty when the record was cut short before it.
  const Bytes& word(int field) const;
  int lineOf(int field) const;
};

struct MenuLists {
  std::array<std::vector<ListRecord>, kListCount> records;
  // Lists read only up to a line that shifts the records after it: what
  // seems to be missing from them may stand in the shifted part, so nothing
  // is concluded from its absence.
  std::array<bool, kListCount> partial{};
};

// "mntxt/mncinf.txt" and so on: the names the checker reports.
Bytes listDisplayName(int list);
// "record 3 (item)", the words a message begins with.
Bytes recordLabel(int list, const ListRecord& record);
// "field 4 (type)".
Bytes fieldLabel(int list, int field);

MenuLists readMenuLists(FileSystem& files, LintReport& report);

}  // namespace kirimine
