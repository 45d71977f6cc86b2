// The read and write buffers when a block is lent from the file's window
// rather than copied: every byte they show, read without copying anything in,
// must be the byte a plain array filled by plain reads would hold, while the
// window under them refills and blocks are written back over it.
#include "fileio/block_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "fileio/qbfio.h"
#include "support/test_app.h"

namespace kirimine {
namespace {

std::string bytesOf(const BlockBuffer& b, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out.push_back(static_cast<char>(b.byte(i)));
  return out;
}

const std::uint8_t* asBytes(const char* text) { return reinterpret_cast<const std::uint8_t*>(text); }

TEST(BlockBuffer, LentBytesShowFirstAndTheRestKeepTheirValue) {
  BlockBuffer b;
  b.store(asBytes("abcdefgh"), 8);
  b.lend(asBytes("XYZ"), 3);
  EXPECT_EQ(bytesOf(b, 8), "XYZdefgh");
  // Fewer bytes lent: the ones no longer lent keep what they showed.
  b.lend(asBytes("12345"), 1);
  EXPECT_EQ(bytesOf(b, 8), "1YZdefgh");
  EXPECT_TRUE(b.lendsBytes());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data()), 8), "1YZdefgh");
  EXPECT_FALSE(b.lendsBytes());
}

TEST(BlockBuffer, AWindowChangeCopiesOnlyTheLentBytesItCovers) {
  std::string window = "0123456789";
  const auto* w = asBytes(window.data());
  BlockBuffer b;
  b.lend(w + 2, 4);
  b.windowChanging(w + 6, w + 10);
  EXPECT_TRUE(b.lendsBytes());
  b.windowChanging(w + 5, w + 6);
  EXPECT_FALSE(b.lendsBytes());
  window.replace(0, 10, "##########");
  EXPECT_EQ(bytesOf(b, 4), "2345");
}

TEST(BlockBuffer, CopyFromLendsOnWhatIsLentAndCopiesWhatIsHeld) {
  const char* window = "ABCDEFGH";
  BlockBuffer read, write;
  write.store(asBytes("wwwwwwww"), 8);
  read.lend(asBytes(window), 8);
  write.copyFrom(read, 5);
  EXPECT_TRUE(write.lendsBytes());
  EXPECT_EQ(bytesOf(write, 8), "ABCDEwww");
  read.data()[0] = 'r';  // the read buffer now holds its bytes
  write.copyFrom(read, 6);
  EXPECT_FALSE(write.lendsBytes());
  EXPECT_EQ(bytesOf(write, 8), "rBCDEFww");
}

// A scan through the block file over a file larger than its window, against
// plain reads and writes of a second copy: blocks of random lengths are read,
// copied to the write buffer as a block step does, sometimes changed and
// written back, with seeks in between.
struct LentCase {
  unsigned seed;
  int steps;
};

class LentBlocksProperty : public ::testing::TestWithParam<LentCase> {
 protected:
  testing::TestApp env;
};

TEST_P(LentBlocksProperty, BuffersShowExactlyWhatPlainCallsRead) {
  std::mt19937 rng(GetParam().seed);
  auto pick = [&](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1)); };
  const int fileSize = kFileWindowSize + kFileWindowSize / 4;
  std::string initial(static_cast<std::size_t>(fileSize), '\0');
  for (char& c : initial) c = static_cast<char>(rng());
  env.folder.write("a.bin", initial);
  env.folder.write("b.bin", initial);
  FileSystem& fs = env.files;
  QP0& file = *env.app;
  file.setFileName("a.bin");
  ASSERT_EQ(file.openWithStatus(), 0);
  const int b = fs.openExisting("b.bin");
  ASSERT_GE(b, 0);
  BlockArray readModel{}, writeModel{};
  int lent = 0, lastRead = 0;
  const int sizes[] = {1, 16, 17, 256, 4096, kBlockBufferSize};
  for (int step = 0; step < GetParam().steps && !HasFailure(); ++step) {
    const int kind = pick(0, 9);
    SCOPED_TRACE("step " + std::to_string(step) + " kind " + std::to_string(kind));
    if (kind <= 4) {
      const int n = pick(0, 2) == 0 ? pick(1, kBlockBufferSize) : sizes[pick(0, 5)];
      file.setBlockLength(n);
      lastRead = fs.read(b, readModel.data(), n);
      ASSERT_EQ(file.countedRead(), lastRead);
      lent += file.readBuffer.lendsBytes() ? 1 : 0;
    } else if (kind == 5) {
      const int n = pick(0, lastRead);
      file.writeBuffer.copyFrom(file.readBuffer, static_cast<std::size_t>(n));
      std::copy_n(readModel.begin(), n, writeModel.begin());
    } else if (kind == 6) {
      const auto at = static_cast<std::size_t>(pick(0, kBlockBufferSize - 1));
      const auto value = static_cast<std::uint8_t>(rng());
      file.writeBuffer[at] = writeModel[at] = value;
    } else if (kind == 7 && lastRead > 0) {
      // Written back where it was read, as a block step does.
      file.seekBy(-lastRead);
      fs.seek(b, -lastRead, SeekFrom::Current);
      file.setWriteLength(lastRead);
      file.writeBlock();
      ASSERT_EQ(fs.write(b, writeModel.data(), lastRead), lastRead);
    } else {
      const std::int64_t to = pick(0, fileSize + 100);
      file.seekTo(to);
      fs.seek(b, to, SeekFrom::Start);
    }
    for (std::size_t i = 0; i < kBlockBufferSize; ++i) {
      ASSERT_EQ(file.readBuffer.byte(i), readModel[i]) << "read buffer at " << i;
      ASSERT_EQ(file.writeBuffer.byte(i), writeModel[i]) << "write buffer at " << i;
    }
  }
  EXPECT_GT(lent, 0);  // the blocks were lent, not copied
  EXPECT_EQ(file.close(), 0);
  EXPECT_EQ(fs.close(b), 0);
  EXPECT_EQ(env.folder.read("a.bin"), env.folder.read("b.bin"));
  EXPECT_TRUE(env.takeMessages().empty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, LentBlocksProperty,
                         ::testing::Values(LentCase{1, 3000}, LentCase{2, 3000}, LentCase{3, 3000}));

}  // namespace
}  // namespace kirimine
