// kirimine-cli answers the open dialog from pick actions: the picked file is
// kept on Wine's root drive, remembered in the control file and scanned.
#include <gtest/gtest.h>

#include "support/cli_runner.h"
#include "support/test_app.h"

namespace kirimine::testing {
namespace {

// Turns a native path into the form the dialog reports: "Z:" goes in front and each '/' becomes
// '\', so "/tmp/a/d.bin" becomes "Z:\tmp\a\d.bin".
std::string windowsForm(const std::string& native) {
  std::string out = "Z:";
  for (char c : native) out += c == '/' ? '\\' : c;
  return out;
}

class CliPickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writeOneItemMenus(folder, "pk", true);
    folder.write("def/avt5start.def", storedForm("dmy"));
    folder.write("def/avt5end.def", storedForm("dmy"));
    folder.write("def/avt5pk.def",
                 storedForm("odput 1 bodchk 0 0 no|file bodfile finf 0 2 2 tr EQ 0 AA tr UL 1 58 oacc sm changed"));
    // The control file starts as 2864 zero bytes, so no entry is marked and no path is stored
    // before the picks.
    folder.write("bodctl.dat", std::string(2864, '\0'));
    folder.write("data/d.bin", "\xAA\x01\xAA\x02");
  }
  std::string dir() const { return "--dir " + folder.path().string(); }
  ScratchFolder folder;
};

TEST_F(CliPickTest, QueuedPicksAnswerTheDialogsOfTheExecutesInTurn) {
  // The three executes take the queue in turn. The relative pick is kept as a full path, the empty
  // "pick:" cancels, and with nothing left the third dialog cancels too.
  std::string out = cliOutput(dir() + " menu pick:data/d.bin pick: select:0 execute execute execute");
  const std::string kept = windowsForm((folder.path() / "data" / "d.bin").string());
  EXPECT_EQ(out,
            "dialog: " + kept + "\n"
            "message: changed\n"
            "label: \n"
            "dialog: cancelled\n"
            "message: no file\n"
            "label: \n"
            "dialog: cancelled\n"
            "message: no file\n"
            "label: \n");
  EXPECT_EQ(folder.read("data/d.bin"), "\xAA\x58\xAA\x58");
  std::string control = folder.read("bodctl.dat");
  ASSERT_EQ(control.size(), 2864u);
  // Byte 1 marks entry 1 as stored and byte 15 holds the current number 1. Entry 1's path area
  // starts at 304, with a zero after the path.
  EXPECT_EQ(control[1], '\x01');
  EXPECT_EQ(control[15], '\x01');
  EXPECT_EQ(control.substr(304, kept.size() + 1), kept + '\0');
}

TEST_F(CliPickTest, RunTakesPicksAfterTheProgramName) {
  std::string native = (folder.path() / "data" / "d.bin").string();
  std::string out = cliOutput(dir() + " run pk pick:" + native);
  EXPECT_EQ(out, "dialog: " + windowsForm(native) + "\nmessage: changed\nresult: 0\n");
  EXPECT_EQ(folder.read("data/d.bin"), "\xAA\x58\xAA\x58");
  // Without a pick the dialog cancels, so bodchk stops the program and run reports 1.
  EXPECT_EQ(cliOutput(dir() + " run pk"), "dialog: cancelled\nmessage: no file\nresult: 1\n");
}

}  // namespace
}  // namespace kirimine::testing
