// Probing from the target's memory map gives what reading every page gives:
// the same regions in the same order, the same messages page for page, the
// same end at a full table and at 4 GiB, the same listing and read outcome;
// and it reads only the pages the map cannot vouch for.
#include <gtest/gtest.h>

#include <functional>

#include "platform/messages.h"
#include "procmem/fake_process_service.h"
#include "support/test_app.h"

namespace kirimine::testing {
namespace {

using Messages = std::vector<Bytes>;

class RecordingProgress : public Progress {
 public:
  void advance(std::int64_t done, std::int64_t total) override { reports.emplace_back(done, total); }
  std::vector<std::pair<std::int64_t, std::int64_t>> reports;
};

// Everything a probe leaves behind that a program or the player can see.
struct ProbeOutcome {
  std::string listing;
  Messages messages;
  std::vector<Bytes> names;
  std::int32_t lastReadFailed = 0;
  std::int32_t quietReadErrors = 0;
  std::vector<std::pair<std::int64_t, std::int64_t>> progress;
  bool operator==(const ProbeOutcome&) const = default;
};

void PrintTo(const ProbeOutcome& o, std::ostream* os) {
  *os << o.listing << o.messages.size() << " messages, " << o.names.size() << " regions, lastReadFailed "
      << o.lastReadFailed << ", " << o.progress.size() << " progress reports";
  if (!o.messages.empty()) *os << ", first " << o.messages.front() << ", last " << o.messages.back();
}

struct Layout {
  const char* name;
  std::function<void(FakeProcessService&)> memory;
  std::function<void(QP0&)> probe;
};

void holes(FakeProcessService& f) {
  f.map(10, 3);
  f.map(15, 1);
  f.map(20, 1);
  f.map(30, 2000);
}
void readOnlyAndNoAccess(FakeProcessService& f) {
  f.map(100, 4, true, false);
  f.map(104, 2, false, false);
  f.map(106, 3, true, true);
  f.map(109, 1, false, false);
  f.map(110, 1, true, false);
}
// Pages 200..207 map a file that ends inside page 204; anonymous memory
// follows at once. Pages 300..303 map a file whole, next to memory on both
// sides. Page 400 is a kernel page that refuses reads, 401 one that grants them.
void fileMappings(FakeProcessService& f) {
  f.map(200, 5);
  f.map(208, 3);
  f.fileMappings.push_back({200, 8});
  f.map(298, 8);
  f.fileMappings.push_back({300, 4});
  f.map(400, 1, false, false);
  f.fileMappings.push_back({400, 1});
  f.map(401, 1);
  f.fileMappings.push_back({401, 1});
  f.fileMappings.push_back({500, 3});  // a file mapped wholly past its end
}
void fourGiBEdge(FakeProcessService& f) {
  f.map(1048500, 10);
  f.map(1048570, 6);
  f.fileMappings.push_back({1048570, 6});
}
void manyRuns(FakeProcessService& f) {
  for (std::uint32_t p = 0; p < 400; p += 2) f.map(p, 1);
  f.map(600, 5);
  f.fileMappings.push_back({600, 10});
}

void setNames(QP0& app) { app.stmpf(".\\mem\\", "rg", ".bin"); }

const Layout kLayouts[] = {
    {"holes", holes, [](QP0& a) { setNames(a), a.mgcrt(0, 3000); }},
    {"holes, loud and appended", holes, [](QP0& a) { a.mmrgcrt(5, 22), a.mmrgcrt(1025, 1040); }},
    {"holes, range inside a run", holes, [](QP0& a) { a.mgcrt(11, 31); }},
    {"read-only and no access", readOnlyAndNoAccess, [](QP0& a) { a.mgcrt(99, 112); }},
    {"read-only and no access, loud", readOnlyAndNoAccess, [](QP0& a) { a.mmrgcrt(99, 112); }},
    {"file mapped past its end", fileMappings, [](QP0& a) { a.mgcrt(190, 600); }},
    {"file mapped past its end, loud", fileMappings, [](QP0& a) { a.mmrgcrt(199, 505); }},
    {"4 GiB edge", fourGiBEdge, [](QP0& a) { a.mgcrt(1048000, 2000000000); }},
    {"4 GiB edge, last page only", fourGiBEdge, [](QP0& a) { a.mmrgcrt(1048575, 1048575); }},
    {"more than 100 runs", manyRuns, [](QP0& a) { a.mgcrt(0, 1000); }},
    {"more than 100 runs, appended", manyRuns, [](QP0& a) { a.mgcrt(0, 150), a.mmrgcrt(590, 1000), a.mmrgcrt(0, 200); }},
    {"nothing readable", holes, [](QP0& a) { a.mgcrt(5000, 9000); }},
};

class MapProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.platform.processes = &fake;
    t.platform.progress = &progress;
    fake.addProcess(40, "C:\\GAMES\\GAME.EXE");
    app().setTargetExeName("GAME.EXE");
  }
  QP0& app() { return *t.app; }
  ProbeOutcome probe(const Layout& layout, bool fromMap) {
    fake.knowsMap = fromMap;
    fake.reads.clear();
    fake.mapCalls = 0;
    progress.reports.clear();
    app().mrgclr();
    app().lastReadFailed = 1;
    t.takeMessages();
    layout.probe(app());
    ProbeOutcome o;
    EXPECT_EQ(app().mgout(), 0);
    o.listing = t.folder.read("lsout.txt");
    o.messages = t.takeMessages();
    for (int i = 0; i < app().regionCount(); ++i) o.names.push_back(app().region(i).dumpFileName);
    o.lastReadFailed = app().lastReadFailed;
    o.quietReadErrors = app().quietReadErrors;
    o.progress = progress.reports;
    return o;
  }
  TestApp t;
  FakeProcessService fake;
  RecordingProgress progress;
};

