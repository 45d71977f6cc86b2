// The find dialog's rules against the in-memory game: the scans and the rows
// they leave, the search kept for the command line and taken back from it,
// the watch list, the write, the program lines on the clipboard, and the
// status line of each thing that can go wrong.
#include "app/core/value_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/messages.h"
#include "procmem/fake_process_service.h"
#include "support/stopping_file_system.h"
#include "support/test_app.h"

namespace kirimine {
namespace {

using testing::FakeProcessService;
using testing::ScratchFolder;

// Gives v's four bytes low byte first, as a little-endian 32-bit value sits in the fake's memory;
// 1200, which is 0x4B0, gives B0 04 00 00.
std::string le32(std::uint32_t v) {
  std::string b;
  for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
  return b;
}

// Keeps the offered text even when it refuses, so a test can read what a copy would have put;
// putText reports failure only while refuse is set.
class RecordingClipboard : public Clipboard {
 public:
  bool putText(const Bytes& text) override {
    put = text;
    return !refuse;
  }
  Bytes put;
  bool refuse = false;
};

// Index of a condition in the dialog's list, by its command-line word.
std::size_t conditionNamed(std::string_view word) {
  // Walks kConditionWords in order; an unknown word fails the test but returns 0, so the test goes
  // on with the first condition rather than indexing past the list.
  for (std::size_t i = 0; i < std::size(kConditionWords); ++i)
    if (kConditionWords[i].word == word) return i;
  ADD_FAILURE() << "no condition " << word;
  return 0;
}

// 候補 2 件, as the status line says it.
Bytes count(const char* n) { return msg::kFindCandidateCount + Bytes(n) + msg::kFindCountUnit; }

class ValueSearchTest : public ::testing::Test {
 protected:
  // Three copies of 1200: two in the writable pages and one in the read-only page, so a default
  // scan counts 2 and one that takes read-only pages in counts 3. The start time 5 is what a
  // restart is told by.
  void SetUp() override {
    fake.knowsMap = true;
    fake.addProcess(42, "C:\\game\\GAME.EXE", 5);
    fake.map(16, 2);  // 0x10000-0x11FFF, writable
    fake.map(32, 1, true, false);  // 0x20000, read-only
    fake.put(0x10010, le32(1200));
    fake.put(0x10100, le32(1200));
    fake.put(0x20000, le32(1200));
  }
  std::vector<Bytes> column(const std::vector<ValueRow>& rows, Bytes ValueRow::*field) {
    std::vector<Bytes> out;
    for (const ValueRow& r : rows) out.push_back(r.*field);
    return out;
  }
  // A search narrowed to the one candidate 0x10010, and it watched.
  void watchOne(ValueSearch& search) {
    // Both writable copies match 1200; once 0x10010 turns to 1300 only it survives "changed", so
    // candidate 0 is 0x10010.
    ASSERT_EQ(search.firstScan("GAME.EXE", ValueType::kU32, "1200", false, false), count("2"));
    fake.put(0x10010, le32(1300));
    ASSERT_EQ(search.nextScan(conditionNamed("changed"), ""), count("1"));
    ASSERT_EQ(search.watch(0, "\x95\xBA\x90\x94"), msg::kFindWatched + Bytes("0x00010010:u32"));
  }

