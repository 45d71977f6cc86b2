// Replace, insert and delete slots, edit markers and text fields, seen through
// runs over small data files.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "support/test_app.h"

namespace kirimine {
namespace {

using Messages = std::vector<Bytes>;

// Chain entry codes handed to tr; the next line's codes go to marker.
constexpr std::uint8_t kEq = 1, kPc = 70, kRsb = 103, kMjb = 106;
constexpr std::uint8_t kInsMarker = 65, kDelMarker = 66, kRplMarker = 67, kMjMarker = 68;

// Each test owns a fresh TestApp; files are written into its folder and read back to see what a
// run changed.
class EditsTest : public ::testing::Test {
 protected:
  QP0& app() { return *t.app; }
  // Names the data file with blocks of `length` bytes and clears the chain.
  void scanFile(const std::string& content, int length, int count) {
    t.folder.write("data.bin", content);
    ASSERT_TRUE(app().finf("data.bin", 0, length, count));
    // The chain is cleared so each scan starts with only the entries the test adds next, and setup
    // messages are dropped.
    app().chainReset();
    app().scan.stopFlag = 0;  // oacc2 keeps a stop from an earlier run
    t.takeMessages();
  }
  // Copies in.bin to out.bin block by block, each block through the chain.
  void copyRunSetUp(const std::string& input, int length, int count) {
    t.folder.write("in.bin", input);
    // out.bin starts empty, so afterwards it holds only what the copy run wrote.
    t.folder.write("out.bin", "");
    app().rfile("in.bin");
    app().wfile("out.bin");
    ASSERT_TRUE(app().rfinf(0, length, count));
    app().wfinf(0);
    app().chainReset();
    t.takeMessages();
  }
  // Loads slot 0 of the given kind with `bytes` from a file of its own.
  void loadSlot(bool replace, const std::string& bytes, int position) {
    // Two filler bytes lead the file, so the slot bytes start at offset 2, the file offset passed
    // to loadEditSlot (slot 0, file index 0, offset 2, the given length, block position).
    t.folder.write("slot.bin", "--" + bytes);
    ASSERT_TRUE(replace ? app().rplfl(0, "slot.bin") : app().insfl(0, "slot.bin"));
    ASSERT_TRUE(app().loadEditSlot(replace, 0, 0, 2, static_cast<int>(bytes.size()), position));
  }
  std::string bufferText(const std::array<std::uint8_t, kBlockBufferSize>& b, int n) {
    return std::string(reinterpret_cast<const char*>(b.data()), static_cast<std::size_t>(n));
  }

