#include "menu/qdckey.h"

#include "platform/messages.h"

namespace kirimine {

namespace {

constexpr std::uint32_t kGatePolynomial = 0x06E35CD5u;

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
  for (std::uint8_t b : bytes) v = (v << 8) ^ kGateTable[((v >> 24) ^ b) & 0xFFu];
  return v;
}

bool QDckey::readWholeIntoBuffer(const Bytes& path, int minimumSize, const char* tooLarge) {
  gateFileName_ = path;
  setFileName(path);
  if (openWithStatus() != 0) return false;
  std::int64_t size = fileLength();
  bool fits = size >= minimumSize && size <= kGateBufferSize;
  if (size >= 0 && size > kGateBufferSize) show(Bytes(tooLarge) + path);
  if (size >= 0 && size < minimumSize) show(Bytes(msg::kProgramTooSmall) + path);
  if (!fits || read(buffer_.data(), static_cast<int>(size)) != 0) {
    close();
    return false;
  }
  length_ = static_cast<int>(size);
  return true;
}

// The buffer holds a file that passes the gate: its last four bytes are the
// checksum of the bytes before the six-byte trailer.
bool QDckey::bufferHoldsStoredForm() const {
  int n = length_ - kGateTrailerSize;
  if (n < 0) return false;
  std::uint32_t stored = 0;
  for (int i = 3; i >= 0; --i) stored = (stored << 8) | buffer_[static_cast<std::size_t>(n + 2 + i)];
  return gateChecksum(std::span(buffer_.data(), static_cast<std::size_t>(n))) == stored;
}

int QDckey::checkFile(const Bytes& path) {
  if (!readWholeIntoBuffer(path, kGateTrailerSize, msg::kProgramTooLarge)) return 1;
  close();
  if (!bufferHoldsStoredForm()) {
    show(msg::kIlligalDataFile);
    return 1;
  }
  return 0;
}

bool QDckey::decodeToText(const Bytes& path, Bytes& plain) {
  if (!readWholeIntoBuffer(path, kGateTrailerSize, msg::kProgramTooLarge)) return false;
  close();
  plain.assign(static_cast<std::size_t>(length_ - kGateTrailerSize), '\0');
  for (std::size_t i = 0; i < plain.size(); ++i)
    plain[i] = static_cast<char>(static_cast<std::uint8_t>(buffer_[i] - kGateShift));
  return true;
}

void QDckey::decodeFile(const Bytes& path) {
  if (!readWholeIntoBuffer(path, kGateTrailerSize, msg::kProgramTooLarge)) return;
  for (int i = 0; i < length_; ++i) buffer_[static_cast<std::size_t>(i)] -= kGateShift;
  seekBy(-length_);
  int written = write(buffer_.data(), length_);
  close();
  if (written == 0) setSize(path, length_ - kGateTrailerSize);
}

int QDckey::encodeFile(const Bytes& path) {
  // The stored form of the plain text must fit the gate's buffer, trailer
  // included: the text may have at most 2000 - 6 bytes.
  if (!readWholeIntoBuffer(path, 0, msg::kProgramTextTooLarge)) return 1;
  const char* refusal = nullptr;
  if (bufferHoldsStoredForm()) refusal = msg::kAlreadyPacked;  // packing it again would garble it
  else if (length_ > kGateBufferSize - kGateTrailerSize) refusal = msg::kProgramTextTooLarge;
  if (refusal != nullptr) {
    show(Bytes(refusal) + path);
    close();
    return 1;
  }
  int n = length_;
  for (int i = 0; i < n; ++i) buffer_[static_cast<std::size_t>(i)] += kGateShift;
  seekBy(-n);
  std::uint32_t sum = gateChecksum(std::span(buffer_.data(), static_cast<std::size_t>(n)));
  buffer_[static_cast<std::size_t>(n)] = ' ';
  buffer_[static_cast<std::size_t>(n + 1)] = ' ';
  for (int i = 0; i < 4; ++i) buffer_[static_cast<std::size_t>(n + 2 + i)] = static_cast<std::uint8_t>(sum >> (8 * i));
  length_ = n + kGateTrailerSize;
  int written = write(buffer_.data(), length_);
  close();
  return written;
}

}  // namespace kirimine