TEST_F(MapProbeTest, MapGivesWhatReadingEveryPageGives) {
  for (const Layout& layout : kLayouts) {
    FakeProcessService fresh;
    fresh.processes = fake.processes;
    fake = fresh;
    layout.memory(fake);
    ProbeOutcome pageByPage = probe(layout, false);
    const std::size_t pageReads = fake.reads.size();
    ProbeOutcome fromMap = probe(layout, true);
    EXPECT_EQ(fromMap, pageByPage) << layout.name;
    EXPECT_GT(fake.mapCalls, 0) << layout.name;
    EXPECT_LE(fake.reads.size(), pageReads) << layout.name;
  }
}

TEST_F(MapProbeTest, ReadsOnlyWhereTheMapCannotVouch) {
  fileMappings(fake);
  fake.knowsMap = true;
  app().mgcrt(190, 600);
  // The last page of each file mapping, then every page of the ones whose
  // last page refused.
  const std::vector<std::pair<std::uint32_t, std::size_t>> expected = {
      {207 * 4096, 1}, {200 * 4096, 1}, {201 * 4096, 1}, {202 * 4096, 1}, {203 * 4096, 1}, {204 * 4096, 1},
      {205 * 4096, 1}, {206 * 4096, 1}, {303 * 4096, 1}, {400 * 4096, 1}, {401 * 4096, 1}, {502 * 4096, 1},
      {500 * 4096, 1}, {501 * 4096, 1}};
  EXPECT_EQ(fake.reads, expected);
  EXPECT_EQ(fake.listCalls, 1);
  EXPECT_EQ(fake.opened.size(), 1u);
  EXPECT_EQ(fake.closeCalls, 1);
  ASSERT_EQ(app().regionCount(), 4);
  EXPECT_EQ(app().region(0).end, 205u * 4096);  // the file's end cuts the region
  EXPECT_EQ(app().region(1).start, 208u * 4096);
  EXPECT_EQ(app().region(2).start, 298u * 4096);  // memory and a whole file side by side are one region
  EXPECT_EQ(app().region(2).end, 306u * 4096);
  EXPECT_EQ(app().region(3).start, 401u * 4096);
}

TEST_F(MapProbeTest, CloseFailureAndLostTargetSayWhatTheWalkPageByPageSays) {
  holes(fake);
  for (bool fromMap : {false, true}) {
    fake.knowsMap = fromMap;
    fake.closeFails = true;
    app().mmrgcrt(19, 21);
    EXPECT_EQ(t.takeMessages(), (Messages{msg::kReadMemoryError, msg::kCloseMemoryError, msg::kCloseMemoryError,
                                          msg::kReadMemoryError, msg::kCloseMemoryError}))
        << fromMap;
    fake.closeFails = false;
    fake.refuseOpen = true;
    app().mgcrt(0, 100);
    EXPECT_EQ(t.takeMessages(), Messages{msg::kOpenMemoryError}) << fromMap;
    fake.refuseOpen = false;
  }
}

}  // namespace
}  // namespace kirimine::testing
