// End-to-end: kirimine-cli over small fixture folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/cp932.h"
#include "support/cli_runner.h"
#include "support/test_app.h"

namespace kirimine::testing {
namespace {

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Shift-JIS lists, as a real setup keeps them.
    folder.write("mntxt/mncinf.txt", utf8ToCp932("0 0 トップ\n1 0 サブ\n"));
    folder.write("mntxt/mnninf.txt", utf8ToCp932("挨拶 0 0 1 0 hello\n下へ 0 1 0 1 x\n読む 1 0 1 0 input\n"));
    folder.write("mntxt/mnpinf.txt", "1 a b c d e f g h i j k l\n");
    folder.write("mntxt/mnsinf.txt", "0 0 288 339 4 1\n1 0 288 339 4 1\n");
    folder.write("mntxt/mneinf.txt", "1 start\n1 end\n");
    folder.write("menutxt/.keep", "");
    folder.write("def/avt5start.def", storedForm("sm started"));
    folder.write("def/avt5end.def", storedForm("sm ended"));
    folder.write("def/avt5hello.def", storedForm(utf8ToCp932("sm こんにちは|世界")));
    folder.write("def/avt5input.def", storedForm("itfnd 0 0 sm read"));
  }
  std::string dir() const { return "--dir " + folder.path().string(); }
  ScratchFolder folder;
};

TEST_F(CliTest, MenuActionsPrintMessagesLabelsAndTheMenu) {
  CliResult r = runCli(dir() + " menu show select:0 execute select:1 execute show input:ab select:0 execute back show");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "message: started\n"
            "menu: トップ\n"
            "item: 0* 挨拶\n"
            "item: 1 下へ\n"
            "message: こんにちは 世界\n"
            "label: \n"
            "label: \n"
            "menu: サブ\n"
            "item: 0* 読む\n"
            "message: read\n"
            "label: \n"
            "menu: トップ\n"
            "item: 0 挨拶\n"
            "item: 1* 下へ\n"
            "message: ended\n");
}

TEST_F(CliTest, RunPrintsTheResultOfTheProgram) {
  folder.write("def/avt5bad.def", storedForm("sm one LS"));
  EXPECT_EQ(runCli(dir() + " run hello").out, "message: started\nmessage: こんにちは 世界\nresult: 0\n");
  EXPECT_EQ(runCli(dir() + " run bad").out,
            "message: started\n"  // the check fails, so nothing of the program runs
            "message: *** defferent word error *** line= 2 No. 0 -> LS in .\\def\\avt5bad.def\nresult: 2\n");
}

// A message with a second line prints it as a line of its own, so that the
// "message:" lines stay as they were.
TEST_F(CliTest, AnOpenErrorNamesTheFileAndTheReasonOnADetailLine) {
  EXPECT_EQ(runCli(dir() + " run missing").out,
            "message: started\nmessage: open error\n"
            "detail: .\\def\\avt5missing.def: ファイルがありません\nresult: 1\n");
}

TEST_F(CliTest, NoGateRunsPlainProgramsAndTheGateRefusesThem) {
  folder.write("def/avt5plain.def", "sm plain");
  EXPECT_EQ(runCli(dir() + " run plain").out, "message: started\nmessage: illigal data-file error\nresult: 1\n");
  folder.write("def/avt5start.def", "sm started");
  EXPECT_EQ(runCli("--no-gate " + dir() + " run plain").out, "message: started\nmessage: plain\nresult: 0\n");
}

TEST_F(CliTest, PackUnpackAndCheckProgramFiles) {
  folder.write("p.def", "sm x\nstacf 0 1\n");
  std::string file = (folder.path() / "p.def").string();
  EXPECT_EQ(runCli("pack " + file).status, 0);
  EXPECT_EQ(folder.read("p.def"), storedForm("sm x\nstacf 0 1\n"));
  EXPECT_EQ(runCli("check " + file).out, "result: 0\n");
  EXPECT_EQ(runCli("unpack " + file).status, 0);
  EXPECT_EQ(folder.read("p.def"), "sm x\nstacf 0 1\n");

  folder.write("q.def", storedForm("stacf 0 zz"));
  EXPECT_EQ(runCli("check " + (folder.path() / "q.def").string()).out,
            "message: *** int data error *** line= 1 No. 2 -> zz in " + (folder.path() / "q.def").string() +
                "\nresult: 2\n");

  folder.write("r.def", "not packed");
  CliResult refused = runCli("unpack " + (folder.path() / "r.def").string());
  EXPECT_EQ(refused.out, "message: illigal data-file error\n");
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(folder.read("r.def"), "not packed");
}

// check's exit status is its printed result, so that a script can test it:
// 0 sound, 1 refused, 2 a program error; of several files a refusal first.
TEST_F(CliTest, CheckExitsWithItsResult) {
  folder.write("sound.def", storedForm("sm x"));
  folder.write("wrong.def", storedForm("stacf 0 zz"));
  folder.write("plain.def", "sm not packed");
  struct Case {
    std::string files;
    int status;
  };
  const Case cases[] = {
      {"sound.def", 0},
      {"plain.def", 1},
      {"missing.def", 1},
      {"wrong.def", 2},
      {"sound.def wrong.def", 2},
      {"wrong.def plain.def sound.def", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files);
    EXPECT_EQ(runCli(dir() + " check " + c.files).status, c.status);
  }
}

