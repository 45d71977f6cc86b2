// Which folder the window works in. A folder without the game's top menu
// list (the menu entry starts the program in the home folder) is no game
// folder: the player is offered the folder dialog, the game folders used
// last offered first. The folders used last are kept in a small file of the
// program's own, never in a game folder.
#pragma once

#include <vector>

#include "platform/platform.h"

namespace kirimine {

// The file of the game folders used last, one program path a line.
inline constexpr char kRecentFoldersFile[] = "recent-folders.txt";
inline constexpr std::size_t kRecentFoldersKept = 5;

// Whether the folder (a program path; "." the current folder) holds the
// game's top menu list, mntxt\mncinf.txt.
bool isGameFolder(FileSystem& files, const Bytes& folder);

// The folders of the file's text, the most recent first; blank lines left out.
std::vector<Bytes> recentFolders(const Bytes& text);

// The list with `folder` first and the same folder (by the system's file
// key) not again, cut to kRecentFoldersKept.
std::vector<Bytes> withFolderFirst(FileSystem& files, const std::vector<Bytes>& folders, const Bytes& folder);

class GameFolderChoice {
 public:
  GameFolderChoice(FileSystem& files, SettingsFiles& settings, FolderDialog& dialog, MessageSink& messages)
      : files_(files), settings_(settings), dialog_(dialog), messages_(messages) {}

  // Before the menus are read. A current folder that holds the game is
  // remembered. Otherwise the dialog is offered until the player picks a
  // game folder, which becomes the current folder and is remembered, or
  // cancels: the folder stays as it was. True when the current folder is a
  // game folder afterwards.
  bool settle();

  // The folders remembered that still hold the game, the most recent first.
  std::vector<Bytes> offered();

 private:
  bool chooseFolder();
  void remember(const Bytes& folder);
  std::vector<Bytes> remembered();

  FileSystem& files_;
  SettingsFiles& settings_;
  FolderDialog& dialog_;
  MessageSink& messages_;
};

}  // namespace kirimine
