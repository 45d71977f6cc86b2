#include "app/cli/wide_input_win32.h"

#include "platform/win32/wide_text.h"

namespace kirimine {

std::streambuf::int_type WideInputBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  utf8_.clear();
  while (utf8_.empty()) {
    std::wstring piece;
    // Ctrl+Z at the start of a line is the console's end of input.
    if (!read_(piece) || (heldSurrogate_.empty() && !piece.empty() && piece[0] == L'\x1A')) return traits_type::eof();
    piece.insert(0, heldSurrogate_);
    heldSurrogate_.clear();
    if (!piece.empty() && piece.back() >= 0xD800 && piece.back() <= 0xDBFF) {
      heldSurrogate_ = piece.back();
      piece.pop_back();
    }
    // The console ends a line with CR LF; the line reader wants LF.
    for (char c : utf8FromWide(piece))
      if (c != '\r') utf8_ += c;
  }
  setg(utf8_.data(), utf8_.data(), utf8_.data() + utf8_.size());
  return traits_type::to_int_type(*gptr());
}

}  // namespace kirimine