// The copy kept before pack or unpack goes to the backup folder of the game
// folder the file lies in (the nearest folder above it with the menu
// lists), or of the file's own folder outside any game folder, wherever the
// command runs.
TEST_F(CliTest, PackAndUnpackKeepTheirCopyInTheFilesGameFolder) {
  ScratchFolder elsewhere;
  folder.write("def/avt5p.def", "sm x\n");
  elsewhere.write("loose/q.def", "sm y\n");
  const std::string gameFile = (folder.path() / "def" / "avt5p.def").string();
  const std::string looseFile = (elsewhere.path() / "loose" / "q.def").string();
  EXPECT_EQ(runCli("--dir " + elsewhere.path().string() + " pack " + gameFile + " " + looseFile).status, 0);
  EXPECT_EQ(runCli("--dir " + elsewhere.path().string() + " unpack " + gameFile).status, 0);
  const auto copiesIn = [](const std::filesystem::path& backup) {
    std::vector<std::string> contents;
    if (!std::filesystem::exists(backup)) return contents;
    for (const auto& entry : std::filesystem::directory_iterator(backup)) {
      std::ifstream in(entry.path(), std::ios::binary);
      contents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::sort(contents.begin(), contents.end());
    return contents;
  };
  std::vector<std::string> gameCopies{"sm x\n", storedForm("sm x\n")};
  std::sort(gameCopies.begin(), gameCopies.end());
  EXPECT_EQ(copiesIn(folder.path() / "backup" / "def"), gameCopies);
  EXPECT_EQ(copiesIn(elsewhere.path() / "loose" / "backup"), std::vector<std::string>{"sm y\n"});
  EXPECT_FALSE(elsewhere.exists("backup"));
  EXPECT_FALSE(folder.exists("def/backup"));
}

// A game folder whose name Shift-JIS cannot hold packs its programs, named
// by a native path or relative to it, and keeps the copies in its backup.
TEST_F(CliTest, PackWorksInAFolderNamedOutsideShiftJis) {
  const std::string name = "caf\xC3\xA9 \xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0\xE3\x80\x9C";
  folder.write(name + "/mntxt/mncinf.txt", "0 0 top\n");
  folder.write(name + "/a.def", "sm a\n");
  folder.write(name + "/b.def", "sm b\n");
  const std::filesystem::path game = folder.path() / name;
  EXPECT_EQ(runCli("--dir '" + game.string() + "' pack '" + (game / "a.def").string() + "'").status, 0);
  EXPECT_EQ(runCli("--dir '" + game.string() + "' pack b.def").status, 0);
  EXPECT_EQ(folder.read(name + "/a.def"), storedForm("sm a\n"));
  EXPECT_EQ(folder.read(name + "/b.def"), storedForm("sm b\n"));
  int copies = 0;
  for (const auto& entry : std::filesystem::directory_iterator(game / "backup")) copies += entry.is_regular_file();
  EXPECT_EQ(copies, 2);
}

TEST_F(CliTest, MalformedMenuNumberShowsTheConversionMessageAndGoesOn) {
  folder.write("mntxt/mnsinf.txt", "0 0 288 abc 4 1\n");
  CliResult r = runCli(dir() + " menu show");
  EXPECT_EQ(r.status, 0);
  // Loading stopped before the start and end programs were read.
  EXPECT_EQ(r.out, "message: 'abc' は整数ではありません\nmenu: \n");
}

// Refused files leave the exit status 1 and the file as it was.
TEST_F(CliTest, PackRefusalsExitWithStatusOne) {
  struct Case {
    const char* name;
    std::string content;
    const char* message;
  };
  const Case cases[] = {
      {"packed.def", storedForm("sm x"), "program file is packed already, not packed again: "},
      {"long.def", std::string(1995, 'a'), "program text larger than 1994 bytes, not packed: "},
  };
  for (const Case& c : cases) {
    folder.write(c.name, c.content);
    const std::string file = (folder.path() / c.name).string();
    CliResult r = runCli("pack " + file);
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_EQ(r.out, std::string("message: ") + c.message + file + "\n") << c.name;
    EXPECT_EQ(folder.read(c.name), c.content) << c.name;
  }
}

// As in the window, a set-up abandoned on a malformed number runs no start
// program, even when its record was read before the bad word.
TEST_F(CliTest, AbandonedSetUpRunsNoStartProgram) {
  folder.write("mntxt/mneinf.txt", "1 start\nbad end\n");
  CliResult r = runCli(dir() + " menu show");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "message: 'bad' は整数ではありません\nmenu: \n");
}

