/*
 * Tests LinuxFileSystem, which serves the game's paths (backslashes, any letter case, Shift-JIS
 * names) from a real folder. Each test gets a fresh temporary root with a def folder and a file
 * system rooted there. It covers handle operations, whole-file reads and writes, existence, the
 * current folder and file keys. TearDown releases the file system before removing the tree.
 */
#include "platform/linux/linux_file_system.h"
#include "platform/cp932.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace kirimine {
namespace {

namespace fs = std::filesystem;

class LinuxFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = "/tmp/kirimine_files_XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so pattern holds the folder it made.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ + "/def");
    files_ = std::make_unique<LinuxFileSystem>(root_);
  }
  void TearDown() override {
    files_.reset();
    fs::remove_all(root_);
  }

  void put(const std::string& relative, const std::string& content) {
    std::ofstream(root_ + "/" + relative, std::ios::binary) << content;
  }
  std::string get(const std::string& relative) {
    std::ifstream in(root_ + "/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::string root_;
  std::unique_ptr<LinuxFileSystem> files_;
};

TEST_F(LinuxFileSystemTest, OpenExistingNeverCreates) {
  EXPECT_EQ(files_->openExisting("new.bin"), -1);
  EXPECT_FALSE(fs::exists(root_ + "/new.bin"));
  EXPECT_EQ(files_->openExisting("def"), -1);  // a folder is not a file
}

// The reason of each failure, not one left from the failure before it.
TEST_F(LinuxFileSystemTest, AFailedOpenSaysWhy) {
  put("save.dat", "x");
  struct Case {
    const char* path;
    OpenFailure kind;
  };
  const Case cases[] = {
      {"missing.dat", OpenFailure::kNotFound},
      {"def", OpenFailure::kFolder},
      {"nofolder\\save.dat", OpenFailure::kNotFound},
      {".\\def", OpenFailure::kFolder},
      {"save.dat\\inner", OpenFailure::kNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(files_->openExisting(c.path), -1);
    EXPECT_EQ(files_->lastOpenFailure().kind, c.kind);
    EXPECT_NE(files_->lastOpenFailure().systemCode, 0);
    Bytes out;
    // A successful read between the failures must not leave its own state behind in
    // lastOpenFailure.
    ASSERT_TRUE(files_->readWholeFile("save.dat", out));
    EXPECT_FALSE(files_->readWholeFile(c.path, out));
    EXPECT_EQ(files_->lastOpenFailure().kind, c.kind);
  }
}

TEST_F(LinuxFileSystemTest, ReadWriteSeekTellLength) {
  put("def/avt5x.def", "0123456789");
  // Upper case and backslashes still reach the lower-case file.
  int h = files_->openExisting("DEF\\AVT5X.DEF");
  ASSERT_GE(h, 0);
  EXPECT_EQ(files_->length(h), 10);
  char buffer[16] = {};
  EXPECT_EQ(files_->read(h, buffer, 4), 4);
  EXPECT_EQ(std::string(buffer, 4), "0123");
  EXPECT_EQ(files_->tell(h), 4);
  // seek returns the new position: 10 - 2 = 8.
  EXPECT_EQ(files_->seek(h, -2, SeekFrom::End), 8);
  EXPECT_EQ(files_->read(h, buffer, 16), 2);  // short only at end of file
  EXPECT_EQ(std::string(buffer, 2), "89");
  EXPECT_EQ(files_->read(h, buffer, 16), 0);
  EXPECT_EQ(files_->seek(h, 3, SeekFrom::Start), 3);
  // Overwrites "34" with "ab"; then seeking 1 from 5 gives 6, and writing six bytes there extends
  // the file to 12 bytes, "012ab5cdefgh".
  EXPECT_EQ(files_->write(h, "ab", 2), 2);
  EXPECT_EQ(files_->seek(h, 1, SeekFrom::Current), 6);
  EXPECT_EQ(files_->write(h, "cdefgh", 6), 6);
  EXPECT_EQ(files_->length(h), 12);
  // A negative resulting position is refused.
  EXPECT_EQ(files_->seek(h, -1, SeekFrom::Start), -1);
  EXPECT_EQ(files_->close(h), 0);
  EXPECT_EQ(get("def/avt5x.def"), "012ab5cdefgh");
}

TEST_F(LinuxFileSystemTest, SetSizeExtendsWithZerosAndCutsKeepingPosition) {
  put("a.bin", "abcd");
  int h = files_->openExisting("a.bin");
  ASSERT_GE(h, 0);
  ASSERT_EQ(files_->seek(h, 2, SeekFrom::Start), 2);
  EXPECT_EQ(files_->setSize(h, 7), 0);
  EXPECT_EQ(files_->length(h), 7);
  EXPECT_EQ(files_->tell(h), 2);
  EXPECT_EQ(get("a.bin"), std::string("abcd\0\0\0", 7));
  EXPECT_EQ(files_->setSize(h, 1), 0);
  EXPECT_EQ(files_->length(h), 1);
  EXPECT_EQ(files_->tell(h), 2);
  EXPECT_EQ(files_->setSize(h, -1), -1);
  EXPECT_EQ(files_->close(h), 0);
  EXPECT_EQ(get("a.bin"), "a");
}

TEST_F(LinuxFileSystemTest, CreateTruncateEmptiesAndReadsOnly) {
  put("old.bin", "content");
  int h = files_->createTruncate("OLD.BIN");
  ASSERT_GE(h, 0);
  EXPECT_EQ(files_->length(h), 0);
  // The handle from createTruncate refuses writes.
  EXPECT_EQ(files_->write(h, "x", 1), -1);
  EXPECT_EQ(files_->close(h), 0);
  EXPECT_EQ(get("old.bin"), "");

  int fresh = files_->createTruncate("def\\new.bin");
  ASSERT_GE(fresh, 0);
  EXPECT_TRUE(fs::is_regular_file(root_ + "/def/new.bin"));
  EXPECT_EQ(files_->close(fresh), 0);
  // Missing folders are not created.
  EXPECT_EQ(files_->createTruncate("nofolder\\new.bin"), -1);
}

TEST_F(LinuxFileSystemTest, InvalidHandlesFail) {
  put("a.bin", "abcd");
  int closed = files_->openExisting("a.bin");
  ASSERT_GE(closed, 0);
  ASSERT_EQ(files_->close(closed), 0);
  char buffer[4];
  // Besides a closed handle and made-up numbers, 0, 1 and 2, which are open descriptors in any
  // process, must fail as handles of this file system.
  for (int h : {-1, closed, 0, 1, 2, 12345}) {
    SCOPED_TRACE(h);
    EXPECT_EQ(files_->read(h, buffer, 4), -1);
    EXPECT_EQ(files_->write(h, "x", 1), -1);
    EXPECT_EQ(files_->seek(h, 0, SeekFrom::Start), -1);
    EXPECT_EQ(files_->tell(h), -1);
    EXPECT_EQ(files_->length(h), -1);
    EXPECT_EQ(files_->setSize(h, 0), -1);
    EXPECT_EQ(files_->close(h), -1);
  }
}

TEST_F(LinuxFileSystemTest, NegativeCountsFail) {
  put("a.bin", "abcd");
  int h = files_->openExisting("a.bin");
  ASSERT_GE(h, 0);
  char buffer[4];
  EXPECT_EQ(files_->read(h, buffer, -1), -1);
  EXPECT_EQ(files_->write(h, buffer, -1), -1);
  EXPECT_EQ(files_->close(h), 0);
}

TEST_F(LinuxFileSystemTest, Exists) {
  put("def/avt5x.def", "x");
  // A link that points nowhere does not count as existing.
  fs::create_symlink(root_ + "/nowhere", root_ + "/dangling");
  struct Case {
    Bytes path;
    bool exists;
  };
  fs::create_symlink(root_ + "/def/avt5x.def", root_ + "/linked");
  // Only a regular file counts: a folder or an empty name is no file.
  for (const Case& c : {Case{"DEF\\AVT5X.DEF", true}, Case{"linked", true}, Case{"def", false}, Case{".", false},
                        Case{"", false}, Case{"def\\none", false}, Case{"dangling", false}}) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(files_->exists(c.path), c.exists);
  }
}

TEST_F(LinuxFileSystemTest, WholeFiles) {
  // A NUL byte, and a backslash byte as the second byte of a two-byte character, must reach the
  // file unchanged, since this is content, not a path.
  const Bytes content("a\0\x83\x5C" "b", 5);
  EXPECT_TRUE(files_->writeWholeFile("def\\w.bin", content));
  EXPECT_EQ(get("def/w.bin"), content);
  EXPECT_TRUE(files_->writeWholeFile("def\\w.bin", "z"));  // replaces
  Bytes out = "stale";
  EXPECT_TRUE(files_->readWholeFile("DEF\\W.BIN", out));
  EXPECT_EQ(out, "z");
  EXPECT_FALSE(files_->readWholeFile("def\\none.bin", out));
  // A failed read leaves out as it was.
  EXPECT_FALSE(files_->readWholeFile("def", out));
  EXPECT_EQ(out, "z");
  EXPECT_FALSE(files_->writeWholeFile("nofolder\\w.bin", "x"));
}

TEST_F(LinuxFileSystemTest, LargeWholeFileRoundTrips) {
  Bytes content;
  for (int i = 0; i < 200000; ++i) content += static_cast<char>(i * 7);
  ASSERT_TRUE(files_->writeWholeFile("big.bin", content));
  Bytes out;
  ASSERT_TRUE(files_->readWholeFile("big.bin", out));
  EXPECT_EQ(out, content);
}

TEST_F(LinuxFileSystemTest, CurrentFolderFollowsRelativePaths) {
  fs::create_directories(root_ + "/def/\xE6\xAD\xA6\xE5\xB0\x86");  // 武将
  put("def/\xE6\xAD\xA6\xE5\xB0\x86/x.txt", "x");
  EXPECT_EQ(files_->currentFolder(), root_);
  EXPECT_TRUE(files_->setCurrentFolder("DEF"));
  EXPECT_EQ(files_->currentFolder(), root_ + "/def");
  // The Shift-JIS form of the name reaches the folder made under its UTF-8 name, and currentFolder
  // reports it back in Shift-JIS.
  EXPECT_TRUE(files_->setCurrentFolder(".\\\x95\x90\x8F\xAB"));
  EXPECT_EQ(files_->currentFolder(), root_ + "/def/\x95\x90\x8F\xAB");
  EXPECT_TRUE(files_->exists("X.TXT"));
  EXPECT_TRUE(files_->setCurrentFolder("..\\.."));
  EXPECT_EQ(files_->currentFolder(), root_);
  EXPECT_FALSE(files_->setCurrentFolder("missing"));
  // A path ending at a file is no folder; every failure leaves the current folder where it was.
  EXPECT_FALSE(files_->setCurrentFolder("def\\..\\def\\\x95\x90\x8F\xAB\\x.txt"));
  EXPECT_EQ(files_->currentFolder(), root_);
}

// Two names are one file when they resolve to one: case counts on Linux,
// "..", a second slash and a link to a folder do not.
TEST_F(LinuxFileSystemTest, TheFileKeyIsTheFileAPathResolvesTo) {
  put("save.dat", "a");
  put("Save.dat", "b");
  fs::create_directory_symlink(root_ + "/def", root_ + "/link");
  EXPECT_NE(files_->fileKey("save.dat"), files_->fileKey("Save.dat"));
  EXPECT_EQ(files_->fileKey("def\\..\\save.dat"), files_->fileKey(".\\save.dat"));
  // Through the folder link, a file that does not exist yet still gets the same key as its real
  // path.
  EXPECT_EQ(files_->fileKey("link\\new.dat"), files_->fileKey("def\\new.dat"));  // not there yet
  EXPECT_EQ(files_->fileKey(files_->currentFolder() + "\\save.dat"), files_->fileKey("save.dat"));
  // The two names differ in a single byte, so they must give different keys.
  EXPECT_NE(files_->fileKey("\x83\x41.dat"), files_->fileKey("\x83\x61.dat"));  // ア, ヂ
}

// A folder named with a character Shift-JIS lacks ("café", "〜" as Linux
// input gives it) is shown in a form that names no folder, and a path built
// on what it shows still reaches it.
TEST_F(LinuxFileSystemTest, APathBuiltOnTheShownCurrentFolderReachesIt) {
  for (const char* name : {"caf\xC3\xA9", "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0\xE3\x80\x9C"}) {
    fs::create_directories(root_ + "/" + name);
    LinuxFileSystem files(root_ + "/" + name);
    const Bytes shown = files.currentFolder();
    // The shown form converted back to UTF-8 is not the folder's real name.
    ASSERT_NE(cp932ToUtf8(shown), root_ + "/" + name);  // the name as shown is not the folder's
    ASSERT_TRUE(files.makeFolder(shown + "\\backup"));
    ASSERT_TRUE(files.writeWholeFile(shown + "\\backup\\x.txt", "x"));
    EXPECT_EQ(get(std::string(name) + "/backup/x.txt"), "x");
    EXPECT_TRUE(files.exists(shown + "/backup/x.txt"));
    // The leading separator is swapped for a backslash, and the path must still resolve.
    EXPECT_TRUE(files.exists("\\" + shown.substr(1) + "\\backup\\x.txt"));  // as a program path is settled
  }
}

TEST_F(LinuxFileSystemTest, SetCurrentFolderLeavesTheProcessFolder) {
  const fs::path before = fs::current_path();
  ASSERT_TRUE(files_->setCurrentFolder("def"));
  // Setting the current folder is kept inside the file system and never changes the process's own
  // working folder.
  EXPECT_EQ(fs::current_path(), before);
}

}  // namespace
}  // namespace kirimine
