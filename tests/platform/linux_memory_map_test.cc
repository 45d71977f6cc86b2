// Reading a process's memory map: the areas, the program image under Wine,
// and which ranges may be written.
#include "platform/linux/memory_map.h"

#include <gtest/gtest.h>

#include <tuple>

namespace kirimine {
namespace {

constexpr char kMap[] =
    "00400000-00401000 r--p 00000000 08:01 131 /home/u/.wine/drive_c/KOEI/GAME.EXE\n"
    "00401000-00500000 r-xp 00001000 08:01 131 /home/u/.wine/drive_c/KOEI/GAME.EXE\n"
    "00500000-00502000 rw-p 00100000 08:01 131 /home/u/.wine/drive_c/KOEI/GAME.EXE\n"
    "00502000-00503000 ---p 00000000 00:00 0 \n"
    "00503000-00504000 rw-p 00000000 00:00 0\n"
    "7b000000-7b001000 r--p 00000000 08:01 77   /usr/lib/wine/i386-windows/kernel32.dll\n"
    "7f0000000000-7f0000001000 r-xp 00000000 08:01 90                         /opt/My Tools/start.exe\n"
    "not a line\n"
    "ffffffffff600000-ffffffffff601000 --xp 00000000 00:00 0                  [vsyscall]";

TEST(LinuxMemoryMapTest, AreasHoldTheirRangeAccessAndPath) {
  std::vector<MappedArea> map = parseMemoryMap(kMap);
  ASSERT_EQ(map.size(), 8u);
  EXPECT_EQ(map[1].start, 0x401000u);
  EXPECT_EQ(map[1].end, 0x500000u);
  EXPECT_TRUE(map[1].readable && !map[1].writable && map[1].executable);
  EXPECT_TRUE(!map[3].readable && !map[3].writable && !map[3].executable);
  EXPECT_EQ(map[3].path, "");
  EXPECT_EQ(map[5].path, "/usr/lib/wine/i386-windows/kernel32.dll");
  EXPECT_EQ(map[6].path, "/opt/My Tools/start.exe");
  EXPECT_EQ(map[7].start, 0xffffffffff600000u);
  EXPECT_EQ(map[7].path, "[vsyscall]");
}

TEST(LinuxMemoryMapTest, ImageIsTheFirstMappedFileEndingInExe) {
  EXPECT_EQ(imagePathOf(parseMemoryMap(kMap)), "/home/u/.wine/drive_c/KOEI/GAME.EXE");
  EXPECT_EQ(imagePathOf(parseMemoryMap("00400000-00401000 r--p 0 08:01 1 /x/Game.Exe (deleted)\n"
                                       "00500000-00501000 r--p 0 08:01 2 /x/b.eXe\n")),
            "/x/b.eXe");
  EXPECT_EQ(imagePathOf(parseMemoryMap("00400000-00401000 r-xp 0 08:01 1 /usr/bin/exe\n")), "");
  EXPECT_EQ(imagePathOf({}), "");
}

TEST(LinuxMemoryMapTest, OnlyWritableAndCodeAreasMayBeWritten) {
  std::vector<MappedArea> map = parseMemoryMap(kMap);
  struct Case {
    std::uint64_t address, n;
    bool allowed;
  };
  const Case cases[] = {
      {0x401000, 0x1000, true},    // code
      {0x4FF000, 0x3000, true},    // code, then writable data
      {0x500000, 0, true},
      {0x400000, 0x1000, false},   // read-only data
      {0x400FFF, 2, false},        // read-only data, then code
      {0x501000, 0x2000, false},   // runs into a page without access
      {0x503000, 0x1001, false},   // runs past the last area
      {0x10000000, 1, false},      // nothing mapped
      {0x7b000000, 16, false},
  };
  for (const Case& c : cases) EXPECT_EQ(writableOrCode(map, c.address, c.n), c.allowed) << std::hex << c.address;
}

// Anonymous memory is certain, a mapped file one uncertain run (it may end
// before its mapping does), the kernel's own areas uncertain page by page;
// runs are cut to the range asked for.
TEST(LinuxMemoryMapTest, ReadableRunsSayWhereTheMapCanVouch) {
  constexpr char kAreas[] =
      "00400000-00402000 r--p 00000000 08:01 131 /home/u/GAME.EXE\n"
      "00402000-00403000 ---p 00000000 00:00 0 \n"
      "00403000-00405000 rw-p 00000000 00:00 0\n"
      "00405000-00406000 rw-p 00000000 00:00 0 [heap]\n"
      "00406000-00407000 rw-p 00000000 00:00 0 [anon:wine]\n"
      "00407000-00409000 r--p 00000000 00:00 0 [vvar]\n"
      "00409000-0040a000 rw-s 00000000 00:01 9 /memfd:shared (deleted)\n"
      "0040a000-0040b000 -w-p 00000000 00:00 0\n"
      "fffff000-100002000 rw-p 00000000 00:00 0 [stack]\n";
  const std::vector<MappedRun> runs = readableRunsOf(parseMemoryMap(kAreas), 0x401000, 0x100000000ULL);
  const std::vector<std::tuple<std::uint64_t, std::uint64_t, bool>> expected = {
      {0x401000, 0x402000, false}, {0x403000, 0x405000, true},  {0x405000, 0x406000, true},
      {0x406000, 0x407000, true},  {0x407000, 0x408000, false}, {0x408000, 0x409000, false},
      {0x409000, 0x40a000, false}, {0xfffff000, 0x100000000ULL, true}};
  std::vector<std::tuple<std::uint64_t, std::uint64_t, bool>> got;
  for (const MappedRun& r : runs) got.emplace_back(r.start, r.end, r.certain);
  EXPECT_EQ(got, expected);
}

// A value scan looks first at what the game itself can write: every run says
// whether the map shows its pages writable.
TEST(LinuxMemoryMapTest, ReadableRunsSayWhetherTheyAreWritable) {
  constexpr char kAreas[] =
      "00400000-00402000 r--p 00000000 08:01 131 /home/u/GAME.EXE\n"
      "00402000-00403000 r-xp 00000000 00:00 0\n"
      "00403000-00405000 rw-p 00000000 00:00 0\n"
      "00405000-00406000 r--p 00000000 00:00 0 [vvar]\n"
      "00406000-00407000 rw-p 00000000 00:00 0 [vvar]\n";
  std::vector<std::pair<std::uint64_t, bool>> got;
  for (const MappedRun& r : readableRunsOf(parseMemoryMap(kAreas), 0x400000, 0x407000))
    got.emplace_back(r.start, r.writable);
  const std::vector<std::pair<std::uint64_t, bool>> expected = {
      {0x400000, false}, {0x402000, false}, {0x403000, true}, {0x405000, false}, {0x406000, true}};
  EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace kirimine
