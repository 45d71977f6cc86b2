// Text files written for people end their lines with the line end of the
// files' system: the same actions run over the plain files and over files
// whose system ends lines with CR LF, and each file is compared whole.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "support/test_app.h"

namespace kirimine::testing {
namespace {

// Passed as the marker number when listOneBlock closes its chain with the And link.
constexpr std::uint8_t kLsMarker = 61;

// The real files, on a system whose text files end lines with CR LF.
class CrLfFiles : public ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  // Only the line end is overridden, so every read and write still reaches the real scratch folder
  // of the wrapped file system.
  const char* lineEnd() const override { return "\r\n"; }
};

// A second application object over its own scratch folder whose files end
// lines with CR LF; its window reads items through those files.
struct CrLfApp {
  // The body runs after every member is built, so the view is switched to the CR LF files only
  // once app exists; `files` must stay declared after `t` because it wraps `t.files`.
  CrLfApp() { t.view.files = &files; }
  TestApp t;
  CrLfFiles files{t.files};
  // Built from the same sink, view and ime as the TestApp; only the file system differs.
  Platform platform{t.sink, files, t.view, t.ime, nullptr, nullptr, nullptr};
  std::unique_ptr<QP0> app = std::make_unique<QP0>(platform);
};

// Builds one change-report line: a blank before each item and LF at the end, so line({"a", "b"})
// gives " a b\n".
std::string line(std::initializer_list<std::string> items) {
  std::string text;
  for (const std::string& item : items) text += " " + item;
  return text + "\n";
}

// Returned as std::string so labels join with `+` in the expected report.
std::string L(int n) { return msg::kChangeReportLabels[n]; }

void writeMenus(const ScratchFolder& folder) {
  folder.write("mntxt/mncinf.txt", "0 0 top\n1 0 sub\n");
  folder.write("mntxt/mnninf.txt", "a 0 0 1 0 p\nx 1 0 1 0 p\nb 0 1 1 0 p\n");
  folder.write("mntxt/mnpinf.txt", "1 a b c d e f g h i j k l\n");
  folder.write("mntxt/mnsinf.txt", "0 0 288 339 4 1\n");
  folder.write("mntxt/mneinf.txt", "0 start\n0 end\n");
  folder.write("menutxt/.keep", "");
}

// Lists byte positions 0, 1 and 10 of the one 12-byte block of data.bin.
void listOneBlock(QP0& app, const ScratchFolder& folder) {
  // The listing line "3F 00 12" is the bytes at positions 0, 1 and 10; every other byte is 55h.
  std::string block(12, '\x55');
  block[0] = '\x3F', block[1] = '\0', block[10] = '\x12';
  folder.write("data.bin", block);
  // ASSERT_TRUE in a void helper returns from it on failure, so no chain runs over a file that did
  // not load.
  ASSERT_TRUE(app.finf("data.bin", 0, 12, 1));
  app.chainReset();
  app.scan.stopFlag = 0;
  // Each call adds one single-byte column, which gives the header columns 0, 1 and 10.
  for (int position : {0, 1, 10}) ASSERT_TRUE(app.lsr(position, position, true));
  app.marker(Link::And, 0, kLsMarker, 0);
  // Runs the chain and writes lsout.txt; a second call appends another header and row.
  app.oacc2(0, 1);
}

void writeReport(QP0& app) {
  // The loop reads kChangeKeyCount entries, so this list must hold at least that many.
  const char* noValues[] = {"c", "oda", "no", "dm", "no", "no", "no", "no", "no", "no", "no", "no", "no", "no"};
  for (int k = 0; k < kChangeKeyCount; ++k) app.btxdt1[k] = noValues[k];
  app.changeFileName = "chgtest";
  app.textRegisters[0] = "Oda";
  // These two registers appear as "7" and "8" on the fourth line of the expected report.
  app.charRegisters[113] = 7, app.charRegisters[114] = 8;
  app.writeChangeReport();
}

void writeFolderListing(QP0& app, const ScratchFolder& folder) {
  // The expected listing shows bytes 0 to 15 on CTRL, the text at offset 32 on FOLD and the text
  // at offset 304 on each of five numbered lines.
  std::string image(2864, '\0');
  image.replace(0, 2, "\x01\x01");
  image.replace(32, 8, "Z:\\save\\");
  image.replace(304, 15, "Z:\\save\\one.dat");
  folder.write("bodctl.dat", image);
  app.initialiseFolders(".\\bodctl.dat");
  app.bodout();
}

// `write` runs on a fresh app and its folder; `file` is then read whole and compared with `text`
// after its LF ends are swapped for the system's.
struct Case {
  const char* name;
  const char* file;
  std::function<void(QP0&, const ScratchFolder&)> write;
  std::string text;  // with LF line ends
};

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"menu caption file", "menutxt/menu0.txt", [](QP0& app, const ScratchFolder& f) {
         writeMenus(f);
         app.setUpMenus();
       },
       "a\nb\n"},
      {"hex listing", "lsout.txt", listOneBlock,
       "**********: 0  1  10 \n"
       "----------++--+--+--+\n"
       "1         : 3F 00 12 \n"},
      {"whole-list file", "amnout.txt", [](QP0& app, const ScratchFolder&) {
         // Only the first finalPositionCount entries are written, each as eight hex digits: 0x12AB
         // becomes 000012AB.
         app.positionList[0] = 0x12AB, app.positionList[1] = 7;
         app.finalPositionCount = 2;
         app.amnout();
       },
       "000012AB\n00000007\n"},
      {"debug text", "dbgout.txt", [](QP0& app, const ScratchFolder&) {
         app.dbc(), app.dba("AB");
         app.dbgout();
       },
       "  AB\n"},
      {"output line file", "out.txt", [](QP0& app, const ScratchFolder&) {
         // Register c0 holds 5, so each frotout writes the line " 5", giving two lines.
         app.charRegisters[0] = 5;
         app.frotopn("out.txt");
         app.frotclr();
         ASSERT_TRUE(app.frotrgc(0));
         app.frotout(), app.frotout();
         app.frotcls();
       },
       " 5\n 5\n"},
      {"change report", "chgout.txt", [](QP0& app, const ScratchFolder&) { writeReport(app); },
       line({L(0), "chgtest"}) + line({L(1), "c"}) + line({L(2), L(20)}) +
           line({L(3), "oda", L(22), "Oda", "7", "8"}) + line({L(4), L(20)}) + line({L(12), L(20)}) +
           line({L(13), L(20)}) + line({L(14), L(20)}) + line({L(15), L(20)})},
      {"region listing", "lsout.txt", [](QP0& app, const ScratchFolder&) {
         // The end column is start plus length: 0x01F40000 + 0x100000 = 0x02040000 and 0x10001000
         // + 0x8000 = 0x10009000.
         ASSERT_EQ(app.mkmtd(0, 0x01F40000, 0x100000, ".\\r0.bin"), 0);
         ASSERT_EQ(app.mkmtd(1, 0x10001000, 0x8000, ".\\r1.bin"), 0);
         ASSERT_EQ(app.mkmtrg(2), 0);
         ASSERT_EQ(app.mgout(), 0);
       },
       "start 0x01F40000  --  0x02040000 end  ... len = 0x00100000\n"
       "start 0x10001000  --  0x10009000 end  ... len = 0x00008000\n"},
      {"folder listing", "bodout.txt", writeFolderListing,
       "CTRL:01 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 \n"
       "DEFT:\n"
       "FOLD:Z:\\save\\\n"
       "1   :Z:\\save\\one.dat\n"
       "2   :Z:\\save\\one.dat\n"
       "3   :Z:\\save\\one.dat\n"
       "4   :Z:\\save\\one.dat\n"
       "5   :Z:\\save\\one.dat\n"},
  };
  return all;
}

