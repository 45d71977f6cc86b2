// Which folder the window works in: a game folder is used and remembered;
// another folder offers the dialog, the game folders used last first.
#include "app/core/game_folder_choice.h"

#include <gtest/gtest.h>

#include "platform/cp932.h"
#include "support/game_folder_fakes.h"
#include "support/test_app.h"

namespace kirimine::testing {
namespace {

using Folders = std::vector<Bytes>;

// A scratch folder holding "home" (no game) and the game folders "game1"
// and "game2"; the files start in "home".
class GameFolderChoiceTest : public ::testing::Test {
 protected:
  GameFolderChoiceTest() : files(folder.path().string()), root(files.currentFolder()) {
    folder.write("home/notes.txt", "");
    folder.write("game1/mntxt/mncinf.txt", "0 0 Top\n");
    folder.write("game2/mntxt/mncinf.txt", "0 0 Top\n");
    files.setCurrentFolder(at("home"));
  }
  Bytes at(const char* name) const { return root + "\\" + name; }
  Bytes rememberedText() { return settings.files[kRecentFoldersFile]; }
  bool settle() { return choice.settle(); }

  ScratchFolder folder;
  NativeFileSystem files;
  const Bytes root;
  MemorySettingsFiles settings;
  RecordingFolderDialog dialog;
  RecordingSink sink;
  GameFolderChoice choice{files, settings, dialog, sink};
};

TEST_F(GameFolderChoiceTest, AGameFolderIsUsedAsItIsAndRememberedFirst) {
  files.setCurrentFolder(at("game1"));
  settings.files[kRecentFoldersFile] = at("game2") + "\n";
  EXPECT_TRUE(settle());
  EXPECT_TRUE(dialog.offered.empty());
  EXPECT_EQ(files.fileKey(files.currentFolder()), files.fileKey(at("game1")));
  EXPECT_EQ(recentFolders(rememberedText()), (Folders{files.currentFolder(), at("game2")}));
}

// The remembered folders that still hold the game come first; the chosen
// one becomes the current folder and goes first in the list.
TEST_F(GameFolderChoiceTest, AnotherFolderOffersTheGameFoldersUsedLast) {
  settings.files[kRecentFoldersFile] = at("gone") + "\r\n" + at("game2") + "\r\n" + at("home") + "\r\n";
  dialog.answers = {at("game1")};
  EXPECT_TRUE(settle());
  EXPECT_EQ(dialog.offered, std::vector<Folders>{{at("game2")}});
  EXPECT_EQ(files.fileKey(files.currentFolder()), files.fileKey(at("game1")));
  EXPECT_TRUE(isGameFolder(files, "."));
  EXPECT_EQ(recentFolders(rememberedText()),
            (Folders{files.currentFolder(), at("gone"), at("game2"), at("home")}));
  EXPECT_TRUE(sink.shown.empty());
}

// A folder without the game is said so and the dialog comes again; a cancel
// leaves the folder and the list as they were.
TEST_F(GameFolderChoiceTest, AFolderWithoutTheGameAsksAgainAndCancelLeavesAll) {
  dialog.answers = {at("home"), std::nullopt};
  EXPECT_FALSE(settle());
  EXPECT_EQ(dialog.offered.size(), 2u);
  ASSERT_EQ(sink.shown.size(), 1u);
  EXPECT_EQ(cp932ToUtf8(sink.shown[0]),
            "「" + cp932ToUtf8(at("home")) + "」はゲームのフォルダではありません（mntxt\\mncinf.txt がありません）");
  EXPECT_EQ(files.fileKey(files.currentFolder()), files.fileKey(at("home")));
  EXPECT_EQ(settings.writes, 0);
}

TEST_F(GameFolderChoiceTest, TheListKeepsFiveFoldersEachOnceTheLatestFirst) {
  struct Case {
    Folders before;
    const char* used;
    Folders after;
  } cases[] = {
      {{}, "a", {"a"}},
      {{"b", "a"}, "a", {"a", "b"}},
      {{"a", "b"}, "a", {"a", "b"}},
      {{"b", "c", "d", "e", "f"}, "a", {"a", "b", "c", "d", "e"}},
      {{"b", "a", "c", "d", "e"}, "a", {"a", "b", "c", "d", "e"}},
  };
  for (const Case& c : cases) {
    Folders before, after;
    for (const Bytes& f : c.before) before.push_back(at(f.c_str()));
    for (const Bytes& f : c.after) after.push_back(at(f.c_str()));
    EXPECT_EQ(withFolderFirst(files, before, at(c.used)), after) << c.used;
  }
}

TEST_F(GameFolderChoiceTest, TheListIsReadALineAFolder) {
  EXPECT_EQ(recentFolders("C:\\a\r\n\r\nC:\\b\nC:\\c"), (Folders{"C:\\a", "C:\\b", "C:\\c"}));
  EXPECT_EQ(recentFolders(""), Folders{});
}

}  // namespace
}  // namespace kirimine::testing
