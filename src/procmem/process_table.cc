/*
 * Derives the names a process lookup compares: the executable file name cut from a path, and a
 * lowered second form of a target name; both skip the second byte of each Shift-JIS double-byte
 * character.
 */
#include "procmem/process_table.h"

#include <cstddef>

#include "platform/sjis_bytes.h"

namespace kirimine {
namespace {

bool isBlankOrControl(unsigned char c) { return c <= 0x20 || c == 0x7F; }

}  // namespace

Bytes exeFileNameOf(const Bytes& path) {
  std::size_t first = 0;
  std::size_t last = path.size();
  while (first < last && isBlankOrControl(static_cast<unsigned char>(path[first]))) ++first;
  while (last > first && isBlankOrControl(static_cast<unsigned char>(path[last - 1]))) --last;
  std::size_t nameStart = first;
  for (std::size_t i = first; i < last; ++i) {
    unsigned char c = static_cast<unsigned char>(path[i]);
    // A lead byte in the last position has no second byte and is taken alone.
    if (isSjisLeadByte(c) && i + 1 < last) {
      ++i;  // the second byte of a double-byte character
    } else if (c == '\\' || c == '/') {
      nameStart = i + 1;
    }
  }
  return path.substr(nameStart, last - nameStart);
}

Bytes secondLookupName(const Bytes& name) {
  Bytes lowered = name;
  for (std::size_t i = 0; i < lowered.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(lowered[i]);
    // A lead byte as the last character moves i past the size, which just ends the loop.
    if (isSjisLeadByte(c)) {
      ++i;
    } else if (i > 0 && c >= 'A' && c <= 'Z') {
      lowered[i] = static_cast<char>(c - 'A' + 'a');
    }
  }
  return lowered;
}

}  // namespace kirimine
