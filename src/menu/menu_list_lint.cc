/*
 * Reads the five menu list files the way set-up does and reports, by file and line, what would
 * stop or mislead set-up. For each list readList reads the file, reports a byte-order mark or
 * UTF-8 text, splits the words with their lines, limits them to the word list's capacity, stops
 * before the first line that would shift later records, and groups the rest into records checked
 * one by one. readMenuLists gathers the records and a partial flag for each list. ListRecord's
 * accessors give the cross-checks a value, word or line even for a field a short record lacks.
 */
#include "menu/menu_list_lint.h"

#include <algorithm>
#include <optional>
#include <string>

#include "menu/located_words.h"
#include "menu/qbtio.h"
#include "menu/text_encoding.h"
#include "script/qtas.h"

namespace kirimine {

namespace {

// Each keyword forms both the file read, .\mntxt\mn<keyword>.txt, and the name reported.
constexpr std::array<const char*, kListCount> kKeywords = {"cinf", "ninf", "pinf", "sinf", "einf"};
constexpr std::array<const char*, kListCount> kRecordKinds = {"menu", "item", "step program", "layout",
                                                              "start/end program"};

// The file's words in record order; which of them are numbers.
constexpr std::array<std::array<const char*, 13>, kListCount> kFieldNames = {{
    {"menu id", "initial selection", "caption"},
    {"caption", "menu id", "position", "type", "target", "program name"},
    {"id", "name 1", "name 2", "name 3", "name 4", "name 5", "name 6", "name 7", "name 8", "name 9", "name 10",
     "name 11", "name 12"},
    {"menu id", "scroll bars", "height", "width", "rows", "input focus"},
    {"enabled", "program name"},
}};

// The fields whose word must convert to a number; for the start/end list that is only the enabled
// flag.
bool isNumberField(int list, int field) {
  switch (list) {
    case kMenuList: return field < 2;
    case kItemList: return field >= 1 && field <= 4;
    case kStepProgramList: return field == 0;
    case kLayoutList: return true;
    default: return field == 0;
  }
}

// Uses strToInt, the same conversion as numberAt, so a word passes here exactly when numberAt
// gives it a value.
bool converts(const Bytes& word) {
  try {
    strToInt(word);
    return true;
  } catch (const ConversionError&) {
    return false;
  }
}

// Set-up reads at most the word list's capacity of words, whole records.
int usableWordCount(int list, int words, const Bytes& file, const std::vector<LocatedWord>& located,
                    LintReport& report) {
  const int capacity = kWordListCapacity[static_cast<std::size_t>(list)];
  if (words <= capacity) return words;
  // The line reported is the line of the first word past the capacity.
  report.error(file, located[static_cast<std::size_t>(capacity)].line,
               "more than " + std::to_string(capacity) + " words; set-up ignores the rest of the file");
  // Cut back to whole records: a capacity of 100 with six-word records leaves 96 words.
  return capacity - capacity % kWordsPerRecord[static_cast<std::size_t>(list)];
}

void checkRecord(int list, ListRecord& record, const Bytes& file, LintReport& report) {
  const int size = kWordsPerRecord[static_cast<std::size_t>(list)];
  for (int f = 0; f < static_cast<int>(record.fields.size()); ++f) {
    const ListField& field = record.fields[static_cast<std::size_t>(f)];
    if (field.text.size() > static_cast<std::size_t>(kWordMaxBytes))
      report.error(file, field.line, recordLabel(list, record) + ", " + fieldLabel(list, f) +
                                         ": word longer than 99 bytes; set-up cuts it");
    if (isNumberField(list, f) && !converts(field.text)) {
      report.error(file, field.line, recordLabel(list, record) + ", " + fieldLabel(list, f) + ": '" + field.text +
                                         "' is not a number");
    }
  }
  // Only the last record can be short, because records are cut from the word stream a full size at
  // a time.
  const int present = static_cast<int>(record.fields.size());
  if (present < size) {
    // fields is never empty here, since every record gets at least the word it starts at.
    report.error(file, record.fields.back().line,
                 recordLabel(list, record) + " is cut short: " + std::to_string(present) + " of " +
                     std::to_string(size) + " words, " + fieldLabel(list, present) + " is missing");
  }
}

struct MisshapenLine {
  int line = 0;
  int words = 0;
  std::size_t firstWord = 0;  // the index of the line's first word
};

// Lists are written a record to a line, but set-up reads them as one stream
// of words: a line short of a word shifts every record after it, and each of
// those then looks wrong where it is right. Where most lines hold one record,
// this finds the first line that does not, when whole records follow it (a
// short last record is told as cut short instead).
std::optional<MisshapenLine> firstMisshapenLine(const std::vector<LocatedWord>& words, int size) {
  std::vector<MisshapenLine> lines;
  for (std::size_t w = 0; w < words.size(); ++w) {
    // Words come in line order, so grouping neighbouring words with the same line gives one entry
    // per line.
    if (lines.empty() || lines.back().line != words[w].line) lines.push_back({words[w].line, 0, w});
    ++lines.back().words;
  }
  const auto wellFormed = std::count_if(lines.begin(), lines.end(), [&](const MisshapenLine& l) { return l.words == size; });
  // When fewer than half of the lines hold exactly one record, the file is not laid out a record
  // per line and nothing is called shifted.
  if (wellFormed * 2 < static_cast<std::ptrdiff_t>(lines.size())) return std::nullopt;
  for (const MisshapenLine& l : lines) {
    if (l.words == size) continue;
    // Words after the odd line: with six-word records, a five-word line followed by 12 words is
    // reported; followed by 3, it is left to the cut-short check.
    const std::size_t after = words.size() - l.firstWord - static_cast<std::size_t>(l.words);
    if (after >= static_cast<std::size_t>(size)) return l;
    // Only the first odd line is judged; every record after it is shifted anyway.
    break;
  }
  return std::nullopt;
}

std::vector<ListRecord> readList(FileSystem& files, int list, LintReport& report, bool& partial) {
  const Bytes file = listDisplayName(list);
  Bytes text;
  if (!files.readWholeFile(Bytes(".\\mntxt\\mn") + kKeywords[static_cast<std::size_t>(list)] + ".txt", text)) {
    report.error(file, 0, "file not found; set-up stops here");
    return {};
  }
  if (startsWithUtf8Mark(text)) {
    report.error(file, 1, "starts with a UTF-8 byte-order mark, which set-up reads as part of the first word; "
                          "save the file as Shift-JIS (iconv -f UTF-8 -t CP932)");
    text.erase(0, 3);  // the rest is checked as it would be read without it: one mistake, one report
  }
  // Only a warning: set-up still reads the words, but the captions would show garbled.
  if (looksLikeUtf8(text))
    report.warning(file, 0, "looks like UTF-8; the menu shows Shift-JIS, so its Japanese text would be garbled: "
                            "save the file as Shift-JIS (iconv -f UTF-8 -t CP932)");
  std::vector<LocatedWord> words = locatedWords(text);
  // Also empty when the file holds only separators or begins with a Ctrl-Z byte.
  if (words.empty()) {
    report.error(file, 0, "no records; set-up stops here");
    return {};
  }
  int usable = usableWordCount(list, static_cast<int>(words.size()), file, words, report);
  const int size = kWordsPerRecord[static_cast<std::size_t>(list)];
  if (std::optional<MisshapenLine> shifted = firstMisshapenLine(words, size)) {
    report.error(file, shifted->line,
                 "line " + std::to_string(shifted->line) + " has " + std::to_string(shifted->words) + " words where " +
                     (list == kItemList ? "an " : "a ") + kRecordKinds[static_cast<std::size_t>(list)] + " has " +
                     std::to_string(size) + "; set-up reads every record after it shifted");
    // The records after it are not checked: each would only repeat the shift.
    usable = std::min(usable, static_cast<int>(shifted->firstWord) / size * size);
    // Every line before the odd one holds exactly one record, so its first word index is a
    // multiple of size: at index 18 with six-word records, three records are checked.
    partial = true;
  }
  std::vector<ListRecord> records;
  for (int w = 0; w < usable; w += size) {
    ListRecord record;
    // Numbered from 1, the way recordLabel reports it.
    record.number = static_cast<int>(records.size()) + 1;
    record.line = words[static_cast<std::size_t>(w)].line;
    // The last record may hold fewer words than size; checkRecord reports it.
    for (int f = 0; f < size && w + f < usable; ++f) {
      const LocatedWord& word = words[static_cast<std::size_t>(w + f)];
      record.fields.push_back(ListField{word.text, word.line});
    }
    // Tested before the record is kept: with a capacity of 50, record 51 is reported and neither
    // it nor any later record is checked.
    if (static_cast<int>(records.size()) == kTableCapacity[static_cast<std::size_t>(list)]) {
      report.error(file, record.line,
                   recordLabel(list, record) + ": the table holds " +
                       std::to_string(kTableCapacity[static_cast<std::size_t>(list)]) +
                       " records; set-up ignores this one and the rest");
      break;
    }
    checkRecord(list, record, file, report);
    records.push_back(record);
  }
  return records;
}

}  // namespace

std::optional<std::int32_t> ListRecord::numberAt(int field) const {
  // A field the record lacks gives nothing, as does a word that does not convert.
  if (field >= static_cast<int>(fields.size())) return std::nullopt;
  try {
    return strToInt(word(field));
  } catch (const ConversionError&) {
    return std::nullopt;
  }
}

const Bytes& ListRecord::word(int field) const {
  // A static empty word, so the returned reference stays valid for a missing field.
  static const Bytes kMissing;
  return field < static_cast<int>(fields.size()) ? fields[static_cast<std::size_t>(field)].text : kMissing;
}

int ListRecord::lineOf(int field) const {
  // A missing field falls back to the record's first line, so a message about it still points at
  // the record.
  return field < static_cast<int>(fields.size()) ? fields[static_cast<std::size_t>(field)].line : line;
}

Bytes listDisplayName(int list) {
  return Bytes("mntxt/mn") + kKeywords.at(static_cast<std::size_t>(list)) + ".txt";
}

Bytes recordLabel(int list, const ListRecord& record) {
  return "record " + std::to_string(record.number) + " (" + kRecordKinds.at(static_cast<std::size_t>(list)) + ")";
}

Bytes fieldLabel(int list, int field) {
  return "field " + std::to_string(field + 1) + " (" +
         kFieldNames.at(static_cast<std::size_t>(list)).at(static_cast<std::size_t>(field)) + ")";
}

// Every list is read even after one fails, whereas set-up stops at the first failing list, so one
// run reports the problems of all five.
MenuLists readMenuLists(FileSystem& files, LintReport& report) {
  MenuLists lists;
  for (int list = 0; list < kListCount; ++list)
    lists.records[static_cast<std::size_t>(list)] =
        readList(files, list, report, lists.partial[static_cast<std::size_t>(list)]);
  return lists;
}

}  // namespace kirimine