  FakeProcessService fake;
  ScratchFolder folder;
  NativeFileSystem files{folder.path().string()};
  RecordingClipboard clipboard;
};

TEST_F(ValueSearchTest, ScansNarrowTheCandidatesAndTheRowsShowTheirValuesNowAndBefore) {
  ValueSearch search(fake, files);
  EXPECT_FALSE(search.hasSearch());
  // Typed as a Japanese input method types it: full-width digits, blanks around.
  EXPECT_EQ(search.firstScan("GAME.EXE", ValueType::kU32, " \x82\x50\x82\x51\x82\x4F\x82\x4F ", false, false),
            count("2"));
  EXPECT_EQ(column(search.candidateRows(), &ValueRow::address), (std::vector<Bytes>{"0x00010010", "0x00010100"}));
  fake.put(0x10010, le32(1300));
  // The now column is read from memory at each call, while before keeps what the last scan read,
  // so 0x10010 shows 1300 now and 1200 before.
  EXPECT_EQ(column(search.candidateRows(), &ValueRow::now), (std::vector<Bytes>{"1300", "1200"}));
  EXPECT_EQ(column(search.candidateRows(), &ValueRow::before), (std::vector<Bytes>{"1200", "1200"}));
  // The plus condition keeps a candidate that rose by the given amount since before: 0x10010 went
  // from 1200 to 1300, while 0x10100 stayed at 1200.
  EXPECT_EQ(search.nextScan(conditionNamed("+"), "\x82\x50\x82\x4F\x82\x4F"), count("1"));  // +１００
  fake.put(0x10010, le32(1250));
  EXPECT_EQ(search.nextScan(conditionNamed("="), "1250"), count("1"));
  // Each next scan stores what it read as the new before, so before is 1250, and "increased" with
  // nothing changed since leaves no candidate.
  EXPECT_EQ(column(search.candidateRows(), &ValueRow::before), (std::vector<Bytes>{"1250"}));
  EXPECT_EQ(search.nextScan(conditionNamed("increased"), ""), count("0"));
  EXPECT_TRUE(search.candidateRows().empty());
}

TEST_F(ValueSearchTest, ReadOnlyPagesAndEveryAddressAreSearchedOnlyWhenAsked) {
  ValueSearch search(fake, files);
  fake.put(0x10021, le32(1200));
  // The fourth argument takes read-only pages in and adds 0x20000 last. The fifth tries every
  // address and adds the odd 0x10021 between the other two. Each flag alone gives 3.
  EXPECT_EQ(search.firstScan("GAME.EXE", ValueType::kU32, "1200", true, false), count("3"));
  EXPECT_EQ(search.candidateRows().back().address, "0x00020000");
  EXPECT_EQ(search.firstScan("GAME.EXE", ValueType::kU32, "1200", false, true), count("3"));
  EXPECT_EQ(search.candidateRows()[1].address, "0x00010021");
}

TEST_F(ValueSearchTest, TheSearchIsKeptForTheCommandLineAndTakenBackFromIt) {
  {
    ValueSearch search(fake, files);
    ASSERT_EQ(search.firstScan("GAME.EXE", ValueType::kU16, "1200", false, false), count("2"));
  }
  KeptSearch kept = loadSearch(files, fake);
  ASSERT_TRUE(kept.search);
  EXPECT_EQ(kept.search->candidates.size(), 2u);
  EXPECT_EQ(kept.search->candidates.kind(), ValueType::kU16);

  // Opened again: it goes on with the kept search.
  ValueSearch again(fake, files);
  EXPECT_TRUE(again.hasSearch());
  EXPECT_EQ(again.keptGame(), "GAME.EXE");
  EXPECT_EQ(again.searchedKind(), ValueType::kU16);
  EXPECT_EQ(kOfferedKinds[again.searchedKindChoice()], ValueType::kU16);
  EXPECT_EQ(again.countText(), count("2"));

  // A search the command line makes while the dialog is open is taken up.
  ValueSearch dialog(fake, files);
  // A search saved as the command line would save it: one u16 candidate at 0x10100 holding the
  // first two bytes of le32(1200), the u16 form of 1200.
  kept.search->candidates = CandidateSet(ValueType::kU16, 2);
  kept.search->candidates.add(0x10100, le32(1200).substr(0, 2));
  ASSERT_TRUE(saveSearch(files, *kept.search));
  fake.put(0x10100, le32(1201));
  dialog.nextScan(conditionNamed("changed"), "");
  EXPECT_EQ(dialog.countText(), count("1"));
}

TEST_F(ValueSearchTest, AGameThatEndedOrRestartedEndsTheSearchWithItsMessage) {
  ValueSearch search(fake, files);
  ASSERT_EQ(search.firstScan("GAME.EXE", ValueType::kU32, "1200", false, false), count("2"));
  // The process is known by id and start time together, so the same id 42 with start time 6
  // instead of 5 counts as a new run and ends the search.
  fake.processes[0].startTime = 6;  // the same id, another run
  EXPECT_EQ(search.nextScan(conditionNamed("changed"), ""), msg::kFindGameRestarted);
  EXPECT_FALSE(search.hasSearch());
  fake.processes.clear();
  EXPECT_EQ(search.nextScan(conditionNamed("changed"), ""), msg::kFindGameEnded);
  EXPECT_FALSE(ValueSearch(fake, files).hasSearch());
  EXPECT_EQ(ValueSearch(fake, files).keptGame(), "GAME.EXE");
}

TEST_F(ValueSearchTest, EachWrongStepGetsItsStatusAndChangesNothing) {
  ValueSearch search(fake, files);
  EXPECT_EQ(search.nextScan(conditionNamed("changed"), ""), msg::kFindNoSearch);
  EXPECT_EQ(search.firstScan("  ", ValueType::kU32, "1200", false, false), msg::kFindNoGameName);
  EXPECT_EQ(search.firstScan("OTHER.EXE", ValueType::kU32, "1200", false, false),
            msg::kTargetExeNotFound + Bytes(": OTHER.EXE"));
  EXPECT_EQ(search.firstScan("GAME.EXE", ValueType::kU32, "12a", false, false), msg::kFindNotAValue + Bytes("12a"));
  EXPECT_EQ(search.firstScan("GAME.EXE", ValueType::kU8, "256", false, false), msg::kFindNotAValue + Bytes("256"));
  // None of the refused first scans saved a search: 12a is no number and 256 is past u8.
  EXPECT_FALSE(folder.exists("find/search.cand"));
  // With no candidates, watch asks for a candidate; with an empty watch list, writing and copying
  // ask for a watched value.
  EXPECT_EQ(search.watch(0, "x"), msg::kFindChooseCandidate);
  EXPECT_EQ(search.setValue(0, "1"), msg::kFindChooseWatch);
  EXPECT_EQ(search.copySnippet(0, clipboard), msg::kFindChooseWatch);

  ASSERT_EQ(search.firstScan("GAME.EXE", ValueType::kText, "abc", false, false), count("0"));
  // Text candidates take no comparison, so "increased" gets the bare not-a-value status; an index
  // one past kConditionWords is no condition.
  EXPECT_EQ(search.nextScan(conditionNamed("increased"), ""), msg::kFindNotAValue);  // text is not compared
  EXPECT_EQ(search.nextScan(std::size(kConditionWords), ""), msg::kFindNoCondition);
  ASSERT_EQ(search.firstScan("GAME.EXE", ValueType::kU32, "1200", false, false), count("2"));
  // A bad value leaves both candidates as they were, and index 2 is past the two rows.
  EXPECT_EQ(search.nextScan(conditionNamed("="), "x"), msg::kFindNotAValue + Bytes("x"));
  EXPECT_EQ(search.countText(), count("2"));
  EXPECT_EQ(search.watch(2, "x"), msg::kFindChooseCandidate);

  fake.refuseOpen = true;
  ValueSearch refused(fake, files);
  EXPECT_EQ(refused.firstScan("GAME.EXE", ValueType::kU32, "1200", false, false), msg::kOpenMemoryError);
}

TEST_F(ValueSearchTest, AWatchedValueIsKeptShownWrittenAndTurnedIntoProgramLines) {
  ValueSearch search(fake, files);
  watchOne(search);
  // One line per watch: address:kind, a blank, the name, then the file system's line end.
  EXPECT_EQ(folder.read("find/watch.txt"), "0x00010010:u32 \x95\xBA\x90\x94" + Bytes(files.lineEnd()));
  fake.put(0x10010, le32(1400));
  std::vector<ValueRow> rows = search.watchRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].now, "1400");
  EXPECT_EQ(rows[0].name, "\x95\xBA\x90\x94");
  EXPECT_EQ(rows[0].kind, "u32");

