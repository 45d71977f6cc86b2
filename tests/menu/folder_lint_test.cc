// The folder checker over small folders, each with one mistake: the problems
// it reports, whole, with file and line.
#include "menu/folder_lint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "support/test_app.h"

namespace kirimine::testing {
namespace {

// Two menus, a program item, a sub-menu, a three-step item, a start program.
void writeSoundFolder(const ScratchFolder& folder) {
  // Menus 0 and 1 are named top and sub, as the checker's messages about record 2 (menu) 'sub'
  // show.
  folder.write("mntxt/mncinf.txt", "0 0 top\n1 0 sub\n");
  // Items have six words; the problem messages name field 2 as menu id, 3 as position, 5 as target
  // and 6 as program name. hello (type 1) runs program hello, sub (type 0) opens sub-menu 1, and
  // steps (type 3) runs step program 1. Positions start at 0 in each menu.
  folder.write("mntxt/mnninf.txt", "hello 0 0 1 0 hello\nsub 0 1 0 1 x\nsteps 1 0 3 1 x\n");
  // Step program 1 names s1, s2 and s3 in a 13-word record. The d words draw no problem, though no
  // def/avt5d.def is written.
  folder.write("mntxt/mnpinf.txt", "1 s1 s2 s3 d d d d d d d d d\n");
  // These are the layouts of menus 0 and 1; field 4 is the width and field 5 the rows. Four rows
  // are no fewer than either menu's items.
  folder.write("mntxt/mnsinf.txt", "0 0 288 339 4 1\n1 0 288 339 4 1\n");
  // The start program is named in the record whose first word is 1, and def/avt5start.def is
  // written below.
  folder.write("mntxt/mneinf.txt", "1 start\n0 end\n");
  // The empty placeholder makes menutxt exist, and the checker reports a folder without it.
  folder.write("menutxt/.keep", "");
  // storedForm gives the packed form the gate expects; with the gate on, a plain file is reported
  // as not packed.
  folder.write("def/avt5hello.def", storedForm("sm hi"));
  folder.write("def/avt5start.def", storedForm("stacf 0 1"));
  // s1 to s3 exist, so every name in step program 1 resolves.
  for (const char* step : {"s1", "s2", "s3"}) folder.write(std::string("def/avt5") + step + ".def", storedForm("sm x"));
}

// gateOn false is the --no-gate check, where programs must be plain. The result keeps the
// checker's order, one formatted line per problem.
std::vector<Bytes> lint(const ScratchFolder& folder, bool gateOn = true) {
  NativeFileSystem files(folder.path().string());
  std::vector<Bytes> lines;
  for (const LintProblem& p : lintFolder(files, gateOn)) lines.push_back(formatProblem(p));
  return lines;
}

TEST(FolderLint, SoundFolderGivesNothing) {
  ScratchFolder folder;
  writeSoundFolder(folder);
  EXPECT_EQ(lint(folder), std::vector<Bytes>{});
}

struct BrokenFolder {
  const char* mistake;
  // expected holds the whole lines, in the order the checker gives them.
  const char* file;  // written over the sound folder's file
  std::string content;
  std::vector<Bytes> expected;
};

std::string packedWithChangedByte(const std::string& plain, std::size_t at, char now) {
  std::string stored = storedForm(plain);
  // The plain text is packed, then the byte at 'at' is overwritten, so the stored checksum no
  // longer matches.
  stored[at] = static_cast<char>(now + 0x37);
  return stored;
}

const std::vector<BrokenFolder> kBrokenFolders = {
    {"record cut short", "mntxt/mnninf.txt", "hello 0 0 1 0 hello\nsub 0 1 0 1 x\nsteps 1 0 3 1 x\nlast 0 2\n1",
     {"mntxt/mnninf.txt:5: record 4 (item) is cut short: 4 of 6 words, field 5 (target) is missing"}},
    {"line short of a word in the middle", "mntxt/mnninf.txt",
     "hello 0 0 1 0 hello\nsub 0 1 0 1\nsteps 1 0 3 1 x\nagain 0 2 1 0 hello\n",
     {"mntxt/mnninf.txt:2: line 2 has 5 words where an item has 6; set-up reads every record after it shifted"}},
    {"list saved as UTF-8 with a byte-order mark", "mntxt/mncinf.txt", "\xEF\xBB\xBF" "0 0 top\n1 0 sub\n",
     {"mntxt/mncinf.txt:1: starts with a UTF-8 byte-order mark, which set-up reads as part of the first word; "
      "save the file as Shift-JIS (iconv -f UTF-8 -t CP932)"}},
    {"list saved as UTF-8", "mntxt/mncinf.txt", "0 0 \xE3\x83\x88\xE3\x83\x83\xE3\x83\x97\n1 0 sub\n",
     {"mntxt/mncinf.txt: warning: looks like UTF-8; the menu shows Shift-JIS, so its Japanese text would be garbled: "
      "save the file as Shift-JIS (iconv -f UTF-8 -t CP932)"}},
    {"word where a number belongs", "mntxt/mnsinf.txt", "0 0 288 339 4 1\n1 0 288 wide 4 1\n",
     {"mntxt/mnsinf.txt:2: record 2 (layout), field 4 (width): 'wide' is not a number"}},
    {"sub-menu target that does not exist", "mntxt/mnninf.txt", "hello 0 0 1 0 hello\nsub 0 1 0 7 x\nsteps 1 0 3 1 x\n",
     {"mntxt/mnninf.txt:2: record 2 (item) 'sub', field 5 (target): sub-menu 7 does not exist",
      "mntxt/mncinf.txt:2: warning: record 2 (menu) 'sub' is the sub-menu of no item"}},
    {"item of a menu that does not exist", "mntxt/mnninf.txt",
     "hello 0 0 1 0 hello\nsub 0 1 0 1 x\nsteps 1 0 3 1 x\nlost 5 0 9 0 x\n",
     {"mntxt/mnninf.txt:4: record 4 (item) 'lost', field 2 (menu id): no menu 5 in mntxt/mncinf.txt"}},
    {"step program that does not exist", "mntxt/mnninf.txt", "hello 0 0 1 0 hello\nsub 0 1 0 1 x\nsteps 1 0 3 9 x\n",
     {"mntxt/mnninf.txt:3: record 3 (item) 'steps', field 5 (target): step program 9 does not exist in "
      "mntxt/mnpinf.txt",
      "mntxt/mnpinf.txt:1: warning: record 1 (step program): no item of type 3, 5, 6 or 7 runs step program 1"}},
    {"layout of no menu", "mntxt/mnsinf.txt", "0 0 288 339 4 1\n1 0 288 339 4 1\n7 0 288 339 4 1\n",
     {"mntxt/mnsinf.txt:3: record 3 (layout), field 1 (menu id): no menu 7"}},
    {"menu without a layout", "mntxt/mnsinf.txt", "0 0 288 339 4 1\n",
     {"mntxt/mncinf.txt:2: record 2 (menu) 'sub' has no layout in mntxt/mnsinf.txt (\"menu status scan error\" "
      "when shown)"}},
    {"menu without items", "mntxt/mncinf.txt", "0 0 top\n1 0 sub\n2 0 empty\n",
     {"mntxt/mncinf.txt:3: warning: record 3 (menu) 'empty' has no items",
      "mntxt/mncinf.txt:3: warning: record 3 (menu) 'empty' is the sub-menu of no item",
      "mntxt/mncinf.txt:3: record 3 (menu) 'empty' has no layout in mntxt/mnsinf.txt (\"menu status scan error\" "
      "when shown)"}},
    {"gap in the item positions", "mntxt/mnninf.txt", "hello 0 0 1 0 hello\nsub 0 2 0 1 x\nsteps 1 0 3 1 x\n",
     {"mntxt/mnninf.txt:2: record 2 (item) 'sub', field 3 (position): position 2 where 1 is expected (the items of "
      "menu 0 stand at 0, 1, 2 ... in list order)"}},
    {"empty list", "mntxt/mneinf.txt", "", {"mntxt/mneinf.txt: no records; set-up stops here"}},
    {"missing program", "mntxt/mnninf.txt", "hello 0 0 1 0 nothere\nsub 0 1 0 1 x\nsteps 1 0 3 1 x\n",
     {"mntxt/mnninf.txt:1: record 1 (item), field 6 (program name): program 'nothere' not found "
      "(def/avt5nothere.def)"}},
    {"program not packed", "def/avt5hello.def", "sm hi",
     {"def/avt5hello.def: not packed (\"illigal data-file error\"): run kirimine-cli pack on it"}},
    {"program edited after packing", "def/avt5hello.def", packedWithChangedByte("sm hi", 3, 'j'),
     {"def/avt5hello.def: changed since it was packed: its checksum does not match (\"illigal data-file error\"); "
      "pack it again from its plain text"}},
    {"program with text added after packing", "def/avt5hello.def", storedForm("sm hi") + "dmy\n",
     {"def/avt5hello.def: changed since it was packed: its checksum does not match (\"illigal data-file error\"); "
      "pack it again from its plain text"}},
    {"argument that fails the check", "def/avt5hello.def", storedForm("sm hi\nstacf 0 zz\nstrgc 1 ZZZ"),
     {"def/avt5hello.def:2: statement 2 (stacf FLAG VALUE), argument 2 VALUE: 'zz' *** int data error ***",
      "def/avt5hello.def:3: statement 3 (strgc REG VALUE), argument 2 VALUE: 'ZZZ' *** hexa data error ***"}},
    {"word that is no command", "def/avt5hello.def", storedForm("sm hi\n\nLS sm x"),
     {"def/avt5hello.def:3: statement 2: 'LS' is not a command word (*** defferent word error ***); the check "
      "stops here"}},
    {"program that ends inside a statement", "def/avt5hello.def", storedForm("sm hi\nstacf 0"),
     {"def/avt5hello.def:2: statement 2 (stacf FLAG VALUE): the program ends before argument 2 VALUE"}},
    {"missing settings text", "def/avt5hello.def", storedForm("btxinip 0 0 20\nbtxini1 .\\set\\names.txt"),
     {"def/avt5hello.def:2: statement 2 (btxini1 FILE): settings text '.\\set\\names.txt' not found"}},
    {"missing file argument", "def/avt5hello.def", storedForm("clr\nfile .\\save\\none.dat"),
     {"def/avt5hello.def:2: statement 2 (file FILE): file '.\\save\\none.dat' not found; the check pass refuses the "
      "program unless it exists when the program runs"}},
    {"layout with fewer rows than its menu's items", "mntxt/mnsinf.txt", "0 0 288 339 1 1\n1 0 288 339 4 1\n",
     {"mntxt/mnsinf.txt:1: warning: record 1 (layout), field 5 (rows): 1 rows for the 2 items of menu 0; the window "
      "is too short and overlaps its radio buttons"}},
    {"plain program saved as UTF-8", "def/avt5hello.def", "sm \xE3\x81\x82",
     {"def/avt5hello.def: not packed (\"illigal data-file error\"): run kirimine-cli pack on it",
      "def/avt5hello.def: warning: saved as UTF-8; the game reads Shift-JIS, so a byte-order mark or Japanese text "
      "would be garbled: kirimine-cli pack takes UTF-8 directly and stores Shift-JIS"}},
    {"plain program with a byte-order mark", "def/avt5hello.def", "\xEF\xBB\xBFsm hi",
     {"def/avt5hello.def: not packed (\"illigal data-file error\"): run kirimine-cli pack on it",
      "def/avt5hello.def: warning: saved as UTF-8; the game reads Shift-JIS, so a byte-order mark or Japanese text "
      "would be garbled: kirimine-cli pack takes UTF-8 directly and stores Shift-JIS",
      "def/avt5hello.def:1: statement 1: '\xEF\xBB\xBFsm' is not a command word (*** defferent word error ***); "
      "the check stops here"}},
    {"program of nothing but blanks", "def/avt5hello.def", storedForm(" \r\n\t"),
     {"def/avt5hello.def: nothing but blanks: the program runs nothing"}},
    {"program packed twice", "def/avt5hello.def", storedForm(storedForm("sm hi")),
     {"def/avt5hello.def: packed twice: its unpacked text is a packed program; run kirimine-cli unpack on it once"}},
    {"loop going on with a missing program", "def/avt5hello.def", storedForm("btxiflp 3 1 next loopend"),
     {"def/avt5hello.def:1: statement 1 (btxiflp FLAG VALUE YES NO), next program of the loop: program 'next' not "
      "found (def/avt5next.def)"}},
};

TEST(FolderLint, EachBrokenFolderGivesItsFileLineAndMessage) {
  // A fresh folder for each case keeps each mistake alone, and the mistake text labels a failing
  // case.
  for (const BrokenFolder& c : kBrokenFolders) {
    ScratchFolder folder;
    writeSoundFolder(folder);
    folder.write(c.file, c.content);
    EXPECT_EQ(lint(folder), c.expected) << c.mistake;
  }
}

// Set-up writes the caption files into menutxt; it does not make the folder.
TEST(FolderLint, AMissingCaptionFolderIsNamed) {
  ScratchFolder folder;
  writeSoundFolder(folder);
  // Removing menutxt is the only change, so the missing folder is the only problem reported.
  std::filesystem::remove_all(folder.path() / "menutxt");
  EXPECT_EQ(lint(folder), std::vector<Bytes>{"menutxt: folder not found; set-up writes the menus' caption files into "
                                             "it, and without it every menu shows its caption with no items: make "
                                             "the folder"});
}

TEST(FolderLint, RegionFilesOfStmpfNeedNotExistYet) {
  ScratchFolder folder;
  writeSoundFolder(folder);
  // rg12.bin fits the words given to stmpf and is not reported, though missing. rgx.bin, with x
  // where rg12.bin has a number, is reported like any missing mfile argument.
  folder.write("def/avt5hello.def", storedForm("stmpf .\\mem\\ rg .bin\nmfile .\\mem\\rg12.bin\nmfile .\\mem\\rgx.bin"));
  EXPECT_EQ(lint(folder), std::vector<Bytes>{"def/avt5hello.def:3: statement 3 (mfile FILE): file '.\\mem\\rgx.bin' "
                                             "not found; the check pass refuses the program unless it exists when "
                                             "the program runs"});
}

TEST(FolderLint, WithoutTheGateProgramsArePlainAndAPackedOneIsReported) {
  ScratchFolder folder;
  writeSoundFolder(folder);
  // hello, start, s1 and s2 are rewritten plain. s3 stays packed from writeSoundFolder and is the
  // only problem.
  for (const char* name : {"hello", "start", "s1", "s2"}) folder.write(std::string("def/avt5") + name + ".def", "sm x");
  EXPECT_EQ(lint(folder, false),
            std::vector<Bytes>{"def/avt5s3.def: packed, but the gate is off (--no-gate): unpack it with kirimine-cli "
                               "unpack"});
}

// Whatever the files hold, the checker reports and ends.
TEST(FolderLint, GarbageInEveryFileIsReportedNotFollowed) {
  ScratchFolder folder;
  writeSoundFolder(folder);
  std::string garbage;
  // The bytes follow a fixed formula, so every run writes the same 3000 bytes of garbage into each
  // list and program.
  for (int i = 0; i < 3000; ++i) garbage += static_cast<char>((i * 7919 + 13) % 256);
  for (const char* file : {"mntxt/mncinf.txt", "mntxt/mnninf.txt", "mntxt/mnpinf.txt", "mntxt/mnsinf.txt",
                           "mntxt/mneinf.txt", "def/avt5hello.def", "def/avt5start.def"})
    folder.write(file, garbage);
  // s1 holds a 500-byte word and two btxloop statements, one naming s1 itself; the check must
  // still end.
  folder.write("def/avt5s1.def", storedForm(std::string(500, 'x') + " btxloop s1 btxloop s2"));
  std::vector<Bytes> problems = lint(folder);
  EXPECT_FALSE(problems.empty());
  // The menu list is the first file checked, so its problem comes first; rfind at 0 tests for a
  // prefix.
  EXPECT_EQ(problems.front().rfind("mntxt/mncinf.txt:", 0), 0u) << problems.front();
}

}  // namespace
}  // namespace kirimine::testing
