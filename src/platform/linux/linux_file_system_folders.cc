// The folder operations of the Linux file system: making a folder and listing
// the files or the folders in one.
#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/cp932.h"
#include "platform/linux/linux_file_system.h"

namespace kirimine {
namespace {

bool isFolderAt(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isFileAt(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

bool LinuxFileSystem::makeFolder(const Bytes& path) {
  if (path.empty()) return false;
  std::string folder = native(path);
  return mkdir(folder.c_str(), 0777) == 0 || (errno == EEXIST && isFolderAt(folder));
}

// The names of the entries of a folder that `wanted` takes, by native path.
bool LinuxFileSystem::listEntries(const Bytes& folder, std::vector<Bytes>& names,
                                  bool (*wanted)(const std::string& path)) {
  names.clear();
  std::string where = native(folder.empty() ? Bytes(".") : folder);
  DIR* dir = opendir(where.c_str());
  if (dir == nullptr) return false;
  while (const dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != ".." && wanted(where + "/" + name)) names.push_back(utf8ToCp932(name));
  }
  closedir(dir);
  return true;
}

bool LinuxFileSystem::listFiles(const Bytes& folder, std::vector<Bytes>& names) {
  return listEntries(folder, names, isFileAt);
}

bool LinuxFileSystem::listFolders(const Bytes& folder, std::vector<Bytes>& names) {
  return listEntries(folder, names, isFolderAt);
}

}  // namespace kirimine