  testing::TestApp t;
};

// Block one "0123456789" becomes "XY0123456789" and its byte at 2 is '0', so it matches and is
// written at 12 bytes. Block two becomes "XYabcdefghij"; byte 2 is 'a', so it goes out as read.
// The read buffer keeps the insertion.
TEST_F(EditsTest, InsertBeforeTestsIsSeenByTheTestsAndUndoneWhenUnmatched) {
  loadSlot(false, "XY", 0);
  copyRunSetUp("0123456789abcdefghij", 10, 2);
  ASSERT_TRUE(app().editMode(kInsertBefore, 0));
  app().tr(kEq, 2, '0');  // the old first byte now stands at 2
  app().oaccw();
  EXPECT_EQ(t.folder.read("out.bin"), "XY0123456789abcdefghij");
  EXPECT_EQ(app().hitCount, 1);
  EXPECT_EQ(app().writeLength(), 10);  // the unmatched second block went out as read
  EXPECT_EQ(bufferText(app().readBuffer, 12), "XYabcdefghij");
  EXPECT_TRUE(t.takeMessages().empty());
}

// Range 3 covers positions 5 to 8, so "5678" is removed from the 10-byte block, leaving six bytes.
TEST_F(EditsTest, DeleteAfterTestsRemovesTheRangeFromTheWrittenBlock) {
  copyRunSetUp("0123456789", 10, 1);
  ASSERT_TRUE(app().deleteRange(3, 5, 4));  // delt 3, 5, 8
  ASSERT_TRUE(app().editMode(kDeleteAfter, 3));
  app().oaccw();
  EXPECT_EQ(t.folder.read("out.bin"), "012349");
  EXPECT_EQ(app().writeLength(), 6);
}

// AB overwrites positions 8 and 9, and the block stays 10 bytes.
TEST_F(EditsTest, ReplaceAfterTestsKeepsTheLength) {
  loadSlot(true, "AB", 8);
  copyRunSetUp("0123456789", 10, 1);
  ASSERT_TRUE(app().editMode(kReplaceAfter, 0));
  app().oaccw();
  EXPECT_EQ(t.folder.read("out.bin"), "01234567AB");
}

// Each marker works at position 2: insert adds XY, delete removes the four bytes "2345" given by
// range 0, replace overwrites "23" with XY. The read buffer and out.bin agree in each case.
TEST_F(EditsTest, MarkersChangeBothBuffers) {
  struct Case {
    std::uint8_t code;
    std::string read, written;
  };
  const Case cases[] = {
      {kInsMarker, "01XY23456789", "01XY23456789"},
      {kDelMarker, "016789", "016789"},
      {kRplMarker, "01XY456789", "01XY456789"},
  };
  for (const Case& c : cases) {
    // Only the replace marker takes the replace slot; the others load XY into the insert slot.
    loadSlot(c.code == kRplMarker, "XY", 2);
    ASSERT_TRUE(app().deleteRange(0, 2, 4));
    copyRunSetUp("0123456789", 10, 1);
    app().marker(Link::And, 0, c.code, 0);
    app().oaccw();
    const int n = static_cast<int>(c.read.size());
    EXPECT_EQ(app().writeLength(), n) << int{c.code};
    EXPECT_EQ(bufferText(app().readBuffer, n), c.read) << int{c.code};
    EXPECT_EQ(t.folder.read("out.bin"), c.written) << int{c.code};
  }
}

// A load that fails still returns true, so a program goes on; the slot keeps OLD, file index 0,
// offset 2 and position 7 from the load before. A missing file, a folder, "." or an empty name
// give two messages; a file too short for offset 0 plus length 3 gives one.
TEST_F(EditsTest, ASlotThatCannotBeLoadedStaysAsItWasAndTheProgramGoesOn) {
  struct Case {
    bool replace;
    const char* file;
    Messages messages;
  };
  const Case cases[] = {
      {true, "gone.bin", {"** file not found **", "replace file is not found error"}},
      {false, "gone.bin", {"** file not found **", "insert file is not found error"}},
      {true, "sub", {"** file not found **", "replace file is not found error"}},
      {false, ".", {"** file not found **", "insert file is not found error"}},
      {true, "", {"** file not found **", "replace file is not found error"}},
      {true, "short.bin", {"slot file ends before offset + length, slot unchanged: short.bin"}},
  };
  // short.bin holds two bytes, one short of the three requested; sub is made a folder by writing a
  // file inside it.
  t.folder.write("short.bin", "ab");
  t.folder.write("sub/x.bin", "x");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    loadSlot(c.replace, "OLD", 7);
    ASSERT_TRUE(c.replace ? app().rplfl(1, c.file) : app().insfl(1, c.file));
    t.takeMessages();
    EXPECT_TRUE(app().loadEditSlot(c.replace, 0, 1, 0, 3, 0));
    EXPECT_EQ(t.takeMessages(), c.messages);
    const EditSlot& slot = c.replace ? app().replaceSlots[0] : app().insertSlots[0];
    EXPECT_EQ(std::string(slot.data.begin(), slot.data.begin() + 3), "OLD");
    EXPECT_EQ(slot.fileIndex, 0);
    EXPECT_EQ(slot.fileOffset, 2);
    EXPECT_EQ(slot.blockPosition, 7);
  }
}

// The array initializers run in order, so the messages arrive in case order and are paired one to
// one. Block edges are exclusive sums: 4099 + 2 = 4101 and 4050 + 51 = 4101, both past 4100.
TEST_F(EditsTest, CommandsRefuseIndexesAndRangesOutsideTheirTables) {
  struct Case {
    bool accepted;
    Bytes message;
  };
  QP0& a = app();
  const Case cases[] = {
      {a.rplfl(10, "x"), "index out of range: rplfl index = 10 (0 to 9)"},
      {a.insfl(-1, "x"), "index out of range: insfl index = -1 (0 to 9)"},
      {a.loadEditSlot(true, 10, 0, 0, 1, 0), "index out of range: replace slot = 10 (0 to 9)"},
      {a.loadEditSlot(false, 0, 10, 0, 1, 0), "index out of range: insert file index = 10 (0 to 9)"},
      {a.loadEditSlot(true, 0, 0, 0, 4101, 0),
       "outside the 4100-byte block: replace slot 0 at 0, length 4101, file offset 0"},
      {a.loadEditSlot(false, 1, 0, 0, 2, 4099),
       "outside the 4100-byte block: insert slot 1 at 4099, length 2, file offset 0"},
      {a.loadEditSlot(true, 0, 0, -1, 2, 0),
       "outside the 4100-byte block: replace slot 0 at 0, length 2, file offset -1"},
      {a.loadEditSlot(true, 0, 0, 0, -1, 0),
       "outside the 4100-byte block: replace slot 0 at 0, length -1, file offset 0"},
      {a.deleteRange(2, 4000, 101), "outside the 4100-byte block: delete range 2 at 4000, length 101"},
      {a.deleteRange(10, 0, 1), "index out of range: delete range = 10 (0 to 9)"},
      {a.editMode(kDeleteAfter, 10), "index out of range: edit mode slot = 10 (0 to 9)"},
      {a.mjt(30, 0, 1), "index out of range: mjt field = 30 (0 to 29)"},
      {a.mjt(0, 0, 100), "index out of range: mjt length = 100 (0 to 99)"},
      {a.mjt(0, 4050, 51), "outside the 4100-byte block: text field 0 at 4050, length 51"},
  };
  Messages shown = t.takeMessages();
  ASSERT_EQ(shown.size(), std::size(cases)) << ::testing::PrintToString(shown);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_FALSE(cases[i].accepted) << i;
    EXPECT_EQ(shown[i], cases[i].message) << i;
  }
  // The refused editMode call left delete-after switched off.
  EXPECT_EQ(a.editModes[kDeleteAfter].on, 0);
  // 4001 + 99 ends exactly at 4100, so a field reaching the last byte is accepted.
  EXPECT_TRUE(a.mjt(29, 4001, 99));
}

