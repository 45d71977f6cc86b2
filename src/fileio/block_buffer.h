// One of the block file's two fixed buffers (the read buffer, the write
// buffer). It answers every access as a plain 4100-byte array holding the
// same bytes would, but a block read from a file's window is not copied into
// it: the buffer is lent the window's bytes and shows them as its first bytes
// until something changes them. The window tells the buffer before it changes
// lent bytes (BufferedFile does), and the buffer then copies them in; an
// access that may store into the buffer, or that needs its bytes in one piece
// (data(), begin(), non-const []), copies them in first as well. So a scan
// that only tests its blocks touches each byte once, where it was read.
//
// The write buffer is lent the read buffer's bytes the same way when a block
// step copies the read block into it, so that a block nothing writes is never
// copied at all.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kirimine {

inline constexpr int kBlockBufferSize = 4100;

using BlockArray = std::array<std::uint8_t, kBlockBufferSize>;

class BlockBuffer {
 public:
  BlockBuffer() = default;
  // A buffer's bytes may be lent: copies would share a window they are not
  // known to.
  BlockBuffer(const BlockBuffer&) = delete;
  BlockBuffer& operator=(const BlockBuffer&) = delete;

  static constexpr std::size_t size() { return kBlockBufferSize; }
  // Reading a byte copies nothing.
  std::uint8_t byte(std::size_t i) const { return i < lentLength_ ? lent_[i] : own_[i]; }
  std::uint8_t operator[](std::size_t i) const { return byte(i); }

  // Access that may store, or that needs the bytes in one piece.
  std::uint8_t& operator[](std::size_t i) { return data()[i]; }
  std::uint8_t* data() {
    settle();
    return own_.data();
  }
  const std::uint8_t* data() const {
    settle();
    return own_.data();
  }
  std::uint8_t* begin() { return data(); }
  std::uint8_t* end() { return data() + size(); }
  const std::uint8_t* begin() const { return data(); }
  const std::uint8_t* end() const { return data() + size(); }
  void fill(std::uint8_t value) {
    lentLength_ = 0;
    own_.fill(value);
  }
  operator BlockArray() const {
    settle();
    return own_;
  }
  friend bool operator==(const BlockBuffer& a, const BlockArray& b) { return static_cast<BlockArray>(a) == b; }

  // Copies bytes [from, from + n) out; the range lies inside the buffer.
  void copyOut(std::size_t from, std::size_t n, std::uint8_t* dst) const;
  // The first n bytes become src[0..n); the others keep their value.
  void store(const std::uint8_t* src, std::size_t n);
  // The first n bytes become those of the other buffer; lent ones are lent
  // on rather than copied.
  void copyFrom(const BlockBuffer& other, std::size_t n) {
    if (other.lentLength_ >= n && &other != this) {
      lend(other.lent_, n);
    } else {
      copyHeld(other, n);
    }
  }

  // The first n bytes become bytes[0..n), which the caller keeps unchanged
  // until it calls windowChanging for them; the others keep their value.
  void lend(const std::uint8_t* bytes, std::size_t n) {
    if (lentLength_ > n) keepLentFrom(n);
    lent_ = bytes;
    lentLength_ = n;
  }
  // The bytes [begin, end) of a window are about to change: lent bytes among
  // them are copied in first.
  void windowChanging(const std::uint8_t* begin, const std::uint8_t* end) const;
  // Whether the first bytes are lent rather than held (for tests).
  bool lendsBytes() const { return lentLength_ > 0; }

 private:
  // Copies the lent bytes in; the buffer then holds all its bytes itself.
  void settle() const;
  // Copies the lent bytes from n on in, before fewer are lent.
  void keepLentFrom(std::size_t n);
  void copyHeld(const BlockBuffer& other, std::size_t n);

  mutable BlockArray own_{};
  mutable const std::uint8_t* lent_ = nullptr;
  mutable std::size_t lentLength_ = 0;
};

}  // namespace kirimine
