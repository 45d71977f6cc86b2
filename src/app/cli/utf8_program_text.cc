#include "app/cli/utf8_program_text.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "menu/text_encoding.h"
#include "platform/cp932.h"
#include "platform/messages.h"

namespace kirimine {
namespace {

// The byte length of the UTF-8 character whose first byte is lead (1 for a
// byte that starts none).
std::size_t characterLength(unsigned char lead) {
  return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

std::uint32_t codePoint(const std::string& character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  std::uint32_t code = character.size() == 1 ? lead : lead & (0x7Fu >> character.size());
  for (std::size_t i = 1; i < character.size(); ++i) code = (code << 6) | (static_cast<unsigned char>(character[i]) & 0x3Fu);
  return code;
}

Bytes place(const Bytes& path, int line, int column) {
  return path + ":" + std::to_string(line) + ":" + std::to_string(column);
}

Bytes noShiftJisForm(const Bytes& where, const std::string& character) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(codePoint(character)));
  return where + msg::kCharacterAt + hex + msg::kNoShiftJisForm;
}

// The UTF-8 text (its mark left out) in Shift-JIS, or the refusal.
Bytes shiftJisFromUtf8(const Bytes& path, bool marked, Bytes& text) {
  const std::string utf8 = marked ? text.substr(3) : text;
  Bytes sjis;
  int line = 1, column = 1;
  for (std::size_t at = 0; at < utf8.size(); ++column) {
    const std::string character = utf8.substr(at, characterLength(static_cast<unsigned char>(utf8[at])));
    at += character.size();
    bool converted = true;
    const Bytes kept = character.size() == 1 && character[0] >= 0 ? character : utf8ToCp932(character, &converted);
    // Only a source with the mark can hold bytes that are no UTF-8.
    if (!converted && !looksLikeUtf8(character)) return place(path, line, column) + msg::kNotUtf8;
    if (!converted) return noShiftJisForm(place(path, line, column), character);
    sjis += kept;
    if (character == "\n") line += 1, column = 0;
  }
  text = sjis;
  return {};
}

}  // namespace

Bytes sourceToPack(const Bytes& path, Bytes& text) {
  const bool marked = startsWithUtf8Mark(text);
  if (marked || looksLikeUtf8(text))
    if (Bytes refused = shiftJisFromUtf8(path, marked, text); !refused.empty()) return refused;
  if (nothingButBlanks(text)) return msg::kProgramEmpty + path;
  return {};
}

Bytes utf8FromShiftJis(const Bytes&, Bytes& text) {
  text = cp932ToUtf8(text);
  return {};
}

}  // namespace kirimine
