// The part the Qt and the Win32 window tests share: a desktop program (the
// system's own Desktop) over a fixture game folder, with its messages
// recorded and the choice of a game folder kept away from the player's own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/game_folder_choice.h"
#include "support/game_folder_fakes.h"
#include "support/test_app.h"
#include "support/window_game.h"

namespace kirimine::testing {

template <typename DesktopProgram>
class DesktopFixture : public ::testing::Test {
 protected:
  void writeGame(const GameLists& lists = {}) { testing::writeGame(folder, lists); }
  void writeProgram(const std::string& name, const std::string& plainUtf8) {
    writeGameProgram(folder, name, plainUtf8);
  }
  // The desktop program with messages recorded (modal: real message boxes).
  void createDesktop(bool modal = false) {
    const std::filesystem::path in = startFolder.empty() ? folder.path() : startFolder;
    desktop = std::make_unique<DesktopProgram>(in.string(), modal ? nullptr : &sink);
    gameFolders = std::make_unique<GameFolderChoice>(desktop->files(), settings, folderDialog, sink);
    form().session().gameFolders = gameFolders.get();
  }
  auto& form() { return desktop->form1(); }
  QP0& app() { return desktop->app(); }
  // The messages shown so far, as UTF-8, then forgets them.
  std::vector<std::string> messages() { return takeUtf8Messages(sink); }

  ScratchFolder folder;
  HookedSink sink;
  // The folder the window starts in; empty: the game folder above.
  std::filesystem::path startFolder;
  // The choice of a game folder, with a recording dialog and the program's
  // settings in memory, so that no test touches the player's own.
  RecordingFolderDialog folderDialog;
  MemorySettingsFiles settings;
  std::unique_ptr<GameFolderChoice> gameFolders;
  std::unique_ptr<DesktopProgram> desktop;
};

}  // namespace kirimine::testing
