/*
 * Decides whether a folder holds the game by testing for its top menu list, and keeps the recent
 * folders in a settings file. settle accepts the current folder, or else loops the dialog through
 * chooseFolder; afterwards, remember puts the current folder first. offered filters the remembered
 * list down to the folders that still hold the game.
 */
#include "app/core/game_folder_choice.h"

#include <algorithm>

#include "platform/messages.h"

namespace kirimine {
namespace {

constexpr char kTopMenuList[] = "mntxt\\mncinf.txt";

bool endsWithSeparator(const Bytes& folder) {
  return !folder.empty() && (folder.back() == '\\' || folder.back() == '/');
}

}  // namespace

bool isGameFolder(FileSystem& files, const Bytes& folder) {
  // A backslash is added only when none ends the folder, so "." becomes ".\mntxt\mncinf.txt".
  return files.exists(folder + (endsWithSeparator(folder) ? "" : "\\") + kTopMenuList);
}

std::vector<Bytes> recentFolders(const Bytes& text) {
  std::vector<Bytes> folders;
  std::size_t start = 0;
  while (start < text.size()) {
    // On the last line find gives npos and min clamps it to the size, so start passes the end and
    // the loop stops.
    std::size_t end = std::min(text.find('\n', start), text.size());
    Bytes line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) folders.push_back(line);
    start = end + 1;
  }
  return folders;
}

std::vector<Bytes> withFolderFirst(FileSystem& files, const std::vector<Bytes>& folders, const Bytes& folder) {
  std::vector<Bytes> list{folder};
  // Folders are compared by file key, so two spellings of one folder count once; the new folder
  // always stays first.
  const Bytes key = files.fileKey(folder);
  for (const Bytes& f : folders)
    if (list.size() < kRecentFoldersKept && files.fileKey(f) != key) list.push_back(f);
  return list;
}

bool GameFolderChoice::settle() {
  if (!isGameFolder(files_, ".") && !chooseFolder()) return false;
  // The current folder as the file system reports it is stored, not the spelling picked.
  remember(files_.currentFolder());
  return true;
}

std::vector<Bytes> GameFolderChoice::offered() {
  std::vector<Bytes> folders = remembered();
  std::erase_if(folders, [&](const Bytes& f) { return !isGameFolder(files_, f); });
  return folders;
}

// A folder without the game is said so and the dialog comes again.
bool GameFolderChoice::chooseFolder() {
  Bytes chosen;
  while (dialog_.pick(offered(), chosen)) {
    // A failed change of folder also shows the message, and the dialog comes back.
    if (isGameFolder(files_, chosen) && files_.setCurrentFolder(chosen)) return true;
    messages_.show(msg::kNotGameFolderBefore + chosen + msg::kNotGameFolderAfter);
  }
  return false;
}

// The list is written only when it changes.
void GameFolderChoice::remember(const Bytes& folder) {
  const std::vector<Bytes> before = remembered();
  const std::vector<Bytes> after = withFolderFirst(files_, before, folder);
  if (after == before) return;
  Bytes text;
  for (const Bytes& f : after) text += f + "\n";
  settings_.write(kRecentFoldersFile, text);
}

std::vector<Bytes> GameFolderChoice::remembered() {
  Bytes text;
  if (!settings_.read(kRecentFoldersFile, text)) return {};
  return recentFolders(text);
}

}  // namespace kirimine
