// Reading a process's memory map: the areas, the program image under Wine,
// and which ranges may be written.
#include "platform/linux/memory_map.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kirimine
