#include "fileio/buffered_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "fileio/qbfio.h"
#include "platform/messages.h"
#include "support/test_app.h"

namespace kirimine {
namespace {

using Messages = std::vector<Bytes>;

// Random operations over a file: block walks with some blocks written back,
// seeks near and far, writes that extend the file, large transfers.
enum class Kind { Read, Write, WriteBack, SeekTo, SeekBy, Tell, Length, FarSeek };

struct Op {
  Kind kind;
  std::int64_t arg = 0;  // seek target or distance
  int n = 0;             // bytes
};

struct Mix {
  unsigned seed;
  int steps;
  int fileSize;
  int maxBlock;  // block reads and writes are 1..maxBlock bytes
  int bigMax;    // whole transfers are up to bigMax bytes
};

void PrintTo(const Mix& m, std::ostream* os) {
  *os << "seed " << m.seed << ", " << m.steps << " steps, file " << m.fileSize << ", blocks up to " << m.maxBlock;
}

std::vector<Op> randomOps(const Mix& mix) {
  std::mt19937 rng(mix.seed);
  auto pick = [&](std::int64_t lo, std::int64_t hi) {
    return lo + static_cast<std::int64_t>(rng() % static_cast<std::uint64_t>(hi - lo + 1));
  };
  const int blockSizes[] = {1, 2, 3, 16, 17, 256, mix.maxBlock};
  std::vector<Op> ops;
  while (static_cast<int>(ops.size()) < mix.steps) {
    int block = pick(0, 3) == 0 ? static_cast<int>(pick(1, mix.maxBlock)) : blockSizes[pick(0, 6)];
    block = std::min(block, mix.maxBlock);
    switch (pick(0, 9)) {
      case 0: ops.push_back({Kind::SeekTo, pick(-3, mix.fileSize + 2 * mix.maxBlock)}); break;
      case 1: ops.push_back({Kind::SeekBy, pick(-2 * mix.maxBlock, 2 * mix.maxBlock)}); break;
      case 2: ops.push_back({Kind::Tell}); ops.push_back({Kind::Length}); break;
      case 3: ops.push_back({Kind::Write, 0, block}); break;
      case 4: ops.push_back({pick(0, 1) ? Kind::Read : Kind::Write, 0, static_cast<int>(pick(1, mix.bigMax))}); break;
      case 5: ops.push_back({Kind::FarSeek, pick(0, 1) ? (std::int64_t{1} << 40) : -pick(1, 1 << 20)}); break;
      default: {
        // A walk of blocks, about one in eight written back where it was read:
        // new bytes, or (arg 1) the bytes read with one of them changed.
        for (std::int64_t k = pick(1, 400); k > 0; --k) {
          ops.push_back({Kind::Read, 0, block});
          if (pick(0, 7) == 0) ops.push_back({Kind::WriteBack, pick(0, 1), block});
        }
      }
    }
  }
  return ops;
}

std::string randomBytes(std::mt19937& rng, std::size_t n) {
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng() & 0xFF);
  return s;
}

// The same operations through the buffers (with a small window, so that
// windows are crossed often) and through plain FileSystem calls on a copy:
// every result, every byte read and the final files must be the same.
struct BufferedCase {
  const char* name;
  int window;
  Mix mix;
};

void PrintTo(const BufferedCase& c, std::ostream* os) {
  *os << c.name << " window " << c.window << ", ";
  PrintTo(c.mix, os);
}

class BufferedFileProperty : public ::testing::TestWithParam<BufferedCase> {
 protected:
  testing::TestApp env;
};

TEST_P(BufferedFileProperty, AnswersExactlyAsTheUnbufferedCalls) {
  const BufferedCase& c = GetParam();
  std::mt19937 rng(c.mix.seed + 1);
  std::string initial = randomBytes(rng, static_cast<std::size_t>(c.mix.fileSize));
  env.folder.write("a.bin", initial);
  env.folder.write("b.bin", initial);
  FileSystem& fs = env.files;
  BufferedFile buffered(c.window);
  int a = fs.openExisting("a.bin"), b = fs.openExisting("b.bin");
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  buffered.adopt(fs, a, "a.bin");

  std::vector<Op> ops = randomOps(c.mix);
  std::string lastRead;
  for (std::size_t i = 0; i < ops.size() && !HasFailure(); ++i) {
    const Op& op = ops[i];
    SCOPED_TRACE("step " + std::to_string(i) + " kind " + std::to_string(static_cast<int>(op.kind)) + " n " +
                 std::to_string(op.n) + " arg " + std::to_string(op.arg));
    std::string data = randomBytes(rng, static_cast<std::size_t>(std::max(op.n, 0)));
    switch (op.kind) {
      case Kind::Read: {
        std::string x(static_cast<std::size_t>(op.n), '#'), y = x;
        EXPECT_EQ(buffered.read(fs, a, x.data(), op.n), fs.read(b, y.data(), op.n));
        EXPECT_EQ(x, y);
        lastRead = x;
        break;
      }
      case Kind::WriteBack:
        if (op.arg == 1 && lastRead.size() == data.size()) {
          data = lastRead;
          data[rng() % data.size()] ^= 1;
        }
        EXPECT_EQ(buffered.seek(fs, a, -op.n, SeekFrom::Current), fs.seek(b, -op.n, SeekFrom::Current));
        [[fallthrough]];
      case Kind::Write:
        EXPECT_EQ(buffered.write(fs, a, data.data(), op.n), fs.write(b, data.data(), op.n));
        break;
      case Kind::SeekTo:
        EXPECT_EQ(buffered.seek(fs, a, op.arg, SeekFrom::Start), fs.seek(b, op.arg, SeekFrom::Start));
        break;
      case Kind::SeekBy:
        EXPECT_EQ(buffered.seek(fs, a, op.arg, SeekFrom::Current), fs.seek(b, op.arg, SeekFrom::Current));
        break;
      case Kind::Tell: EXPECT_EQ(buffered.tell(fs, a), fs.tell(b)); break;
      case Kind::Length: EXPECT_EQ(buffered.length(fs, a), fs.length(b)); break;
      case Kind::FarSeek: {
        std::int64_t back = fs.tell(b);
        EXPECT_EQ(buffered.seek(fs, a, op.arg, SeekFrom::Start), fs.seek(b, op.arg, SeekFrom::Start));
        EXPECT_EQ(buffered.tell(fs, a), fs.tell(b));
        char x[8], y[8];
        EXPECT_EQ(buffered.read(fs, a, x, 8), fs.read(b, y, 8));
        EXPECT_EQ(buffered.seek(fs, a, back, SeekFrom::Start), fs.seek(b, back, SeekFrom::Start));
        break;
      }
    }
  }
  EXPECT_EQ(buffered.close(fs, a), 0);
  EXPECT_EQ(fs.close(b), 0);
  EXPECT_EQ(buffered.takeWriteFailures(), 0);
  EXPECT_EQ(env.folder.read("a.bin"), env.folder.read("b.bin"));
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, BufferedFileProperty,
    ::testing::Values(BufferedCase{"tiny", 64, {1, 4000, 3000, 40, 200}},
                      BufferedCase{"small", 1000, {2, 4000, 6000, 300, 3000}},
                      BufferedCase{"blockSized", 4100, {3, 3000, 30000, 4100, 9000}},
                      BufferedCase{"emptyFile", 256, {4, 3000, 0, 100, 700}},
                      BufferedCase{"realWindow", kFileWindowSize, {5, 6000, 700000, 4100, 300000}}),
    [](const auto& row) { return std::string(row.param.name); });

// The same through the block file's own calls, with its real window, as the
// scan engine drives it: block reads into the read buffer, blocks written back
// from the write buffer, whole transfers, seeks, tell and length.
class QBFioProperty : public ::testing::TestWithParam<Mix> {
 protected:
  testing::TestApp env;
};

TEST_P(QBFioProperty, BlockFileAnswersExactlyAsTheUnbufferedCalls) {
  const Mix& mix = GetParam();
  std::mt19937 rng(mix.seed + 1);
  std::string initial = randomBytes(rng, static_cast<std::size_t>(mix.fileSize));
  env.folder.write("a.bin", initial);
  env.folder.write("b.bin", initial);
  FileSystem& fs = env.files;
  QP0& file = *env.app;
  file.setFileName("a.bin");
  ASSERT_EQ(file.openWithStatus(), 0);
  int b = fs.openExisting("b.bin");
  ASSERT_GE(b, 0);
  std::array<std::uint8_t, kBlockBufferSize> mirror = file.readBuffer;

  std::vector<Op> ops = randomOps(mix);
  for (std::size_t i = 0; i < ops.size() && !HasFailure(); ++i) {
    const Op& op = ops[i];
    SCOPED_TRACE("step " + std::to_string(i) + " kind " + std::to_string(static_cast<int>(op.kind)) + " n " +
                 std::to_string(op.n) + " arg " + std::to_string(op.arg));
    std::string data = randomBytes(rng, static_cast<std::size_t>(std::max(op.n, 0)));
    Messages expected;
    bool block = op.n <= kBlockBufferSize;
    switch (op.kind) {
      case Kind::Read:
        if (block) {
          file.setBlockLength(op.n);
          int plain = fs.read(b, mirror.data(), op.n);
          if (i % 2 == 0) {
            EXPECT_EQ(file.countedRead(), plain);
            EXPECT_EQ(file.lastReadCount(), plain);
          } else {
            file.readBlock();
          }
          if (plain < 0) expected.push_back(msg::kReadError);
          EXPECT_TRUE(file.readBuffer == mirror);
        } else {
          std::string x(static_cast<std::size_t>(op.n), '#'), y = x;
          int plain = fs.read(b, y.data(), op.n);
          EXPECT_EQ(file.read(x.data(), op.n), plain == op.n ? 0 : 1);
          if (plain != op.n) expected.push_back(msg::kReadError);
          EXPECT_EQ(x, y);
        }
        break;
      case Kind::WriteBack:
        file.seekBy(-op.n);
        fs.seek(b, -op.n, SeekFrom::Current);
        [[fallthrough]];
      case Kind::Write:
        if (block) {
          std::memcpy(file.writeBuffer.data(), data.data(), data.size());
          file.setWriteLength(op.n);
          file.writeBlock();
        } else {
          EXPECT_EQ(file.write(data.data(), op.n), 0);
        }
        EXPECT_EQ(fs.write(b, data.data(), op.n), op.n);
        break;
      case Kind::SeekTo:
        file.seekTo(op.arg);
        fs.seek(b, op.arg, SeekFrom::Start);
        break;
      case Kind::SeekBy:
        file.seekBy(op.arg);
        fs.seek(b, op.arg, SeekFrom::Current);
        break;
      case Kind::Tell: EXPECT_EQ(file.tell(), fs.tell(b)); break;
      case Kind::Length: EXPECT_EQ(file.fileLength(), fs.length(b)); break;
      case Kind::FarSeek: {
        std::int64_t back = fs.tell(b);
        file.seekTo(op.arg);
        fs.seek(b, op.arg, SeekFrom::Start);
        EXPECT_EQ(file.tell(), fs.tell(b));
        file.setBlockLength(8);
        EXPECT_EQ(file.countedRead(), fs.read(b, mirror.data(), 8));
        file.seekTo(back);
        fs.seek(b, back, SeekFrom::Start);
        break;
      }
    }
    EXPECT_EQ(env.takeMessages(), expected);
  }
  EXPECT_EQ(file.fileLength(), fs.length(b));
  EXPECT_EQ(file.close(), 0);
  EXPECT_EQ(fs.close(b), 0);
  EXPECT_TRUE(env.sink.shown.empty());
  EXPECT_EQ(env.folder.read("a.bin"), env.folder.read("b.bin"));
}

INSTANTIATE_TEST_SUITE_P(Seeds, QBFioProperty,
                         ::testing::Values(Mix{11, 8000, 700000, 4100, 300000}, Mix{12, 8000, 300000, 64, 200000},
                                           Mix{13, 4000, 1000, 4100, 5000}),
                         [](const auto& run) { return "seed" + std::to_string(run.param.seed); });

// Two handles used in turn at random, as a copy run uses them, with each
// handle's blocks near the other's or far from them: on one file (each reads
// what the other wrote), or on two files of one name in two folders (neither
// sees the other's bytes), with the system telling the files' identities or
// not. Every result, every byte read and the files at the end are those of the
// same calls on two plain handles of copies.
struct TwoHandleCase {
  const char* name;
  unsigned seed;
  int window;
  int fileSize;
  int spread;  // how far from the other handle's position a seek may land
  bool oneFile;
  bool identityKnown;
};

void PrintTo(const TwoHandleCase& c, std::ostream* os) { *os << c.name; }

// The real files, whose identities the system cannot tell.
class NoIdentities : public testing::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  std::uint64_t identity(int) override { return 0; }
};

