#include "fileio/replace_whole.h"

namespace kirimine {
namespace {

std::int64_t sizeOf(FileSystem& fs, const Bytes& path) {
  const int handle = fs.openExisting(path);
  if (handle < 0) return -1;
  const std::int64_t size = fs.length(handle);
  fs.close(handle);
  return size;
}

// What opens without being a regular file (a device, say) is never renamed
// over; a file that cannot be opened for writing is not replaced either, as
// a write in place would be refused.
bool mayReplace(FileSystem& fs, const Bytes& path) {
  const bool regular = fs.exists(path);
  const int handle = fs.openExisting(path);
  if (handle >= 0) fs.close(handle);
  return regular ? handle >= 0 : handle < 0;
}

}  // namespace

Bytes besideName(const Bytes& path) { return path + ".kmw"; }

bool replaceWhole(FileSystem& fs, const Bytes& path, const Bytes& content) {
  if (!mayReplace(fs, path)) return false;
  const Bytes beside = besideName(path);
  if (fs.writeWholeFile(beside, content) && sizeOf(fs, beside) == static_cast<std::int64_t>(content.size()) &&
      fs.renameFile(beside, path))
    return true;
  fs.removeFile(beside);
  return false;
}

void removeLeftoverBeside(FileSystem& fs, const Bytes& path) {
  const Bytes beside = besideName(path);
  if (fs.exists(beside)) fs.removeFile(beside);
}

}  // namespace kirimine