// An output file that a program opens and never closes is written when the
// session ends, after the end program, and named when it cannot be written.
TEST_F(CliTest, OutputFileLeftOpenIsWrittenAtTheEnd) {
  folder.write("def/avt5hello.def", storedForm("frotopn .\\out.txt frotout sm opened"));
  EXPECT_EQ(runCli(dir() + " menu select:0 execute").out,
            "message: started\nmessage: opened\nlabel: \nmessage: ended\n");
  EXPECT_EQ(folder.read("out.txt"), "\n");

  std::filesystem::remove(folder.path() / "out.txt");
  std::filesystem::create_directory(folder.path() / "out.txt");
  EXPECT_EQ(runCli(dir() + " run hello").out,
            "message: started\nmessage: opened\nmessage: text file could not be written: .\\out.txt\nresult: 0\n");
}

TEST_F(CliTest, BadCommandLinesExitWithAStatus) {
  EXPECT_EQ(runCli("").status, 2);
  EXPECT_EQ(runCli(dir() + " menu fly").status, 2);
  EXPECT_EQ(runCli("--dir /nonexistent/folder menu").status, 1);
  EXPECT_EQ(runCli("check /nonexistent/file.def").status, 1);
}

// A mistyped word is named with the word it was most likely meant to be.
TEST_F(CliTest, AMistypedWordGetsTheNearestKnownOne) {
  struct Case {
    std::string args;
    std::string said;
    int status;
  };
  const Case cases[] = {
      {"lnt", "unknown command 'lnt'; did you mean 'lint'?", 2},
      {"restroe x", "unknown command 'restroe'; did you mean 'restore'?", 2},
      {"--no-gat lint", "unknown option '--no-gat'; did you mean '--no-gate'?", 2},
      {"menu exectue", "unknown action 'exectue'; did you mean 'execute'?", 2},
      {"menu selct:1", "unknown action 'selct:1'; did you mean 'select:'?", 2},
      {"frobnicate", "unknown command 'frobnicate'\n", 2},
      {"commands fnif", "not a command word or condition keyword: fnif; did you mean finf?", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    CliResult r = runCli(dir() + " " + c.args, true);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
  }
}

// A word that is no command finds the commands whose meaning mentions it; a
// command's own name still shows that command.
TEST_F(CliTest, CommandsFindsCommandsByTheirMeaning) {
  CliResult crc = runCli("commands crc");
  EXPECT_EQ(crc.status, 0);
  EXPECT_EQ(crc.out,
            "commands and keywords that mention 'crc':\n"
            "cr SLOT\n  chain marker: compute CRC slot SLOT on this block\n"
            "mdcrc SLOT\n  CRC mode: compute CRC slot SLOT on every matching block\n"
            "crct SLOT FIRST LAST TARGET\n  CRC slot SLOT: CRC-32/MPEG-2 of bytes FIRST to LAST, stored big-endian at "
            "TARGET\n");
  CliResult cr = runCli("commands cr");
  EXPECT_EQ(cr.status, 0);
  EXPECT_EQ(cr.out.substr(0, cr.out.find('\n')), "cr SLOT");
}

// Options after the subcommand count as before it.
TEST_F(CliTest, OptionsMayFollowTheSubcommand) {
  EXPECT_EQ(runCli("run hello " + dir()).out, runCli(dir() + " run hello").out);
  EXPECT_EQ(runCli("run hello " + dir()).out, "message: started\nmessage: こんにちは 世界\nresult: 0\n");
}

// A typo in the last action is refused before the first one has changed
// anything: no program runs, not even the start program.
TEST_F(CliTest, MenuChecksEveryActionBeforeItRunsOne) {
  folder.write("def/avt5hello.def", storedForm("sm hello"));
  CliResult r = runCli(dir() + " menu select:0 execute show bakc", true);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out.find("message:"), std::string::npos) << r.out;
}

// The README's block of command lines is the one --help prints.
TEST_F(CliTest, TheReadmeShowsTheUsageLinesOfHelp) {
  CliResult help = runCli("--help");
  EXPECT_EQ(help.status, 0);
  std::string lines;
  for (std::size_t at = 0; at < help.out.size();) {
    std::size_t end = help.out.find('\n', at);
    std::string line = help.out.substr(at, end - at + 1);
    if (line.rfind("kirimine-cli ", 0) == 0) lines += line;
    at = end + 1;
  }
  std::ifstream in(std::string(KIRIMINE_SOURCE_DIR) + "/README.md", std::ios::binary);
  std::string readme((std::istreambuf_iterator<char>(in)), {});
  const std::size_t section = readme.find("## kirimine-cli\n");
  ASSERT_NE(section, std::string::npos);
  const std::size_t block = readme.find("```\n", section) + 4;
  EXPECT_EQ(readme.substr(block, readme.find("```", block) - block), lines);
  EXPECT_NE(lines.find("kirimine-cli [--dir FOLDER] [--no-gate] lint\n"), std::string::npos);
  EXPECT_EQ(runCli("--version").out.rfind("kirimine-cli ", 0), 0u);
}

}  // namespace
}  // namespace kirimine::testing
