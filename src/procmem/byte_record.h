// Little-endian numbers and length-prefixed byte strings appended to a
// record and read back from it, for the files the value search keeps.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/platform.h"

namespace kirimine {

inline void putNumber(Bytes& out, std::uint64_t v, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i, v >>= 8) out += static_cast<char>(v & 0xFF);
}

inline void putString(Bytes& out, const Bytes& s) {
  putNumber(out, s.size(), 4);
  out += s;
}

// Reads from a record, never past its end: every read after a short one fails.
class RecordReader {
 public:
  RecordReader(const Bytes& in, std::size_t& at) : in_(in), at_(at) {}
  bool number(std::uint64_t& v, std::size_t width) {
    if (!room(width)) return false;
    v = 0;
    for (std::size_t i = width; i-- > 0;) v = (v << 8) | static_cast<unsigned char>(in_[at_ + i]);
    at_ += width;
    return true;
  }
  bool string(Bytes& s, std::size_t limit) {
    std::uint64_t n = 0;
    if (!number(n, 4) || n > limit || !room(n)) return false;
    s = in_.substr(at_, n);
    at_ += n;
    return true;
  }
  bool raw(void* dst, std::size_t n) {
    if (!room(n)) return false;
    if (n > 0) std::memcpy(dst, in_.data() + at_, n);
    at_ += n;
    return true;
  }
  bool room(std::uint64_t n) const { return at_ <= in_.size() && n <= in_.size() - at_; }

 private:
  const Bytes& in_;
  std::size_t& at_;
};

}  // namespace kirimine