TEST(TextLineEnd, EachTextFileEndsItsLinesWithTheLineEndOfItsSystem) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    // A fresh TestApp per case keeps files of one case out of the next.
    TestApp plain;
    c.write(*plain.app, plain.folder);
    // LF on Linux, CR LF on Windows.
    EXPECT_EQ(plain.folder.read(c.file), withLineEnd(c.text, plain.files));
    CrLfApp crlf;
    c.write(*crlf.app, crlf.t.folder);
    EXPECT_EQ(crlf.t.folder.read(c.file), withLineEnd(c.text, crlf.files));
    // The messages must match too, so the CR LF system changes only the bytes of the files.
    EXPECT_EQ(crlf.t.takeMessages(), plain.takeMessages());
  }
}

TEST(TextLineEnd, ACrLfListingIsAppendedToWithCrLfLines) {
  CrLfApp crlf;
  listOneBlock(*crlf.app, crlf.t.folder);
  crlf.app->oacc2(0, 1);  // a second run appends its own header
  const std::string run =
      "**********: 0  1  10 \r\n"
      "----------++--+--+--+\r\n"
      "1         : 3F 00 12 \r\n";
  // The file is read as raw bytes, so both runs must end every line with CR LF.
  EXPECT_EQ(crlf.t.folder.read("lsout.txt"), run + run);
}

TEST(TextLineEnd, MenuItemsReadFromACrLfCaptionFileHaveNoCr) {
  CrLfApp crlf;
  writeMenus(crlf.t.folder);
  crlf.app->setUpMenus();
  // Items come back without the CR that ends each line of the caption file.
  EXPECT_EQ(crlf.t.folder.read("menutxt/menu1.txt"), "x\r\n");
  EXPECT_EQ(crlf.t.view.caption, "top");
  EXPECT_EQ(crlf.t.view.items, (std::vector<Bytes>{"a", "b"}));
}

}  // namespace
}  // namespace kirimine::testing
