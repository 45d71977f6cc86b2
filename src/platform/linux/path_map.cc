// Program paths (Windows style, Shift-JIS) to native paths (UTF-8, slashes).
// Windows finds names without regard to case; here a part that does not
// exist as written is looked up in its folder the same way.
#include "platform/path_map.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstddef>

#include "platform/cp932.h"

namespace kirimine {
namespace {

bool isLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

bool isSeparator(char c) { return c == '\\' || c == '/'; }

void addPart(PathParts& result, Bytes& part) {
  if (!part.empty() && part != ".") result.parts.push_back(part);
  part.clear();
}

char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (foldAscii(a[i]) != foldAscii(b[i])) return false;
  }
  return true;
}

bool isWineRootDrive(const Bytes& part) { return part == "Z:" || part == "z:"; }

std::string join(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// The parent of a native folder, taken by name as Windows does.
std::string parentOf(const std::string& folder) {
  std::size_t end = folder.size();
  while (end > 1 && folder[end - 1] == '/') --end;
  std::size_t slash = folder.rfind('/', end - 1);
  if (slash == std::string::npos) return folder;
  return slash == 0 ? "/" : folder.substr(0, slash);
}

bool entryExists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// The one entry of `folder` whose name matches `name` without regard to
// ASCII case; `name` itself when there is none or more than one.
std::string caseInsensitiveEntry(const std::string& folder, const std::string& name) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return name;
  std::string found;
  int matches = 0;
  while (const dirent* entry = readdir(dir)) {
    std::string entryName = entry->d_name;
    if (entryName == "." || entryName == "..") continue;
    if (equalsIgnoringAsciiCase(entryName, name)) {
      found = entryName;
      ++matches;
    }
  }
  closedir(dir);
  return matches == 1 ? found : name;
}

std::string step(const std::string& folder, const std::string& name) {
  if (name == "..") return parentOf(folder);
  std::string exact = join(folder, name);
  if (entryExists(exact)) return exact;
  return join(folder, caseInsensitiveEntry(folder, name));
}

}  // namespace

PathParts splitProgramPath(const Bytes& path) {
  PathParts result;
  result.absolute = !path.empty() && isSeparator(path[0]);
  Bytes part;
  for (std::size_t i = 0; i < path.size(); ++i) {
    char c = path[i];
    if (isSeparator(c)) {
      addPart(result, part);
      continue;
    }
    part += c;
    if (isLeadByte(static_cast<unsigned char>(c)) && i + 1 < path.size()) part += path[++i];
  }
  addPart(result, part);
  return result;
}

std::string nativePath(const Bytes& programPath, const std::string& currentFolder) {
  PathParts split = splitProgramPath(programPath);
  bool onRootDrive = !split.absolute && !split.parts.empty() && isWineRootDrive(split.parts[0]);
  std::string path = (split.absolute || onRootDrive) ? std::string("/") : currentFolder;
  for (std::size_t i = onRootDrive ? 1 : 0; i < split.parts.size(); ++i) {
    path = step(path, cp932ToUtf8(split.parts[i]));
  }
  return path;
}

}  // namespace kirimine