  // The typed value is parsed and stored low byte first; -1 is refused for the unsigned u32.
  EXPECT_EQ(search.setValue(0, "\x82\x54\x82\x4F\x82\x4F"), msg::kFindValueWritten + Bytes("0x00010010:u32 = 500"));
  EXPECT_EQ(fake.get(0x10010, 4), le32(500));
  EXPECT_EQ(search.setValue(0, "-1"), msg::kFindNotAValue + Bytes("-1"));

  EXPECT_EQ(search.copySnippet(0, clipboard), msg::kFindSnippetCopied);
  // The snippet names the game on a prc line and holds a minf line with the watched address and
  // its 4-byte width.
  EXPECT_NE(clipboard.put.find("\nprc GAME.EXE\n"), Bytes::npos);
  EXPECT_NE(clipboard.put.find("minf 0x00010010 4"), Bytes::npos);
  clipboard.refuse = true;
  EXPECT_EQ(search.copySnippet(0, clipboard), msg::kFindClipboardRefused);

  // Opened again, the list is the one kept.
  EXPECT_EQ(ValueSearch(fake, files).watchRows()[0].now, "500");
  EXPECT_EQ(search.unwatch(0), msg::kFindUnwatched + Bytes("0x00010010:u32"));
  EXPECT_TRUE(search.watchRows().empty());
  EXPECT_EQ(folder.read("find/watch.txt"), "");
}

