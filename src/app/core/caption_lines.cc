/*
 * Splits caption text at CR LF, LF or a lone CR; in "a\r\nb\n" the pair counts as one end, which
 * gives "a" and "b".
 */
#include "app/core/caption_lines.h"

namespace kirimine {

std::vector<Bytes> captionLines(const Bytes& text) {
  std::vector<Bytes> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == Bytes::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

}  // namespace kirimine
