// A change cut short inside its write is undone when the file is opened next:
// the side file keeps the old bytes and length until the write has landed.
// Only a side file of ours, for that file, whose file still holds the
// interrupted write is ever played back.
#include "fileio/undo_journal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fileio/qbfio.h"
#include "fileio/undo_journal_text.h"
#include "platform/messages.h"
#include "support/test_app.h"

namespace kirimine {
namespace {

using testing::digits;

class UndoJournalTest : public ::testing::Test {
 protected:
  // Keeps the side file of a write of `now` at offset, as a guarded write
  // does before it begins.
  void keep(std::int64_t offset, const std::string& now, std::uint64_t identity = 0) {
    const std::string old = env.folder.read("x.bin");
    UndoRecord record("x.bin", identity, static_cast<std::int64_t>(old.size()));
    const auto oldN = std::clamp<std::int64_t>(static_cast<std::int64_t>(old.size()) - offset, 0,
                                               static_cast<std::int64_t>(now.size()));
    record.add(offset, bytes(old) + offset, static_cast<int>(oldN), bytes(now), static_cast<int>(now.size()));
    ASSERT_TRUE(record.keep(env.files));
  }
  static const std::uint8_t* bytes(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }
  // Writes "WWWWW" over the start of x.bin through `files` as a run does;
  // what the close gives (0 when everything landed, -1 when x.bin does not open).
  int writeFiveBytes(FileSystem& files) {
    Platform platform{env.sink, files, env.view, env.ime};
    QBFio writer;
    writer.bindPlatform(platform);
    writer.setFileName("x.bin");
    if (writer.openWithStatus() != 0) return -1;
    writer.setWriteLength(5);
    std::fill_n(writer.writeBuffer.begin(), 5, static_cast<std::uint8_t>('W'));
    writer.writeBlock();
    return writer.close();
  }
  // The side file that a write of ten X at 40 into y.bin, a file beside
  // x.bin holding old, keeps before it begins.
  std::string sideFileOfY(const std::string& old) {
    env.folder.write("y.bin", old);
    UndoRecord record("y.bin", 0, static_cast<std::int64_t>(old.size()));
    record.add(40, bytes(old) + 40, 10, bytes(std::string(10, 'X')), 10);
    EXPECT_TRUE(record.keep(env.files));
    return env.folder.read("y.bin.kmj");
  }
  std::uint64_t identityOf(const Bytes& name) {
    const int h = env.files.openExisting(name);
    const std::uint64_t id = env.files.identity(h);
    env.files.close(h);
    return id;
  }
  // Opens and closes x.bin as any scan does first.
  void openAndClose() {
    file().setFileName("x.bin");
    ASSERT_EQ(file().openWithStatus(), 0);
    file().close();
  }
  QP0& file() { return *env.app; }
  testing::TestApp env;
};

TEST_F(UndoJournalTest, OpeningAFileAfterACutShortWritePutsTheOldBytesBack) {
  const std::string old = digits(100);
  struct Case {
    const char* name;
    std::int64_t offset;
    std::string now;     // what the write was putting down
    std::string after;   // the file as the cut-short write left it
    int journalCut;      // bytes of the side file left (0: whole)
    bool undone;         // a message tells the user
  };
  const Case cases[] = {
      {"torn inside the range", 40, std::string(30, 'X'), old.substr(0, 40) + std::string(15, 'X') + old.substr(55), 0,
       true},
      {"grown past the old end", 90, std::string(30, 'X'), old.substr(0, 90) + std::string(20, 'X'), 0, true},
      {"side file cut short: the write never began", 40, std::string(30, 'X'), old, 100, false},
      {"refused before any byte landed", 40, std::string(30, 'X'), old, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env.sink.shown.clear();
    env.folder.write("x.bin", old);
    keep(c.offset, c.now);
    if (c.journalCut > 0) env.folder.write("x.bin.kmj", env.folder.read("x.bin.kmj").substr(0, c.journalCut));
    env.folder.write("x.bin", c.after);
    openAndClose();
    EXPECT_EQ(env.folder.read("x.bin"), old);
    EXPECT_FALSE(env.folder.exists("x.bin.kmj"));
    std::vector<Bytes> expected;
    if (c.undone) expected.push_back(Bytes(msg::kInterruptedWriteUndone) + "x.bin");
    EXPECT_EQ(env.sink.shown, expected);
  }
}

// A write of 61 bytes at 21 whose second, fourth and last 8-byte words keep
// their old bytes and whose others change (the side file keeps only the
// changed words of what is written), torn after each of its bytes as a kill
// inside the write leaves it: every tear is undone, or left alone where the
// landed bytes are still the old ones. Then the same file with one byte
// neither old nor new, in a changed word or in a kept one, past the tear or
// before it: never played back.
TEST_F(UndoJournalTest, AWriteTornAtAnyByteIsUndoneAndAnyByteChangedSinceIsSeen) {
  const std::string old = digits(100);
  const std::int64_t offset = 21;
  std::string now = old.substr(21, 61);
  for (std::size_t i = 0; i < now.size(); ++i) {
    const std::size_t word = i / 8;
    if (word != 1 && word != 3 && word != 7) now[i] = static_cast<char>('a' + i % 26);
  }
  for (std::size_t tear = 0; tear <= now.size() && !HasFailure(); ++tear) {
    SCOPED_TRACE("torn after " + std::to_string(tear) + " bytes");
    std::string torn = old;
    torn.replace(offset, tear, now.substr(0, tear));
    env.sink.shown.clear();
    env.folder.write("x.bin", old);
    keep(offset, now);
    env.folder.write("x.bin", torn);
    openAndClose();
    EXPECT_EQ(env.folder.read("x.bin"), old);
    EXPECT_FALSE(env.folder.exists("x.bin.kmj"));
    const bool landed = torn != old;
    EXPECT_EQ(env.sink.shown.size(), landed ? 1u : 0u);

    for (const std::size_t changed : {std::size_t{2}, std::size_t{9}, std::size_t{30}, std::size_t{60}}) {
      SCOPED_TRACE("byte " + std::to_string(changed) + " of the write changed since");
      std::filesystem::remove(env.folder.path() / "x.bin.stale.kmj");
      env.sink.shown.clear();
      env.folder.write("x.bin", old);
      keep(offset, now);
      std::string since = torn;
      since[static_cast<std::size_t>(offset) + changed] = '#';
      env.folder.write("x.bin", since);
      openAndClose();
      EXPECT_EQ(env.folder.read("x.bin"), since);
      EXPECT_TRUE(env.folder.exists("x.bin.stale.kmj"));
    }
  }
}

// A side file that the program wrote in its earlier form (3: every new byte
// kept, an FNV-1a sum) is still played back, and one of that form damaged is
// still removed without touching the file.
TEST_F(UndoJournalTest, ASideFileOfTheEarlierFormIsStillPlayedBack) {
  const std::string old = digits(100), now(30, 'X');
  const std::string torn = old.substr(0, 40) + now.substr(0, 15) + old.substr(55);
  auto number = [](std::uint64_t value, int width) {
    std::string out;
    for (int i = 0; i < width; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
    return out;
  };
  std::string form3 = "KIRIMINE SIDE FILE 3: old bytes of a change to the file it names\r\n\x1A";
  form3 += number(5, 4) + "x.bin" + number(0, 8) + number(100, 8) + number(1, 4);
  form3 += number(40, 8) + number(30, 4) + number(30, 4) + old.substr(40, 30) + now;
  std::uint64_t sum = 0xCBF29CE484222325u;
  for (const char c : form3) sum = (sum ^ static_cast<std::uint8_t>(c)) * 0x100000001B3u;
  struct Case {
    const char* name;
    std::string sideFile;
    std::string after;
    std::vector<Bytes> shown;
  };
  const Case cases[] = {
      {"whole", form3 + number(sum, 8), old, {Bytes(msg::kInterruptedWriteUndone) + "x.bin"}},
      {"sum does not match", form3 + number(sum + 1, 8), torn, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env.sink.shown.clear();
    env.folder.write("x.bin", torn);
    env.folder.write("x.bin.kmj", c.sideFile);
    openAndClose();
    EXPECT_EQ(env.folder.read("x.bin"), c.after);
    EXPECT_FALSE(env.folder.exists("x.bin.kmj"));
    EXPECT_EQ(env.sink.shown, c.shown);
  }
}

// Opening a file lists its folder once rather than looking up each of the
// ten side-file names, which costs a reading of the folder for each name that
// is not there. Names the listing could misjudge are all looked up.
TEST_F(UndoJournalTest, SideFilesAreLookedForWithOneListingOfTheFolder) {
  env.folder.write("x.bin", "0123");
  env.folder.write("x.bin.kmj", "a");
  env.folder.write("x.bin.3.kmj", "b");
  env.folder.write("x.bin.3.kmj.old", "c");
  env.folder.write("sub/x.bin", "0123");
  env.folder.write("sub/X.BIN.2.KMJ", "d");
  std::vector<Bytes> all;
  for (int choice = 0; choice < kUndoJournalNameChoices; ++choice)
    all.push_back(undoJournalName("nothere\\x.bin", choice));
  struct Case {
    Bytes name;
    std::vector<Bytes> expected;
  };
  const Case cases[] = {
      {"x.bin", {"x.bin.kmj", "x.bin.3.kmj"}},
      {".\\x.bin", {".\\x.bin.kmj", ".\\x.bin.3.kmj"}},
      {"sub\\x.bin", {"sub\\x.bin.2.kmj"}},
      {"sub\\y.bin", {}},
      {"nothere\\x.bin", all},  // a folder that cannot be listed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(undoJournalsThatMayExist(env.files, c.name), c.expected);
  }
  // A double-byte name (its second byte 0x5C is no separator), and a drive
  // letter without a folder: every name.
  for (const Bytes& name : {Bytes("\x95\x5C.bin"), Bytes("C:x.bin")}) {
    const std::vector<Bytes> found = undoJournalsThatMayExist(env.files, name);
    ASSERT_EQ(found.size(), static_cast<std::size_t>(kUndoJournalNameChoices));
    EXPECT_EQ(found.back(), undoJournalName(name, kUndoJournalNameChoices - 1));
  }
}

// Records the names and contents of the new files made.
class RecordingCreates : public testing::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  CreateResult createNew(const Bytes& path, const Bytes& content) override {
    written.push_back(path);
    contents.push_back(content);
    return real_.createNew(path, content);
  }
  std::vector<Bytes> written;
  std::vector<Bytes> contents;
};

// A side file is written whole before its write begins, so one cut short
// before its header is whole (the program killed between making it and
// writing it) guards nothing: the next open removes it and leaves the file
// as it is.
TEST_F(UndoJournalTest, ASideFileCutShortBeforeItsHeaderIsRemoved) {
  const std::string old = digits(100);
  const std::string side = sideFileOfY(old);
  const std::string changed = old.substr(0, 40) + std::string(10, 'X') + old.substr(50);
  for (const std::string& left : {std::string(), side.substr(0, 12), side.substr(0, side.find("y.bin") + 2)}) {
    SCOPED_TRACE(std::to_string(left.size()) + " bytes left");
    env.sink.shown.clear();
    env.folder.write("x.bin", changed);
    env.folder.write("x.bin.kmj", left);
    openAndClose();
    EXPECT_EQ(env.folder.read("x.bin"), changed);
    EXPECT_FALSE(env.folder.exists("x.bin.kmj"));
    EXPECT_TRUE(env.sink.shown.empty());
  }
}

TEST_F(UndoJournalTest, AFileOfTheSideFilesNameThatIsNotOursIsLeftAlone) {
  const std::string old = digits(100);
  // A side file of ours for another file of the same folder.
  const std::string ofY = sideFileOfY(old);
  struct Case {
    const char* name;
    std::string content;
  };
  const Case cases[] = {
      {"a player's own notes", "my notes about x.bin\r\n"},
      {"our side file of another file", ofY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env.sink.shown.clear();
    env.folder.write("x.bin", old.substr(0, 40) + std::string(10, 'X') + old.substr(50));
    env.folder.write("x.bin.kmj", c.content);
    openAndClose();
    EXPECT_EQ(env.folder.read("x.bin"), old.substr(0, 40) + std::string(10, 'X') + old.substr(50));
    EXPECT_TRUE(env.sink.shown.empty());

    // A write goes on, guarded under the next free name.
    RecordingCreates recording(env.files);
    EXPECT_EQ(writeFiveBytes(recording), 0);
    // The name that is taken is passed over; nothing is written over it.
    EXPECT_EQ(recording.written, (std::vector<Bytes>{"x.bin.kmj", "x.bin.1.kmj"}));
    EXPECT_EQ(env.folder.read("x.bin").substr(0, 5), "WWWWW");
    EXPECT_EQ(env.folder.read("x.bin.kmj"), c.content);
    EXPECT_FALSE(env.folder.exists("x.bin.1.kmj"));
    EXPECT_TRUE(env.sink.shown.empty());
  }
}

TEST_F(UndoJournalTest, ASideFileWhoseFileHasChangedSinceIsPutAsideNotPlayedBack) {
  const std::string old = digits(100);
  const std::string torn = old.substr(0, 40) + std::string(15, 'X') + old.substr(55);
  struct Case {
    const char* name;
    std::string now;        // the file when it is opened again
    bool replaced;          // another file was put in its place
    bool asideTaken;        // x.bin.stale.kmj is there already
  };
  const Case cases[] = {
      {"a guarded byte neither old nor new", old.substr(0, 40) + "XXXXQ" + old.substr(45), false, false},
      {"shorter than before the write", old.substr(0, 60), false, false},
      {"longer than the write made it", torn + "more", false, false},
      {"another file with the torn bytes put in its place", torn, true, false},
      {"saved again, an older side file put aside already", old.substr(0, 40) + "Q" + old.substr(41), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env.sink.shown.clear();
    std::filesystem::remove(env.folder.path() / "x.bin.stale.kmj");
    std::filesystem::remove(env.folder.path() / "x.bin.stale.1.kmj");
    env.folder.write("x.bin", old);
    keep(40, std::string(30, 'X'), identityOf("x.bin"));
    const std::string sideFile = env.folder.read("x.bin.kmj");
    if (c.asideTaken) env.folder.write("x.bin.stale.kmj", "older");
    if (c.replaced) {
      env.folder.write("x.new", c.now);
      std::filesystem::rename(env.folder.path() / "x.new", env.folder.path() / "x.bin");
    } else {
      env.folder.write("x.bin", c.now);
    }
    openAndClose();
    const Bytes aside = c.asideTaken ? "x.bin.stale.1.kmj" : "x.bin.stale.kmj";
    EXPECT_EQ(env.folder.read("x.bin"), c.now);
    EXPECT_FALSE(env.folder.exists("x.bin.kmj"));
    EXPECT_EQ(env.folder.read(aside), sideFile);
    EXPECT_EQ(env.sink.shown, std::vector<Bytes>{Bytes(msg::kInterruptedWriteStale) + "x.bin" +
                                                 msg::kStaleSideFileKept + aside + ")"});
    // Put aside, it is not looked at again.
    env.sink.shown.clear();
    openAndClose();
    EXPECT_TRUE(env.sink.shown.empty());
  }
}

TEST_F(UndoJournalTest, ACutToZeroRemovesOnlyOurSideFiles) {
  env.folder.write("x.bin", digits(100));
  env.folder.write("x.bin.kmj", "a player's file");
  keep(10, "XY");
  ASSERT_TRUE(env.folder.exists("x.bin.1.kmj"));
  env.app->createTruncate("x.bin");
  env.app->close();
  EXPECT_EQ(env.folder.read("x.bin"), "");
  EXPECT_EQ(env.folder.read("x.bin.kmj"), "a player's file");
  EXPECT_FALSE(env.folder.exists("x.bin.1.kmj"));
}

TEST_F(UndoJournalTest, AWriteThatLandedLeavesNoSideFile) {
  env.folder.write("x.bin", digits(100));
  file().setFileName("x.bin");
  ASSERT_EQ(file().openWithStatus(), 0);
  for (int k = 0; k < 3; ++k) {
    file().setBlockLength(10);
    file().countedRead();
    file().seekBy(-10);
    std::fill_n(file().writeBuffer.begin(), 10, static_cast<std::uint8_t>('A' + k));
    file().setWriteLength(10);
    file().writeBlock();
  }
  EXPECT_EQ(file().close(), 0);
  EXPECT_EQ(env.folder.read("x.bin"), std::string(10, 'A') + std::string(10, 'B') + std::string(10, 'C') + digits(100).substr(30));
  EXPECT_FALSE(env.folder.exists("x.bin.kmj"));
  EXPECT_TRUE(env.sink.shown.empty());
}

// Forwards to the real files; once cut, a write of more than 1000 bytes puts
// only its first 1234 bytes down and fails, and every later write fails, as
// when the program dies inside that write.
class CuttingWrites : public testing::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  int write(int h, const void* src, int n) override {
    if (dead) return -1;
    if (n <= 1000) return real_.write(h, src, n);
    dead = true;
    real_.write(h, src, 1234);
    return -1;
  }
  int setSize(int h, std::int64_t size) override { return dead ? -1 : real_.setSize(h, size); }
  bool dead = false;
};

// Every seventh block of a window gets its first and last byte changed; the
// write of the window is cut in the middle of a block.
TEST_F(UndoJournalTest, AWindowWrittenBackInPartIsUndoneAtTheNextOpen) {
  const std::string old = digits(10000);
  env.folder.write("x.bin", old);
  CuttingWrites cutting(env.files);
  Platform platform{env.sink, cutting, env.view, env.ime};
  QBFio file;
  file.bindPlatform(platform);
  file.setFileName("x.bin");
  ASSERT_EQ(file.openWithStatus(), 0);
  for (int block = 0; block < 100; ++block) {
    file.setBlockLength(100);
    ASSERT_EQ(file.countedRead(), 100);
    if (block % 7 != 0) continue;
    file.seekBy(-100);
    std::copy_n(file.readBuffer.begin(), 100, file.writeBuffer.begin());
    file.writeBuffer[0] = file.writeBuffer[99] = 'Z';
    file.setWriteLength(100);
    file.writeBlock();
  }
  EXPECT_EQ(file.close(), -1);
  ASSERT_TRUE(env.folder.read("x.bin").substr(1000, 1000) != old.substr(1000, 1000));  // left torn by the cut
  ASSERT_TRUE(env.folder.exists("x.bin.kmj"));

  env.sink.shown.clear();
  this->file().setFileName("x.bin");
  ASSERT_EQ(this->file().openWithStatus(), 0);
  this->file().close();
  // The first block went to the file by itself and landed; the window's
  // blocks are all as before.
  std::string expected = old;
  expected[0] = expected[99] = 'Z';
  EXPECT_TRUE(env.folder.read("x.bin") == expected);
  EXPECT_FALSE(env.folder.exists("x.bin.kmj"));
  EXPECT_EQ(env.sink.shown, std::vector<Bytes>{Bytes(msg::kInterruptedWriteUndone) + "x.bin"});
}

// Forwards to the real files but lets no file grow past `limit` bytes, as a
// file-size limit (ulimit -f) does: a write that crosses it puts down what
// fits and falls short; one that begins past it fails.
class SizeLimit : public testing::ForwardingFileSystem {
 public:
  SizeLimit(FileSystem& real, std::int64_t limit) : ForwardingFileSystem(real), limit_(limit) {}
  int write(int h, const void* src, int n) override {
    const std::int64_t at = real_.tell(h);
    if (at < 0 || at >= limit_) return -1;
    return real_.write(h, src, static_cast<int>(std::min<std::int64_t>(n, limit_ - at)));
  }
  bool writeWholeFile(const Bytes& path, const Bytes& content) override {
    const auto fits = static_cast<std::size_t>(limit_);
    return real_.writeWholeFile(path, content.substr(0, fits)) && content.size() <= fits;
  }

 private:
  std::int64_t limit_;
};

// The blocks at 500, 600 and 2500 change. The blocks before the disk's limit
// land; each one refused is shown once and left as it was (the one at 500
// under a limit of 512 partly landed and is put back), the blocks after a
// refused one are read where they are, and no side file stays behind.
TEST_F(UndoJournalTest, WritesRefusedInPartKeepTheBlocksBeforeTheRefusal) {
  const std::string old = digits(3000);
  struct Case {
    std::int64_t limit;
    int refused;
    int closeResult;  // -1 when a refusal came to light at close
    std::string result;
  };
  const Case cases[] = {
      {1024, 1, -1, old.substr(0, 500) + std::string(200, 'Z') + old.substr(700)},
      {512, 3, 0, old},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    env.sink.shown.clear();
    env.folder.write("x.bin", old);
    SizeLimit limited(env.files, c.limit);
    Platform platform{env.sink, limited, env.view, env.ime};
    QBFio file;
    file.bindPlatform(platform);
    file.setFileName("x.bin");
    ASSERT_EQ(file.openWithStatus(), 0);
    std::string seen;
    for (int block = 0; block < 30; ++block) {
      file.setBlockLength(100);
      ASSERT_EQ(file.countedRead(), 100);
      seen.append(file.readBuffer.begin(), file.readBuffer.begin() + 100);
      if (block != 5 && block != 6 && block != 25) continue;
      file.seekBy(-100);
      std::fill_n(file.writeBuffer.begin(), 100, static_cast<std::uint8_t>('Z'));
      file.setWriteLength(100);
      file.writeBlock();
    }
    EXPECT_TRUE(seen == old);
    EXPECT_EQ(file.close(), c.closeResult);
    EXPECT_EQ(env.sink.shown, std::vector<Bytes>(static_cast<std::size_t>(c.refused), msg::kWriteError));
    EXPECT_TRUE(env.folder.read("x.bin") == c.result);
    for (const auto& entry : std::filesystem::directory_iterator(env.folder.path()))
      EXPECT_EQ(entry.path().filename(), "x.bin");
  }
}

// Refuses every new file, as a folder that takes none (read-only) does.
class NoNewFiles : public testing::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  CreateResult createNew(const Bytes&, const Bytes&) override { return CreateResult::kFailed; }
};

// When no side file can be made beside a file, the guard does not switch
// itself off: the change is refused, the file stays as it was, the player is
// told which file, and the run stops.
TEST_F(UndoJournalTest, AChangeThatNoSideFileCanGuardIsRefused) {
  const std::string old = digits(100);
  struct Case {
    const char* name;
    bool folderTakesFiles;
  };
  const Case cases[] = {
      {"a folder that takes no new files", false},
      {"every side-file name taken", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env.folder.write("x.bin", old);
    for (int choice = 0; c.folderTakesFiles && choice < kUndoJournalNameChoices; ++choice)
      env.folder.write(undoJournalName("x.bin", choice), "a player's file");
    env.files.clearRefusal();
    env.sink.shown.clear();
    NoNewFiles readOnly(env.files);
    writeFiveBytes(c.folderTakesFiles ? static_cast<FileSystem&>(env.files) : readOnly);
    EXPECT_EQ(env.folder.read("x.bin"), old);
    EXPECT_EQ(env.sink.shown, std::vector<Bytes>{Bytes(msg::kSideFileNotMade) + "x.bin"});
    EXPECT_TRUE(env.files.changeRefused());
    for (int choice = 0; c.folderTakesFiles && choice < kUndoJournalNameChoices; ++choice)
      EXPECT_EQ(env.folder.read(undoJournalName("x.bin", choice)), "a player's file");
  }
}

#ifndef _WIN32
// A link at the side file's name, even one that points nowhere, takes the
// name: the side file is made under the next one, never through the link.
TEST_F(UndoJournalTest, ALinkAtTheSideFilesNameIsNotFollowed) {
  testing::ScratchFolder elsewhere;
  std::filesystem::create_symlink(elsewhere.path() / "out.kmj", env.folder.path() / "x.bin.kmj");
  env.folder.write("x.bin", digits(100));
  RecordingCreates recording(env.files);
  EXPECT_EQ(writeFiveBytes(recording), 0);
  EXPECT_EQ(recording.written, (std::vector<Bytes>{"x.bin.kmj", "x.bin.1.kmj"}));
  EXPECT_EQ(env.folder.read("x.bin"), "WWWWW" + digits(100).substr(5));
  EXPECT_FALSE(elsewhere.exists("out.kmj"));
  EXPECT_TRUE(std::filesystem::is_symlink(env.folder.path() / "x.bin.kmj"));
  EXPECT_FALSE(env.folder.exists("x.bin.1.kmj"));
}
#endif

// A side file names its file by its full path; one that an older program
// wrote may name it as the program gave it (against the current folder) or
// by its bare name (beside the side file). It is played back only into the
// file it names, as the system finds files.
TEST_F(UndoJournalTest, ASideFileIsPlayedBackOnlyIntoTheFileItNames) {
  const std::string old = digits(100), now(30, 'X');
  const std::string torn = old.substr(0, 40) + now.substr(0, 15) + old.substr(55);
  env.folder.write("else/x.bin", old);
  const Bytes here = env.files.currentFolder();
  struct Case {
    const char* name;
    Bytes file;
    Bytes recorded;
    bool ours;
  };
  const Case cases[] = {
      {"its full path", "save\\x.bin", here + "\\save\\x.bin", true},
      {"its full path in other letters", "save\\x.bin", here + "\\SAVE\\X.BIN", true},
      {"the full path of a file of its name elsewhere", "save\\x.bin", here + "\\else\\x.bin", false},
      {"its path as the program gave it", "save\\x.bin", ".\\save\\x.bin", true},
      {"another folder's file as the program gave it", "save\\x.bin", "else\\x.bin", false},
      {"its bare name", "save\\x.bin", "x.bin", true},
      {"another bare name", "save\\x.bin", "y.bin", false},
      {"a bare name one second byte apart", "save\\\x83\x41.bin", "\x83\x61.bin", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env.folder.write("save/.keep", "");
    ASSERT_TRUE(env.files.writeWholeFile(c.file, old));
    UndoRecord record;
    record.reset(c.file, c.recorded, 0, 100);
    record.add(40, bytes(old) + 40, 30, bytes(now), 30);
    ASSERT_TRUE(record.keep(env.files));
    ASSERT_TRUE(env.files.writeWholeFile(c.file, torn));
    env.sink.shown.clear();
    file().setFileName(c.file);
    ASSERT_EQ(file().openWithStatus(), 0);
    file().close();
    Bytes after;
    ASSERT_TRUE(env.files.readWholeFile(c.file, after));
    EXPECT_EQ(after, c.ours ? old : torn);
    EXPECT_EQ(env.files.exists(undoJournalName(c.file)), !c.ours);
    EXPECT_EQ(env.sink.shown, c.ours ? std::vector<Bytes>{Bytes(msg::kInterruptedWriteUndone) + c.file}
                                     : std::vector<Bytes>{});
    env.files.removeFile(undoJournalName(c.file));
  }
}

TEST_F(UndoJournalTest, ASideFileRecordsTheFullPathOfItsFile) {
  env.folder.write("x.bin", digits(100));
  RecordingCreates recording(env.files);
  EXPECT_EQ(writeFiveBytes(recording), 0);
  ASSERT_EQ(recording.contents.size(), 1u);
  Bytes recorded;
  KeptWrite kept;
  const auto note = [&](const Bytes& name) {
    recorded = name;
    return true;
  };
  EXPECT_EQ(readSideFile(recording.contents[0], note, kept), SideFileKind::kWhole);
  EXPECT_EQ(recorded, env.files.currentFolder() + "\\x.bin");
}

}  // namespace
}  // namespace kirimine