TEST_F(ValueSearchTest, ReadOnlyDataAndKindsNoProgramFillsAreRefused) {
  ValueSearch search(fake, files);
  fake.put(0x20008, le32(77777));
  ASSERT_EQ(search.firstScan("GAME.EXE", ValueType::kU64, "77777", true, false), count("1"));
  ASSERT_EQ(search.watch(0, ""), msg::kFindWatched + Bytes("0x00020008:u64"));
  // The u64 lies in the read-only page, so the write is refused and the first four bytes still
  // hold 77777. The copy is refused because the program lines cannot fill u64.
  EXPECT_EQ(search.setValue(0, "7"), msg::kWatchNotWritten + Bytes("0x00020008:u64"));
  EXPECT_EQ(fake.get(0x20008, 4), le32(77777));
  EXPECT_EQ(search.copySnippet(0, clipboard), msg::kFindSnippetKinds);
  // A watch with an empty name is kept with no trailing blank.
  EXPECT_EQ(folder.read("find/watch.txt"), "0x00020008:u64" + Bytes(files.lineEnd()));
}

// The watch list is the author's file: stopped at any change of the disk, it
// holds its old lines or all of its new ones, and a change that did not land
// is never said to be made.
TEST_F(ValueSearchTest, AWatchListWriteStoppedAnywhereLeavesTheOldListOrTheNew) {
  const Bytes old = "0x00010100:u32 old" + Bytes(files.lineEnd());
  const Bytes added = old + "0x00010010:u32 \x95\xBA\x90\x94" + files.lineEnd();
  // Each round moves the stop point one further. The loop ends at the first round whose watch
  // finishes without being stopped, so every point of the write is tried.
  for (int stopAt = 1;; ++stopAt) {
    SCOPED_TRACE(stopAt);
    // Each round starts over: the old list, no kept search, and a value of 1300 plus stopAt, so
    // "changed" still leaves only 0x10010.
    folder.write("find/watch.txt", old);
    fake.put(0x10010, le32(1200));
    std::filesystem::remove(folder.path() / "find" / "search.cand");
    ValueSearch search(fake, files);
    ASSERT_EQ(search.firstScan("GAME.EXE", ValueType::kU32, "1200", false, false), count("2"));
    fake.put(0x10010, le32(1300 + stopAt));
    ASSERT_EQ(search.nextScan(conditionNamed("changed"), ""), count("1"));
    testing::StoppingFileSystem cut(files, stopAt);
    // Only this dialog goes through cut, so the scans above are never stopped and only its own
    // work meets the cut.
    ValueSearch dialog(fake, cut);
    const Bytes status = dialog.watch(0, "\x95\xBA\x90\x94");
    const std::string onDisk = folder.read("find/watch.txt");
    EXPECT_TRUE(onDisk == old || onDisk == added) << onDisk;
    // Success may be reported only when the new list is on disk; any other outcome must be the
    // not-saved status naming find\watch.txt.
    if (status == msg::kFindWatched + Bytes("0x00010010:u32")) EXPECT_EQ(onDisk, added);
    else EXPECT_EQ(status, msg::kFindWatchNotSaved + Bytes("find\\watch.txt"));
    // A cut that never stopped means the whole write fit before the stop point, so the new list
    // must be there and later points would stop nothing.
    if (!cut.stopped()) {
      EXPECT_EQ(onDisk, added);
      break;
    }
  }
}

}  // namespace
}  // namespace kirimine
