/*
 * Implements the gate over program files. A stored program is the plain text with kGateShift added
 * to each byte, followed by two blanks and the least-significant-first gateChecksum of the shifted
 * bytes. Loading reads the file into buffer_ through readForGate, then either checks the trailer
 * (checkFile) or subtracts the shift in memory (decodeToText). Packing and unpacking read through
 * readWhole, build the other form in buffer_, and hand it to replaceWith. buffer_ and length_ are
 * shared by every path, so each call refills them before it uses them.
 */
#include "menu/qdckey.h"

#include <algorithm>

#include "fileio/replace_whole.h"
#include "platform/messages.h"

namespace kirimine {

namespace {

constexpr std::uint32_t kGatePolynomial = 0x06E35CD5u;

// Entry i is byte i, placed in the top eight bits, after eight shift-and-polynomial steps; this
// lets gateChecksum consume a whole byte per lookup, most significant bit first.
constexpr std::array<std::uint32_t, 256> makeGateTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t v = i << 24;
    for (int bit = 0; bit < 8; ++bit) v = (v & 0x80000000u) ? (v << 1) ^ kGatePolynomial : (v << 1);
    table[i] = v;
  }
  return table;
}

constexpr auto kGateTable = makeGateTable();

}  // namespace

std::uint32_t gateChecksum(std::span<const std::uint8_t> bytes) {
  std::uint32_t v = 0xFFFFFFFFu;
  // The register's top byte, exclusive-ored with the input byte, picks the entry, and the other 24
  // bits move up by 8; an empty span leaves 0xFFFFFFFF.
  for (std::uint8_t b : bytes) v = (v << 8) ^ kGateTable[((v >> 24) ^ b) & 0xFFu];
  return v;
}

bool QDckey::takeIntoBuffer(const Bytes& path, const Bytes& content, int minimumSize, const char* tooLarge) {
  const std::size_t size = content.size();
  if (size > static_cast<std::size_t>(kGateBufferSize)) show(Bytes(tooLarge) + path);
  if (size < static_cast<std::size_t>(minimumSize)) show(Bytes(msg::kProgramTooSmall) + path);
  // Nothing is copied on refusal, so buffer_ and length_ keep the previous file's bytes.
  if (size > static_cast<std::size_t>(kGateBufferSize) || size < static_cast<std::size_t>(minimumSize)) return false;
  // buffer_ holds kGateBufferSize plus the trailer, so content of at most kGateBufferSize bytes
  // always fits.
  std::copy(content.begin(), content.end(), buffer_.begin());
  length_ = static_cast<int>(size);
  return true;
}

bool QDckey::readForGate(const Bytes& path) {
  gateFileName_ = path;
  removeLeftoverBeside(files(), path);
  Bytes content;
  if (!files().readWholeFile(path, content)) {
    showOpenError(path);
    return false;
  }
  // A minimum of kGateTrailerSize keeps length_ - kGateTrailerSize in decodeToText from going
  // negative.
  return takeIntoBuffer(path, content, kGateTrailerSize, msg::kProgramTooLarge);
}

bool QDckey::readForChange(const Bytes& path, int minimumSize, const char* tooLarge) {
  Bytes content;
  // An over-long file comes back from readWhole as kGateBufferSize + 1 bytes, which takeIntoBuffer
  // then refuses with tooLarge.
  return readWhole(path, kGateBufferSize, content) && takeIntoBuffer(path, content, minimumSize, tooLarge);
}

bool QDckey::readWhole(const Bytes& path, int limit, Bytes& content) {
  gateFileName_ = path;
  setFileName(path);
  if (openWithStatus() != 0) return false;
  const std::int64_t size = fileLength();
  // A file larger than the limit is refused unread.
  const bool fits = size >= 0 && size <= limit;
  // Example: with limit 2000, a 5000-byte file gives 2001 zero bytes, left unread.
  content.assign(static_cast<std::size_t>(fits ? size : std::int64_t{limit} + 1), '\0');
  // A negative length fails; an empty file fits and needs no read; an unread oversized file still
  // counts as got, so the caller can report its size.
  const bool got = size >= 0 && (!fits || size == 0 || read(content.data(), static_cast<int>(size)) == 0);
  close();
  removeLeftoverBeside(files(), path);
  return got;
}