// Both runs end with a single message, not one per block. The insert would make the 4100-byte
// block 4101 bytes long before the tests run. Delete range 0 ends at 8 + 4 = 12, past a 10-byte
// block.
TEST_F(EditsTest, InsertPastTheBufferOrDeletePastTheBlockEndsTheRunOnce) {
  struct Case {
    bool insert;
    int length;
    Bytes message;
    int matched;  // the delete comes after the tests, so its block was counted
  };
  const Case cases[] = {
      {true, 4100, "outside the 4100-byte block: insert slot 0 at 0, length 1, block length 4100", 0},
      {false, 10, "outside the 4100-byte block: delete range 0 at 8, length 4, block length 10", 1},
  };
  for (const Case& c : cases) {
    // Both an insert slot and the delete range are loaded; editMode chooses which one the run
    // applies.
    loadSlot(false, "Z", 0);
    ASSERT_TRUE(app().deleteRange(0, 8, 4));
    scanFile(std::string(static_cast<std::size_t>(c.length) * 3, 'a'), c.length, 3);
    ASSERT_TRUE(app().editMode(c.insert ? kInsertBefore : kDeleteAfter, 0));
    app().tr(kPc, 0, 0);
    app().oacc2(0, 3);
    EXPECT_EQ(t.takeMessages(), Messages{c.message});
    EXPECT_EQ(app().passCounters[0].count, c.matched);
  }
}

// Field 4 covers bytes 0 to 6, so it holds "  ABC  " with its spaces; textFieldText trims them,
// and gives an empty string for index 30, past the 0-to-29 fields.
TEST_F(EditsTest, MjMarkerReadsTheFieldAndItsTextIsTrimmed) {
  scanFile("  ABC  xyz", 10, 1);
  ASSERT_TRUE(app().mjt(4, 0, 7));
  app().marker(Link::And, 0, kMjMarker, 4);
  app().oacc2(0, 1);
  EXPECT_EQ(std::string(app().textFields[4].text.data()), "  ABC  ");
  EXPECT_EQ(app().textFieldText(4), "ABC");
  EXPECT_EQ(app().textFieldText(30), "");
}

// Field 1 covers bytes 2 to 5. "ABCDEFG" is cut to "ABCD"; "AB" fills bytes 2 and 3 and zeroes 4
// and 5.
TEST_F(EditsTest, RsbWritesAtMostTheFieldLengthAndZeroesTheRest) {
  struct Case {
    Bytes text;
    std::string file;
  };
  const Case cases[] = {{"ABCDEFG", "01ABCD6789"}, {"AB", std::string("01AB\0\0" "6789", 10)}};
  for (const Case& c : cases) {
    scanFile("0123456789", 10, 1);
    ASSERT_TRUE(app().mjt(1, 2, 4));
    app().textRegisters[9] = c.text;
    app().tr(kRsb, 1, 9);
    app().oacc2(0, 1);
    EXPECT_EQ(t.folder.read("data.bin"), c.file) << c.text;
  }
}

// The first run copies "abc" into field 0. After the field moves to byte 5, the mjb run writes
// those bytes at 5 to 7.
TEST_F(EditsTest, MjbWritesTheFieldBytesBackAtItsPlace) {
  scanFile("abc-------", 10, 1);
  ASSERT_TRUE(app().mjt(0, 0, 3));
  app().marker(Link::And, 0, kMjMarker, 0);
  app().oacc2(0, 1);
  ASSERT_TRUE(app().mjt(0, 5, 3));  // the field keeps its text, moves its place
  // Cleared so that the second run holds only the mjb entry, without the marker from the first
  // run.
  app().chainReset();
  app().tr(kMjb, 0, 0);
  app().oacc2(0, 1);
  EXPECT_EQ(t.folder.read("data.bin"), "abc--abc--");
}

}  // namespace
}  // namespace kirimine
