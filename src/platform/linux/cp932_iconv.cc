// CP932 <-> UTF-8 through glibc iconv. The encoding name is "CP932", not
// "SHIFT_JIS": the latter lacks Windows' extensions (circled digits, NEC and
// IBM rows) that game texts use.
#include <iconv.h>

#include <cerrno>
#include <cstddef>

#include "platform/cp932.h"

namespace kirimine {
namespace {

constexpr char kReplacementUtf8[] = "\xEF\xBF\xBD";  // U+FFFD

// One conversion direction, opened once and reused. The descriptor is reset
// before each use, so a call never sees state left by an earlier one.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (valid()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  void reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

  // Converts as much of [*in, *in + *left) as it can, appending to out.
  // Returns 0 when everything converted, else the errno that stopped it
  // (EILSEQ or EINVAL) with *in at the offending byte.
  int convert(char** in, std::size_t* left, std::string& out) {
    char buffer[1024];
    while (*left > 0) {
      char* dst = buffer;
      std::size_t room = sizeof buffer;
      std::size_t rc = iconv(cd_, in, left, &dst, &room);
      out.append(buffer, static_cast<std::size_t>(dst - buffer));
      if (rc != static_cast<std::size_t>(-1)) break;
      if (errno != E2BIG) return errno;
    }
    return 0;
  }

 private:
  iconv_t cd_;
};

Converter& fromCp932() {
  static Converter converter("UTF-8", "CP932");
  return converter;
}

Converter& toCp932() {
  static Converter converter("CP932", "UTF-8");
  return converter;
}

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at s[0..n), or 1 when the
// bytes there are not one.
std::size_t utf8SequenceLength(const unsigned char* s, std::size_t n) {
  std::size_t length = 1;
  if (s[0] >= 0xC2 && s[0] <= 0xDF) length = 2;
  else if (s[0] >= 0xE0 && s[0] <= 0xEF) length = 3;
  else if (s[0] >= 0xF0 && s[0] <= 0xF4) length = 4;
  if (length > n) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if (!isContinuation(s[i])) return 1;
  }
  return length;
}

// Without a converter (iconv lacks CP932) only ASCII passes.
std::string asciiOnly(const std::string& text, const char* replacement, bool* ok) {
  std::string out;
  for (char c : text) {
    bool ascii = static_cast<unsigned char>(c) < 0x80;
    out += ascii ? std::string(1, c) : std::string(replacement);
    if (!ascii && ok) *ok = false;
  }
  return out;
}

}  // namespace

std::string cp932ToUtf8(const Bytes& sjis) {
  Converter& converter = fromCp932();
  if (!converter.valid()) return asciiOnly(sjis, kReplacementUtf8, nullptr);
  converter.reset();
  std::string out;
  std::string input = sjis;
  char* in = input.data();
  std::size_t left = input.size();
  while (converter.convert(&in, &left, out) != 0) {
    out += kReplacementUtf8;
    ++in;
    --left;
    converter.reset();
  }
  return out;
}

Bytes utf8ToCp932(const std::string& utf8, bool* ok) {
  if (ok) *ok = true;
  Converter& converter = toCp932();
  if (!converter.valid()) return asciiOnly(utf8, "?", ok);
  converter.reset();
  Bytes out;
  std::string input = utf8;
  char* in = input.data();
  std::size_t left = input.size();
  while (converter.convert(&in, &left, out) != 0) {
    std::size_t skip = utf8SequenceLength(reinterpret_cast<unsigned char*>(in), left);
    out += '?';
    in += skip;
    left -= skip;
    if (ok) *ok = false;
    converter.reset();
  }
  return out;
}

}  // namespace kirimine
