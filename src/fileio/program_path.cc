/*
 * Splits paths on either slash into parts, settling "." and ".." by name, and joins the parts with
 * backslashes. A relative path is first put after the current folder.
 */
#include "fileio/program_path.h"

#include <algorithm>

#include "platform/sjis_bytes.h"

namespace kirimine {
namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool startsAbsolute(const Bytes& path) {
  if (!path.empty() && isSeparator(path[0])) return true;
  // OR-ing 0x20 lowers an ASCII letter, so "C:" and "c:" both count. With a shorter path drive is
  // 0 and path[1] is never read.
  char drive = path.size() >= 2 ? static_cast<char>(path[0] | 0x20) : 0;
  return drive >= 'a' && drive <= 'z' && path[1] == ':';
}

}  // namespace

std::vector<Bytes> normalParts(const Bytes& path) {
  std::vector<Bytes> parts;
  Bytes part;
  auto endPart = [&] {
    if (part == "..") {
      // ".." never removes the first part, so "C:\..\x" stays "C:\x".
      if (parts.size() > 1) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    part.clear();
  };
  for (std::size_t i = 0; i < path.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(path[i]);
    if (isSeparator(path[i])) {
      endPart();
      continue;
    }
    part += path[i];
    // A lead byte takes the next byte with it, so a trail byte 0x5C is not read as a separator.
    if (isSjisLeadByte(c) && i + 1 < path.size()) part += path[++i];
  }
  endPart();
  return parts;
}

Bytes joinParts(const std::vector<Bytes>& parts, std::size_t from, std::size_t to) {
  Bytes joined;
  for (std::size_t i = from; i < std::min(to, parts.size()); ++i) joined += (i == from ? "" : "\\") + parts[i];
  return joined;
}

Bytes absoluteProgramPath(const Bytes& path, const Bytes& currentFolder) {
  const Bytes full = startsAbsolute(path) ? path : currentFolder + "\\" + path;
  const std::vector<Bytes> parts = normalParts(full);
  // normalParts drops a leading separator, so it is put back: "/a/b" becomes "\a\b".
  return (isSeparator(full[0]) ? "\\" : "") + joinParts(parts, 0, parts.size());
}

}  // namespace kirimine