bool isStoredForm(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < static_cast<std::size_t>(kGateTrailerSize)) return false;
  const std::size_t n = bytes.size() - kGateTrailerSize;
  std::uint32_t stored = 0;
  // The checksum bytes come least significant first: trailer bytes 01 02 03 04 give 0x04030201.
  // The two blank bytes are not checked.
  for (std::size_t i = 4; i-- > 0;) stored = (stored << 8) | bytes[n + 2 + i];
  return gateChecksum(bytes.first(n)) == stored;
}

bool QDckey::bufferHoldsStoredForm() const {
  return isStoredForm(std::span(buffer_.data(), static_cast<std::size_t>(length_)));
}

int QDckey::checkFile(const Bytes& path) {
  if (!readForGate(path)) return 1;
  if (!bufferHoldsStoredForm()) {
    show(msg::kIlligalDataFile);
    return 1;
  }
  return 0;
}

bool QDckey::decodeToText(const Bytes& path, Bytes& plain) {
  if (!readForGate(path)) return false;
  // The checksum is not checked here. Only the bytes before the trailer are unshifted, and the
  // subtraction wraps mod 256 (a stored 0x78 gives 0x41).
  plain.assign(static_cast<std::size_t>(length_ - kGateTrailerSize), '\0');
  for (std::size_t i = 0; i < plain.size(); ++i)
    plain[i] = static_cast<char>(static_cast<std::uint8_t>(buffer_[i] - kGateShift));
  return true;
}

int QDckey::replaceWith(const Bytes& path, const Bytes& content) {
  if (replaceWhole(files(), path, content)) return 0;
  // No write-error message when the file system reports the change as refused.
  if (!files().changeRefused()) show(msg::kWriteError);
  return 1;
}

int QDckey::decodeFile(const Bytes& path, TextConversion convert) {
  if (!readForChange(path, kGateTrailerSize, msg::kProgramTooLarge)) return 1;
  // The trailer is dropped unchecked, and the shift is undone in place.
  length_ -= kGateTrailerSize;
  for (int i = 0; i < length_; ++i) buffer_[static_cast<std::size_t>(i)] -= kGateShift;
  Bytes text = bufferText();
  if (convert != nullptr) convert(path, text);  // unpacking converts every text
  return replaceWith(path, text);
}

int QDckey::encodeFile(const Bytes& path, TextConversion convert) {
  // The stored form of the plain text must fit the gate's buffer, trailer
  // included: the text may have at most 2000 - 6 bytes.
  // A UTF-8 source takes up to half as much again as its Shift-JIS text (a
  // kana or kanji is 3 bytes against 2), and its mark 3 more: it is read
  // whole and converted before the buffer's limit applies.
  Bytes text;
  // With a conversion, the limit is 2000 * 3 / 2 + 3 = 3003 bytes.
  const int sourceLimit = convert == nullptr ? kGateBufferSize : kGateBufferSize * 3 / 2 + 3;
  if (!readWhole(path, sourceLimit, text)) return 1;
  // Only readWhole's limit + 1 result for an oversized file can exceed the limit.
  if (text.size() > static_cast<std::size_t>(sourceLimit)) return show(Bytes(msg::kProgramTextTooLarge) + path), 1;
  // This is checked on the raw bytes, before any conversion changes them.
  if (isStoredForm(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))) {
    show(Bytes(msg::kAlreadyPacked) + path);  // packing it again would garble it
    return 1;
  }
  if (convert != nullptr) {
    if (Bytes refused = convert(path, text); !refused.empty()) return show(refused), 1;
  }
  if (!takeIntoBuffer(path, text, 0, msg::kProgramTextTooLarge)) return 1;
  // At most 1994 bytes, so the six trailer bytes fit after them in buffer_.
  if (length_ > kGateBufferSize - kGateTrailerSize) {
    show(Bytes(msg::kProgramTextTooLarge) + path);
    return 1;
  }
  const int n = length_;
  for (int i = 0; i < n; ++i) buffer_[static_cast<std::size_t>(i)] += kGateShift;
  // The checksum covers the shifted bytes, which is the span isStoredForm checks against.
  const std::uint32_t sum = gateChecksum(std::span(buffer_.data(), static_cast<std::size_t>(n)));
  buffer_[static_cast<std::size_t>(n)] = ' ';
  buffer_[static_cast<std::size_t>(n + 1)] = ' ';
  // Written least significant byte first, the order in which isStoredForm reads it back.
  for (int i = 0; i < 4; ++i) buffer_[static_cast<std::size_t>(n + 2 + i)] = static_cast<std::uint8_t>(sum >> (8 * i));
  length_ = n + kGateTrailerSize;
  return replaceWith(path, bufferText());
}

}  // namespace kirimine
