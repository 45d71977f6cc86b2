// Program paths (Windows style, Shift-JIS) to native paths (UTF-8, slashes).
// Windows finds names without regard to case; here a part that does not
// exist as written is looked up in its folder the same way. A path on a drive
// ("C:\x") is found where Wine keeps that drive, so that paths kept under
// Wine and here name the same files.
#include "platform/path_map.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>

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

bool isDrive(const Bytes& part) {
  return part.size() == 2 && part[1] == ':' && ((part[0] >= 'A' && part[0] <= 'Z') || (part[0] >= 'a' && part[0] <= 'z'));
}

bool isWineRootDrive(const Bytes& part) { return part == "Z:" || part == "z:"; }

// The Wine prefix: WINEPREFIX, else ~/.wine.
std::string winePrefix() {
  const char* prefix = std::getenv("WINEPREFIX");
  if (prefix != nullptr && *prefix != '\0') return prefix;
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : "") + "/.wine";
}

bool isFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The native folder of a drive: Z: is the root, as Wine names it; another
// letter is the prefix's drive folder (dosdevices/c: and so on, a link).
// Empty when the prefix has no such drive.
std::string driveFolder(const Bytes& drive) {
  if (isWineRootDrive(drive)) return "/";
  std::string folder = winePrefix() + "/dosdevices/" + static_cast<char>(foldAscii(drive[0])) + ":";
  return isFolder(folder) ? folder : std::string();
}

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
  std::string drive;
  if (!split.absolute && !split.parts.empty() && isDrive(split.parts[0])) drive = driveFolder(split.parts[0]);
  std::string path = split.absolute ? std::string("/") : drive.empty() ? currentFolder : drive;
  for (std::size_t i = drive.empty() ? 0 : 1; i < split.parts.size(); ++i) {
    path = step(path, cp932ToUtf8(split.parts[i]));
  }
  return path;
}

bool keptProgramPath(const std::string& given, const std::string& nativeFolder, Bytes& kept) {
  std::string windows;
  if (given.size() >= 2 && isDrive(given.substr(0, 2))) {
    windows = given;
  } else {
    std::filesystem::path native(given);
    if (native.is_relative()) native = std::filesystem::path(nativeFolder) / native;
    windows = "Z:" + native.lexically_normal().string();
  }
  for (char& c : windows) c = c == '/' ? '\\' : c;
  bool ok = true;
  kept = utf8ToCp932(windows, &ok);
  return ok;
}

}  // namespace kirimine