class TwoHandles : public ::testing::TestWithParam<TwoHandleCase> {
 protected:
  testing::TestApp env;
};

TEST_P(TwoHandles, EachHandleReadsWhatWasWrittenToItsFile) {
  const TwoHandleCase& c = GetParam();
  std::mt19937 rng(c.seed);
  auto pick = [&](std::int64_t lo, std::int64_t hi) {
    return lo + static_cast<std::int64_t>(rng() % static_cast<std::uint64_t>(hi - lo + 1));
  };
  const std::string initial[2] = {randomBytes(rng, static_cast<std::size_t>(c.fileSize)),
                                  randomBytes(rng, static_cast<std::size_t>(c.fileSize))};
  const Bytes buffered[2] = {"p/x.bin", c.oneFile ? "p/x.bin" : "q/x.bin"};
  const Bytes plain[2] = {"r/x.bin", c.oneFile ? "r/x.bin" : "s/x.bin"};
  for (int h : {0, 1}) {
    env.folder.write(buffered[h], initial[h]);
    env.folder.write(plain[h], initial[h]);
  }
  NoIdentities noIdentities(env.files);
  FileSystem& fs = c.identityKnown ? static_cast<FileSystem&>(env.files) : noIdentities;
  BufferedFile files(c.window);
  int a[2], b[2];
  for (int h : {0, 1}) {
    a[h] = fs.openExisting(buffered[h]);
    b[h] = fs.openExisting(plain[h]);
    files.adopt(fs, a[h], h == 0 ? "p\\x.bin" : ".\\" + buffered[1]);
  }
  for (int step = 0; step < 20000 && !HasFailure(); ++step) {
    const int h = static_cast<int>(pick(0, 1));
    const int n = static_cast<int>(pick(1, 64));
    SCOPED_TRACE("step " + std::to_string(step) + " handle " + std::to_string(h));
    switch (pick(0, 9)) {
      case 0: {
        const std::int64_t nearby = fs.tell(b[1 - h]) + pick(-c.spread, c.spread);
        EXPECT_EQ(files.seek(fs, a[h], nearby, SeekFrom::Start), fs.seek(b[h], nearby, SeekFrom::Start));
        break;
      }
      case 1: EXPECT_EQ(files.length(fs, a[h]), fs.length(b[h])); break;
      case 2:
      case 3:
      case 4: {
        const std::string data = randomBytes(rng, static_cast<std::size_t>(n));
        EXPECT_EQ(files.write(fs, a[h], data.data(), n), fs.write(b[h], data.data(), n));
        break;
      }
      default: {
        std::string x(static_cast<std::size_t>(n), '#'), y = x;
        EXPECT_EQ(files.read(fs, a[h], x.data(), n), fs.read(b[h], y.data(), n));
        EXPECT_EQ(x, y);
      }
    }
  }
  for (int h : {0, 1}) {
    EXPECT_EQ(files.close(fs, a[h]), 0);
    EXPECT_EQ(fs.close(b[h]), 0);
  }
  EXPECT_EQ(files.takeWriteFailures(), 0);
  for (int h : {0, 1}) {
    EXPECT_EQ(env.folder.read(buffered[h]), env.folder.read(plain[h]));
    EXPECT_FALSE(env.folder.exists(buffered[h] + ".kmj"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, TwoHandles,
    ::testing::Values(TwoHandleCase{"oneFileNearSmallWindow", 21, 64, 3000, 100, true, true},
                      TwoHandleCase{"oneFileApartSmallWindow", 22, 256, 8000, 4000, true, true},
                      TwoHandleCase{"oneFileNearRealWindow", 23, kFileWindowSize, 300000, 2000, true, true},
                      TwoHandleCase{"oneFileApartRealWindow", 24, kFileWindowSize, 3 << 20, 2 << 20, true, true},
                      TwoHandleCase{"oneFileNoIdentity", 25, 256, 3000, 100, true, false},
                      TwoHandleCase{"twoFilesOfOneName", 26, 256, 3000, 100, false, true},
                      TwoHandleCase{"twoFilesOfOneNameNoIdentity", 27, 256, 3000, 100, false, false}),
    [](const auto& row) { return std::string(row.param.name); });

// Notes where each write to the data file lands.
class RecordingWrites : public testing::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  int write(int h, const void* src, int n) override {
    if (h == watched) writes.push_back({real_.tell(h), n});
    return real_.write(h, src, n);
  }
  int watched = -1;
  std::vector<std::pair<std::int64_t, int>> writes;
};

// A scan that changes a byte here and there writes out only the 256-byte
// pieces of the window that changed, each as far as its pending bytes reach,
// and a block written back unchanged costs no write.
TEST(BufferedFileWrites, OnlyThePiecesThatChangeAreWritten) {
  struct Change {
    int block;   // of 100 bytes
    int at;      // byte changed inside it; -1: written back as read
  };
  struct Case {
    const char* name;
    std::vector<Change> changes;
    std::vector<std::pair<std::int64_t, int>> writes;
  };
  const Case cases[] = {
      {"one byte in each of two far blocks", {{10, 0}, {300, 5}}, {{1000, 24}, {29952, 148}}},
      {"blocks written back as read", {{10, -1}, {300, -1}}, {}},
      {"pieces a little apart go out together", {{10, 50}, {20, 99}}, {{1024, 1076}}},
      {"pieces far apart go out alone", {{10, 50}, {40, 99}}, {{1024, 256}, {4096, 4}}},
      {"pieces changed back to front", {{40, 99}, {10, 50}}, {{1024, 256}, {4096, 4}}},
      {"neighbouring pieces changed back to front", {{12, 99}, {11, 0}}, {{1100, 200}}},
      {"a byte at the end of the file", {{639, 99}}, {{63900, 100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TestApp env;
    const std::string old = testing::digits(64000);
    env.folder.write("x.bin", old);
    RecordingWrites fs(env.files);
    BufferedFile buffered;
    fs.watched = fs.openExisting("x.bin");
    buffered.adopt(fs, fs.watched, "x.bin");
    std::string expected = old, block(100, '\0');
    // The first write that changes something goes straight to the file, to
    // find out whether the handle can write; a change in block 0 does that,
    // and the window starts at offset 0.
    ASSERT_EQ(buffered.read(fs, fs.watched, block.data(), 100), 100);
    block[0] = 'y';
    expected[0] = 'y';
    buffered.seek(fs, fs.watched, 0, SeekFrom::Start);
    ASSERT_EQ(buffered.write(fs, fs.watched, block.data(), 100), 100);
    ASSERT_EQ(fs.writes, (std::vector<std::pair<std::int64_t, int>>{{0, 100}}));
    fs.writes.clear();
    for (const Change& change : c.changes) {
      ASSERT_EQ(buffered.seek(fs, fs.watched, change.block * 100, SeekFrom::Start), change.block * 100);
      ASSERT_EQ(buffered.read(fs, fs.watched, block.data(), 100), 100);
      if (change.at >= 0) block[static_cast<std::size_t>(change.at)] = 'x';
      expected.replace(static_cast<std::size_t>(change.block) * 100, 100, block);
      buffered.seek(fs, fs.watched, -100, SeekFrom::Current);
      ASSERT_EQ(buffered.write(fs, fs.watched, block.data(), 100), 100);
    }
    ASSERT_EQ(buffered.close(fs, fs.watched), 0);
    EXPECT_EQ(fs.writes, c.writes);
    EXPECT_EQ(env.folder.read("x.bin"), expected);
    EXPECT_FALSE(env.folder.exists("x.bin.kmj"));
  }
}

TEST(MayBeOneFile, KeysAreOneFileOnlyWhenEqualOrUnknown) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"/g/x.bin", "/g/x.bin", true},
      {"", "/g/x.bin", true},
      {"/g/x.bin", "/g/X.bin", false},
      {"/g/data/x.bin", "/g/x.bin", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " | " + c.b);
    EXPECT_EQ(mayBeOneFile(c.a, c.b), c.same);
    EXPECT_EQ(mayBeOneFile(c.b, c.a), c.same);
  }
}

// The real files, with one identity for every file, as when the identities
// of two files happen to mix to one number.
class OneIdentity : public testing::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  std::uint64_t identity(int) override { return 7; }
};

// ア.bin (83 41) and ヂ.bin (83 61) are two files, whose names differ in the
// second byte of a double-byte character only: a write to one never shows
// in a read of the other.
TEST(BufferedFileNames, NamesThatDifferInTheSecondByteOfACharacterAreTwoFiles) {
  testing::TestApp env;
  OneIdentity fs(env.files);
  const Bytes names[2] = {"\x83\x41.bin", "\x83\x61.bin"};
  BufferedFile files;
  int h[2];
  char block[8];
  for (int k : {0, 1}) {
    ASSERT_TRUE(fs.writeWholeFile(names[k], testing::digits(100)));
    h[k] = fs.openExisting(names[k]);
    files.adopt(fs, h[k], names[k]);
    ASSERT_EQ(files.read(fs, h[k], block, 8), 8);
  }
  files.seek(fs, h[0], 0, SeekFrom::Start);
  ASSERT_EQ(files.write(fs, h[0], "AAAA", 4), 4);
  ASSERT_EQ(files.write(fs, h[0], "BBBB", 4), 4);
  files.seek(fs, h[1], 0, SeekFrom::Start);
  ASSERT_EQ(files.read(fs, h[1], block, 8), 8);
  EXPECT_EQ(std::string(block, 8), "01234567");
  for (int k : {0, 1}) EXPECT_EQ(files.close(fs, h[k]), 0);
  Bytes content[2];
  for (int k : {0, 1}) ASSERT_TRUE(fs.readWholeFile(names[k], content[k]));
  EXPECT_EQ(content[0], "AAAABBBB" + testing::digits(100).substr(8));
  EXPECT_EQ(content[1], testing::digits(100));
}

}  // namespace
}  // namespace kirimine
