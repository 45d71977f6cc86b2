/*
 * Helpers of the scan engine: a file check that records its outcome in fileNotFound and shows a
 * message when the file is missing, the trimmed text of a text field, and two guards. Each guard
 * shows a message naming the command and the refused value before returning false.
 */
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

Bytes QBFio1::textFieldText(int n) const {
  if (!textFields.valid(n)) return {};
  const TextField& field = textFields[n];
  // The stored length is clamped to 0..kTextFieldBytes - 1, so a length of 250 reads 99 bytes and
  // a negative one reads none.
  std::size_t length = static_cast<std::size_t>(std::clamp(field.length, 0, kTextFieldBytes - 1));
  Bytes text(field.text.data(), length);
  // Bytes after an embedded zero are dropped: "AB\0CD" gives "AB" before trimming.
  text.resize(std::strlen(text.c_str()));  // the text ends at its zero byte
  return trimText(text);
}

}  // namespace kirimine

namespace kirimine {

bool QBFio1::indexInside(std::int64_t index, int size, const char* what) {
  if (index >= 0 && index < size) return true;
  // For size 10 and index 12 the message ends "= 12 (0 to 9)".
  show(Bytes(msg::kIndexOutOfRange) + what + " = " + std::to_string(index) + " (0 to " + std::to_string(size - 1) +
       ")");
  return false;
}

bool QBFio1::positionNotNegative(std::int64_t position, const char* what) {
  if (position >= 0) return true;
  show(Bytes(msg::kPositionNegative) + what + " " + std::to_string(position));
  return false;
}

}  // namespace kirimine
