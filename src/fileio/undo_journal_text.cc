#include "fileio/undo_journal_text.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "fileio/undo_journal_sums.h"

namespace kirimine {

namespace {

// A line that tells a person what the file is, ended by Ctrl-Z so that a
// text viewer stops there. Then, as little-endian numbers: the guarded file's
// full path (32-bit length, bytes; older side files may hold the name the
// program used, relative or bare), its identity (64-bit, 0 when unknown), its old
// length (64-bit) and the place count (32-bit); per place its offset (64-bit),
// its byte count n and the count of old bytes (32-bit each), the old bytes
// and what is written over them; last a 64-bit sum of everything before it.
// Form 3 wrote the n new bytes and an FNV-1a sum; form 4 writes the map of
// the 8-byte words that change and those words, and a lane sum.
constexpr std::string_view kMagic3 = "KIRIMINE SIDE FILE 3: old bytes of a change to the file it names\r\n\x1A";
constexpr std::string_view kMagic4 = "KIRIMINE SIDE FILE 4: old bytes of a change to the file it names\r\n\x1A";
static_assert(kMagic3.size() == kMagic4.size());
constexpr std::size_t kNumbersAfterName = 8 + 8;  // identity, old length
constexpr int kSumSize = 8;
constexpr int kWord = 8;

void putNumber(Bytes& out, std::uint64_t value, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

void setNumber(Bytes& out, std::size_t at, std::uint64_t value, int width) {
  for (int i = 0; i < width; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
}

std::int64_t wordCount(std::int64_t n) { return (n + kWord - 1) / kWord; }
std::int64_t mapSize(std::int64_t n) { return (wordCount(n) + 7) / 8; }
bool wordChanges(const std::uint8_t* map, std::int64_t word) { return (map[word / 8] >> (word % 8)) & 1; }

// The map of the 8-byte words of the place that the write changes (bit k of
// byte k / 8 for word k), then those words as written. A word that reaches
// past the old end always changes. The words inside the old file go through
// a small buffer, room for every one of them, so that their loop has no
// branch.
void appendChangedWords(Bytes& text, const std::uint8_t* old, int oldN, const std::uint8_t* now, int n) {
  constexpr int kMapBytesAtOnce = 64;
  const std::size_t mapAt = text.size();
  text.append(static_cast<std::size_t>(mapSize(n)), '\0');
  const int wholeOld = oldN / kWord;
  std::uint8_t words[kMapBytesAtOnce * 8 * kWord];
  for (int first = 0; first < wholeOld; first += kMapBytesAtOnce * 8) {
    std::uint8_t* out = words;
    const int last = std::min(wholeOld, first + kMapBytesAtOnce * 8);
    for (int word = first; word < last; word += 8) {
      unsigned bits = 0;
      for (int k = 0; k < 8 && word + k < last; ++k) {
        std::uint64_t was, is;
        std::memcpy(&was, old + kWord * (word + k), kWord);
        std::memcpy(&is, now + kWord * (word + k), kWord);
        std::memcpy(out, &is, kWord);
        const bool changes = was != is;
        out += changes ? kWord : 0;
        bits |= static_cast<unsigned>(changes) << k;
      }
      text[mapAt + static_cast<std::size_t>(word / 8)] = static_cast<char>(bits);
    }
    text.append(reinterpret_cast<const char*>(words), static_cast<std::size_t>(out - words));
  }
  for (int word = wholeOld; word < wordCount(n); ++word) {
    const int at = kWord * word, length = std::min(kWord, n - at);
    if (at + length <= oldN && std::memcmp(old + at, now + at, static_cast<std::size_t>(length)) == 0) continue;
    text.append(reinterpret_cast<const char*>(now + at), static_cast<std::size_t>(length));
    text[mapAt + static_cast<std::size_t>(word / 8)] |= static_cast<char>(1 << (word % 8));
  }
}

// Reads the side file from the front; every take past its end fails.
class Reader {
 public:
  Reader(std::string_view in, std::size_t at) : in_(in), at_(at) {}
  bool number(int width, std::uint64_t& value) {
    if (in_.size() - at_ < static_cast<std::size_t>(width)) return false;
    value = 0;
    for (int i = width - 1; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(in_[at_ + static_cast<std::size_t>(i)]);
    at_ += static_cast<std::size_t>(width);
    return true;
  }
  // The next n bytes, passed; nullptr past the end.
  const char* take(std::uint64_t n) {
    if (in_.size() - at_ < n) return nullptr;
    at_ += n;
    return in_.data() + at_ - n;
  }
  bool atEnd() const { return at_ == in_.size(); }

 private:
  std::string_view in_;
  std::size_t at_;
};

// Form 3: the old bytes, then the n new ones.
bool readNewBytes3(Reader& in, KeptWrite::Place& p, KeptWrite& kept) {
  const char* bytes = in.take(static_cast<std::uint64_t>(p.oldN) + static_cast<std::uint64_t>(p.n));
  if (bytes == nullptr) return false;
  p.oldAt = kept.bytes.size();
  p.newAt = p.oldAt + static_cast<std::size_t>(p.oldN);
  kept.bytes.append(bytes, static_cast<std::size_t>(p.oldN + p.n));
  return true;
}

// Form 4: the old bytes, the map, the changed words; the new bytes are the
// old ones with those words put in.
bool readNewBytes4(Reader& in, KeptWrite::Place& p, KeptWrite& kept) {
  const char* old = in.take(static_cast<std::uint64_t>(p.oldN));
  const auto* map = reinterpret_cast<const std::uint8_t*>(in.take(static_cast<std::uint64_t>(mapSize(p.n))));
  if (old == nullptr || map == nullptr) return false;
  p.oldAt = kept.bytes.size();
  kept.bytes.append(old, static_cast<std::size_t>(p.oldN));
  p.newAt = kept.bytes.size();
  kept.bytes.append(old, static_cast<std::size_t>(p.oldN));
  kept.bytes.resize(p.newAt + static_cast<std::size_t>(p.n));
  for (std::int64_t word = 0; word < wordCount(p.n); ++word) {
    const std::int64_t at = kWord * word, length = std::min<std::int64_t>(kWord, p.n - at);
    if (!wordChanges(map, word)) {
      if (at + length > p.oldN) return false;  // a byte past the old end with no value
      continue;
    }
    const char* written = in.take(static_cast<std::uint64_t>(length));
    if (written == nullptr) return false;
    std::memcpy(kept.bytes.data() + p.newAt + static_cast<std::size_t>(at), written, static_cast<std::size_t>(length));
  }
  return true;
}

bool readPlaces(Reader& in, bool form4, KeptWrite& kept) {
  std::uint64_t identity = 0, oldLength = 0, count = 0;
  if (!in.number(8, identity) || !in.number(8, oldLength) || !in.number(4, count)) return false;
  kept.identity = identity;
  kept.oldLength = static_cast<std::int64_t>(oldLength);
  if (kept.oldLength < 0) return false;
  for (std::uint64_t k = 0; k < count; ++k) {
    std::uint64_t offset = 0, n = 0, oldN = 0;
    if (!in.number(8, offset) || !in.number(4, n) || !in.number(4, oldN)) return false;
    const auto at = static_cast<std::int64_t>(offset);
    const std::int64_t expectedOld = std::clamp<std::int64_t>(kept.oldLength - at, 0, static_cast<std::int64_t>(n));
    if (at < 0 || n == 0 || n > 0x7FFFFFFF || static_cast<std::int64_t>(oldN) != expectedOld) return false;
    KeptWrite::Place p{at, static_cast<int>(n), static_cast<int>(oldN), 0, 0};
    if (!(form4 ? readNewBytes4(in, p, kept) : readNewBytes3(in, p, kept))) return false;
    kept.places.push_back(p);
  }
  return in.atEnd();
}

}  // namespace

void beginSideFile(Bytes& text, const Bytes& name, std::uint64_t identity, std::int64_t oldLength) {
  text.assign(kMagic4);
  putNumber(text, name.size(), 4);
  text += name;
  putNumber(text, identity, 8);
  putNumber(text, static_cast<std::uint64_t>(oldLength), 8);
  putNumber(text, 0, 4);
}

std::size_t appendPlace(Bytes& text, std::int64_t offset, const std::uint8_t* old, int oldN, const std::uint8_t* now,
                        int n) {
  putNumber(text, static_cast<std::uint64_t>(offset), 8);
  putNumber(text, static_cast<std::uint32_t>(n), 4);
  putNumber(text, static_cast<std::uint32_t>(oldN), 4);
  const std::size_t oldAt = text.size();
  text.append(reinterpret_cast<const char*>(old), static_cast<std::size_t>(oldN));
  appendChangedWords(text, old, oldN, now, n);
  return oldAt;
}

void endSideFile(Bytes& text, std::uint32_t placeCount) {
  std::uint64_t nameLength = 0;
  for (int i = 3; i >= 0; --i) nameLength = (nameLength << 8) | static_cast<std::uint8_t>(text[kMagic4.size() + static_cast<std::size_t>(i)]);
  setNumber(text, kMagic4.size() + 4 + nameLength + kNumbersAfterName, placeCount, 4);
  putNumber(text, laneSum(text), kSumSize);
}

// Ours only when the header names the file being opened (the caller tells,
// as the system finds files); a side file of ours
// that is cut short or damaged was left before its write began. A side file
// is written whole before the write it guards begins, so one cut short
// before its header is whole (empty, part of the first line, or cut inside
// the name) is also a leftover of ours: kept for good as a stranger's, ten
// of them would leave no name for the next side file.
SideFileKind readSideFile(const Bytes& text, const NamesTheFile& namesTheFile, KeptWrite& kept) {
  if (text.size() < kMagic4.size() && (kMagic4.starts_with(text) || kMagic3.starts_with(text)))
    return SideFileKind::kCutShort;
  const bool form4 = text.starts_with(kMagic4);
  if (!form4 && !text.starts_with(kMagic3)) return SideFileKind::kNotOurs;
  Reader header(text, kMagic4.size());
  std::uint64_t nameLength = 0;
  const char* named = header.number(4, nameLength) ? header.take(nameLength) : nullptr;
  if (named == nullptr) return SideFileKind::kCutShort;
  kept.name.assign(named, nameLength);
  if (kept.name.empty() || !namesTheFile(kept.name)) return SideFileKind::kNotOurs;
  // The sum first, so that nothing of a damaged side file is believed.
  if (text.size() < kMagic4.size() + 4 + nameLength + kSumSize) return SideFileKind::kCutShort;
  const std::string_view summed = std::string_view(text).substr(0, text.size() - kSumSize);
  std::uint64_t sum = 0;
  Reader(text, summed.size()).number(kSumSize, sum);
  if (sum != (form4 ? laneSum(summed) : fnv1aSum(summed))) return SideFileKind::kCutShort;
  Reader places(summed, kMagic4.size() + 4 + nameLength);
  return readPlaces(places, form4, kept) ? SideFileKind::kWhole : SideFileKind::kCutShort;
}

}  // namespace kirimine
