#include "scan/qbfio1.h"

#include <algorithm>
#include <cstring>

#include "platform/messages.h"

namespace kirimine {

Bytes trimText(const Bytes& text) {
  auto isCut = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  std::size_t begin = 0, end = text.size();
  while (begin < end && isCut(text[begin])) ++begin;
  while (end > begin && isCut(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

bool QBFio1::fileExists(const Bytes& name) {
  setFileName(name);
  if (!files().exists(name)) {
    fileNotFound = 1;
    show(msg::kFileNotFound);
    return false;
  }
  fileNotFound = 0;
  return true;
}

void QBFio1::chainReset() {
  chainCursor = 1;
  nextDescriptor = 1;
  chain[0].code = 0;
  chain[1].code = 0;
}

bool QBFio1::tr(std::uint8_t code, std::int32_t position, std::uint8_t value) {
  std::int32_t n = chainCursor;
  if (n < 1 || n >= kChainEntryCount) {
    show(Bytes(msg::kChainFull) + "tr");
    return false;
  }
  chain[n - 1].trueLink = n;
  ChainEntry& entry = chain[n];
  entry = ChainEntry{code, position, value, 0, 0, 0};
  chainCursor = n + 1;
  return true;
}

Bytes QBFio1::textFieldText(int n) const {
  if (!textFields.valid(n)) return {};
  const TextField& field = textFields[n];
  std::size_t length = static_cast<std::size_t>(std::clamp(field.length, 0, kTextFieldBytes - 1));
  Bytes text(field.text.data(), length);
  text.resize(std::strlen(text.c_str()));  // the text ends at its zero byte
  return trimText(text);
}

}  // namespace kirimine
