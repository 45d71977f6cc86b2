// A desktop program over a fixture game folder, and helpers that close the
// modal windows a test opens.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/qt/desktop.h"
#include "support/game_folder_fakes.h"
#include "support/test_app.h"

class QWidget;

namespace kirimine::testing {

// The five menu lists of a small game: a top menu with a program, a
// sub-menu and an item under construction; the sub-menu with three items.
struct GameLists {
  std::string cinf = "0 0 Top\n1 2 Sub\n";
  std::string ninf =
      "run 0 0 1 0 p1\n"
      "sub 0 1 0 1 x\n"
      "building 0 2 9 0 x\n"
      "s0 1 0 1 0 p2\n"
      "s1 1 1 1 0 p2\n"
      "s2 1 2 1 0 p2\n";
  std::string pinf = "1 p1 p2 p1 d d d d d d d d d\n";
  std::string sinf = "0 1 300 400 3 1\n1 0 200 250 5 0\n";
  std::string einf = "0 start\n0 end\n";
};

// A sink that records, and can act while a message is shown (in the middle
// of the run that shows it).
class HookedSink : public RecordingSink {
 public:
  void show(const Bytes& text) override {
    RecordingSink::show(text);
    if (onShow) onShow(text);
  }
  std::function<void(const Bytes&)> onShow;
};

class GuiTest : public ::testing::Test {
 protected:
  void writeGame(const GameLists& lists = {});
  void writeProgram(const std::string& name, const std::string& plainUtf8);
  // The desktop program with messages recorded (modal: real message boxes).
  void createDesktop(bool modal = false);
  // Shows the main window and waits until its show handler has finished.
  void start(bool modal = false);
  TForm1& form() { return desktop->form1(); }
  QP0& app() { return desktop->app(); }
  // The messages shown so far, as UTF-8, then forgets them.
  std::vector<std::string> messages();

  ScratchFolder folder;
  HookedSink sink;
  // The folder the window starts in; empty: the game folder above.
  std::filesystem::path startFolder;
  // The choice of a game folder, with a recording dialog and the program's
  // settings in memory, so that no test touches the player's own.
  RecordingFolderDialog folderDialog;
  MemorySettingsFiles settings;
  std::unique_ptr<GameFolderChoice> gameFolders;
  std::unique_ptr<Desktop> desktop;
};

// Processes events until `done` holds (at most a bounded number of rounds).
bool processUntil(const std::function<bool()>& done);

// Clicks a widget where a click counts (a radio button: its indicator).
void click(QWidget* widget);

// While it lives, every modal window that opens is handed to `handle` (a
// message box is closed with OK unless `handle` is set).
class ModalCloser {
 public:
  explicit ModalCloser(std::function<void(QWidget*)> handle = {});
  QStringList messageTexts;

 private:
  std::function<void(QWidget*)> handle_;
  QTimer timer_;
};

}  // namespace kirimine::testing
