// The copies kept before changes, through kirimine-cli as a player uses it:
// two sessions change the example's demo save, the copies are listed, the
// changes are viewed and the oldest copy is put back.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

#include "platform/cp932.h"
#include "support/cli_runner.h"
#include "support/example_folder.h"
#include "support/test_app.h"

namespace kirimine::testing {
namespace {

constexpr char kDataFile[] = "save/kmdata1.dat";

class BackupJourney : public ::testing::Test {
 protected:
  void SetUp() override { copyExampleInto(folder); }
  std::string cli(const std::string& args) const { return runCli("--dir " + folder.path().string() + " " + args, true).out; }

  ScratchFolder folder;
};

TEST_F(BackupJourney, TwoSessionsChangeTheSaveAndTheOldestCopyIsPutBack) {
  const std::string original = folder.read(kDataFile);
  cli("menu select:5 execute select:0 execute");  // every age one more
  const std::string olderByAYear = folder.read(kDataFile);
  cli("menu select:5 execute select:1 execute");  // abilities below sixty raised

  const std::regex copyLine(R"(\d  save\\kmdata1\.dat  2\d{3}-\d\d-\d\d \d\d:\d\d:\d\d( \(\d\))?  208 bytes)");
  const std::string listing = cli("backups save/kmdata1.dat");
  std::smatch line;
  ASSERT_TRUE(std::regex_search(listing, line, std::regex(R"(^1  [^\n]*\n2  [^\n]*\n$)"))) << listing;
  for (const std::string& l : {listing.substr(0, listing.find('\n')), listing.substr(listing.find('\n') + 1)})
    EXPECT_TRUE(std::regex_match(l.substr(0, l.find('\n')), copyLine)) << l;

  // Copy 1 holds the save as the first session left it: the second session
  // raised two abilities each of 柴田勝家 and 本多忠勝, and their checksums.
  const std::string changes = cli("changes save/kmdata1.dat");
  EXPECT_EQ(changes.substr(changes.find('\n') + 1),
            "offset    old" + std::string(45, ' ') + " new" + std::string(45, ' ') + " old text          new text\n"
            "00000090  8E C4 93 63 8F 9F 89 C6 00 00 00 00 3B 52 5D 33* 8E C4 93 63 8F 9F 89 C6 00 00 00 00 3B 52 5D 3C* "
            "柴田勝家....;R]3  柴田勝家....;R]<\n"
            "000000A0  28*01 70 17 00 00 00 00 00 00 00 00 98*C3*8D*1E* 3C*01 70 17 00 00 00 00 00 00 00 00 31*EC*48*3E* "
            "(.p.........佚..  <.p.........1" + cp932ToUtf8("\xEC\x48") + ">\n"
            "000000B0  96 7B 91 BD 92 89 8F 9F 00 00 00 00 25 4B 63 37* 96 7B 91 BD 92 89 8F 9F 00 00 00 00 25 4B 63 3C* "
            "本多忠勝....%Kc7  本多忠勝....%Kc<\n"
            "000000C0  2D*02 58 1B 00 00 00 00 00 00 00 00 F6*BA*EB*CB* 3C*02 58 1B 00 00 00 00 00 00 00 00 E8*6A*3F*38* "
            "-.X........." + cp932ToUtf8("\xF6\xBA\xEB\xCB") + "  <.X.........鑠?8\n"
            "変わった行 4、変わったバイト 12\n");

  EXPECT_EQ(cli("restore save/kmdata1.dat 2"),
            "restored save/kmdata1.dat from copy 2; what it held before is the newest copy now\n");
  EXPECT_TRUE(folder.read(kDataFile) == original);
  // The listing the first session wrote was there when the second wrote it
  // again: it has a copy too.
  const std::string after = cli("backups");
  EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), 4) << after;
  EXPECT_NE(after.find("1  lsout.txt  "), std::string::npos) << after;
  EXPECT_EQ(cli("restore save/kmdata1.dat 4"), "kirimine-cli: save/kmdata1.dat has 3 copies, no copy 4\n");
  EXPECT_TRUE(folder.read(kDataFile) == original);
  EXPECT_NE(olderByAYear, original);
}

// Under a file-size limit below the file's size no copy can be written: the
// change is not made, the message names the file, and the program goes on
// no further than the statement that was refused.
TEST(BackupRefusal, AFileThatCannotBeCopiedIsNotChanged) {
  ScratchFolder folder;
  writeOneItemMenus(folder, "mark", false);
  std::string data = digits(3000);
  data[500] = 'M';
  folder.write("data.bin", data);
  folder.write("def/avt5mark.def", "clr file .\\data.bin finf 0 100 1000000 tr EQ 0 4D tr UL 1 5A oacc sm after");
  const CliResult run = runCli("--dir " + folder.path().string() + " --no-gate run mark", true, "ulimit -f 2; exec");
  EXPECT_EQ(run.out, "message: バックアップを作れないので、変更をやめました（ファイルはそのままです）: data.bin\nresult: 1\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(folder.read("data.bin") == data);
  EXPECT_FALSE(folder.exists("data.bin.kmj"));
}

}  // namespace
}  // namespace kirimine::testing
