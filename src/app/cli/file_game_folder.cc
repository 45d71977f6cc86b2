/*
 * Finds the deepest folder above a file that holds mntxt\mncinf.txt, else the file's own folder.
 */
#include "app/cli/file_game_folder.h"

#include <vector>

#include "fileio/program_path.h"

namespace kirimine {

Bytes gameFolderOf(FileSystem& files, const Bytes& file) {
  const bool rooted = !file.empty() && (file[0] == '\\' || file[0] == '/');
  const std::vector<Bytes> parts = normalParts(file);
  auto folder = [&](std::size_t count) { return (rooted ? "\\" : "") + joinParts(parts, 0, count); };
  const std::size_t own = parts.empty() ? 0 : parts.size() - 1;
  // Count runs from own down to 1: the deepest folder is tried first, and the bare root is never
  // tried.
  for (std::size_t count = own; count > 0; --count)
    if (files.exists(folder(count) + "\\mntxt\\mncinf.txt")) return folder(count);
  return folder(own);
}

}  // namespace kirimine
