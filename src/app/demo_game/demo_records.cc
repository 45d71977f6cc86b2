/*
 * Reads person and castle lines of a text file into two caller-owned byte tables and prints the
 * tables back as text. Each table is a 16-byte header with a little-endian record count at byte 8,
 * followed by 32-byte records. nextRecord reserves a record by raising that count and printRecords
 * walks the same count, so loadRecords must fill the tables first.
 */
#include "demo_records.h"

#include "demo_system.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace demo {
namespace {

// Stores the low byte first, so 12000 (0x2EE0) becomes E0 2E 00 00.
void put32(std::uint8_t* p, unsigned v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
unsigned get32(const std::uint8_t* p) {
  return static_cast<unsigned>(p[0]) | static_cast<unsigned>(p[1]) << 8 | static_cast<unsigned>(p[2]) << 16 |
         static_cast<unsigned>(p[3]) << 24;
}

// Writes at most 15 bytes and no terminator, so byte 15 and any bytes after a shorter name keep
// what the record already held.
void putName(std::uint8_t* record, const std::string& utf8) {
  std::string sjis = toShiftJis(utf8);
  std::memcpy(record, sjis.data(), std::min(sjis.size(), kNameBytes - 1));
}
// Stops at the first zero byte or after all 16, so a name that fills every byte still reads.
std::string getName(const std::uint8_t* record) {
  std::size_t n = 0;
  while (n < kNameBytes && record[n] != 0) ++n;
  return fromShiftJis(std::string(reinterpret_cast<const char*>(record), n));
}

void startTable(std::uint8_t* table, const char* word) {
  std::memcpy(table, kSignature, 4);
  std::memcpy(table + 4, word, 4);
}

// Hands out the next free record and counts it: with count 2 the record is at 16 + 2 * 32 = 80 and
// needs a capacity of 112. When the table is full it returns null and leaves the count as it was.
std::uint8_t* nextRecord(std::uint8_t* table, std::size_t capacity) {
  unsigned count = get32(table + 8);
  std::size_t at = kTableHeader + count * kRecordSize;
  if (at + kRecordSize > capacity) return nullptr;
  put32(table + 8, count + 1);
  return table + at;
}

}  // namespace

bool loadRecords(const std::string& path, std::uint8_t* persons, std::uint8_t* castles, std::size_t capacity,
                 std::string& error) {
  std::ifstream in(path);
  if (!in) return error = "cannot read " + path, false;
  startTable(persons, "PERS");
  startTable(castles, "CAST");
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream words(line);
    std::string kind, name;
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!(words >> kind) || kind[0] == '#') continue;
    bool person = kind == "person" && (words >> name >> a >> b >> c >> d);
    bool castle = kind == "castle" && (words >> name >> a >> b >> c);
    // A short or unknown line gets null just as a full table does, so both give the same error.
    std::uint8_t* r = person ? nextRecord(persons, capacity) : castle ? nextRecord(castles, capacity) : nullptr;
    if (r == nullptr) return error = path + ":" + std::to_string(number) + ": bad or one record too many", false;
    putName(r, name);
    // Age or owner keeps only its low 8 bits, so 300 becomes 44.
    r[16] = static_cast<std::uint8_t>(a);
    if (person) r[17] = static_cast<std::uint8_t>(b), r[18] = static_cast<std::uint8_t>(c), put32(r + 20, d);
    else put32(r + 20, b), put32(r + 24, c);
  }
  return true;
}

// A count changed to more than the table holds prints what the table holds.
std::string printRecords(const std::uint8_t* persons, const std::uint8_t* castles, std::size_t capacity) {
  // The number of records that fit: a capacity of 112 gives 3.
  const unsigned most = static_cast<unsigned>((capacity - kTableHeader) / kRecordSize);
  std::ostringstream out;
  for (unsigned i = 0; i < std::min(get32(persons + 8), most); ++i) {
    const std::uint8_t* r = persons + kTableHeader + i * kRecordSize;
    out << "person " << i << ' ' << getName(r) << " age=" << unsigned{r[16]} << " ability=" << unsigned{r[17]}
        << " house=" << unsigned{r[18]} << " troops=" << get32(r + 20) << '\n';
  }
  for (unsigned i = 0; i < std::min(get32(castles + 8), most); ++i) {
    const std::uint8_t* r = castles + kTableHeader + i * kRecordSize;
    out << "castle " << i << ' ' << getName(r) << " owner=" << unsigned{r[16]} << " soldiers=" << get32(r + 20)
        << " gold=" << get32(r + 24) << '\n';
  }
  out << "end\n";
  return out.str();
}

}  // namespace demo
