// The memory map of a real process agrees with one-byte reads page for page,
// and a probe of the demo game from its map equals the probe that reads
// every page.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>

#include "app/demo_game/launcher.h"
#include "platform/linux/process_service.h"
#include "procmem/readable_pages.h"
#include "support/test_app.h"

namespace kirimine::testing {
namespace {

using Spans = std::vector<std::pair<std::int64_t, std::int64_t>>;

Spans asPairs(const std::vector<PageSpan>& spans) {
  Spans out;
  for (const PageSpan& s : spans) out.emplace_back(s.first, s.end);
  return out;
}

Spans spansByReads(ProcessService& service, int handle, std::int64_t first, std::int64_t last) {
  Spans out;
  for (std::int64_t p = first; p <= last; ++p) {
    std::uint8_t byte = 0;
    if (!service.readMemory(handle, static_cast<std::uint32_t>(p * 4096), &byte, 1)) continue;
    if (!out.empty() && out.back().second == p) ++out.back().second;
    else out.emplace_back(p, p + 1);
  }
  return out;
}

void* mapAt(std::uint64_t address, std::size_t pages, int protection, int fd = -1) {
  int flags = MAP_PRIVATE | MAP_FIXED_NOREPLACE | (fd < 0 ? MAP_ANONYMOUS : 0);
  void* p = mmap(reinterpret_cast<void*>(address), pages * 4096, protection, flags, fd, 0);
  return p == MAP_FAILED ? nullptr : p;
}

// Layouts in this test process: memory, a guard page, a file mapped past its
// end, read-only memory, write-only memory, a whole file, and memory that
// runs across 4 GiB.
class OwnMemoryMap : public ::testing::Test {
 protected:
  static constexpr std::uint64_t kBase = 0x30000000;
  static constexpr std::uint64_t kEdge = 0xFFFFD000;

  void SetUp() override {
    folder.write("short.bin", std::string(4096 + 2048, 'x'));
    folder.write("whole.bin", std::string(4 * 4096, 'y'));
    int shortFile = open((folder.path() / "short.bin").c_str(), O_RDONLY | O_CLOEXEC);
    int wholeFile = open((folder.path() / "whole.bin").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(shortFile, 0);
    ASSERT_GE(wholeFile, 0);
    const struct {
      std::uint64_t page;
      std::size_t pages;
      int protection;
      int fd;
    } areas[] = {{0, 2, PROT_READ | PROT_WRITE, -1}, {2, 1, PROT_NONE, -1},       {3, 4, PROT_READ, shortFile},
                 {7, 1, PROT_READ, -1},              {8, 1, PROT_WRITE, -1},      {9, 4, PROT_READ, wholeFile},
                 {13, 2, PROT_READ | PROT_WRITE, -1}};
    for (const auto& a : areas) {
      void* p = mapAt(kBase + a.page * 4096, a.pages, a.protection, a.fd);
      ASSERT_NE(p, nullptr) << a.page;
      mapped.emplace_back(p, a.pages);
    }
    // A sanitizer's shadow memory holds the addresses just below 4 GiB in
    // its builds: there the layout has no area at the edge.
    void* edge = mapAt(kEdge, 6, PROT_READ | PROT_WRITE);
    edgeMapped = edge != nullptr;
    if (edgeMapped) mapped.emplace_back(edge, 6);
    close(shortFile);
    close(wholeFile);
    handle = service.openMemory(static_cast<std::uint32_t>(getpid()));
    ASSERT_GE(handle, 0);
  }
  void TearDown() override {
    for (auto [p, pages] : mapped) munmap(p, pages * 4096);
  }

  ScratchFolder folder;
  std::vector<std::pair<void*, std::size_t>> mapped;
  LinuxProcessService service;
  int handle = -1;
  bool edgeMapped = false;
};

TEST_F(OwnMemoryMap, MapAgreesWithReadsPageForPage) {
  constexpr std::int64_t first = kBase / 4096 - 2;
  std::vector<PageSpan> spans;
  ASSERT_TRUE(readablePageSpans(service, handle, first, first + 20, 1000, spans));
  EXPECT_EQ(asPairs(spans), spansByReads(service, handle, first, first + 20));
  const std::int64_t base = kBase / 4096;
  EXPECT_EQ(asPairs(spans), (Spans{{base, base + 2}, {base + 3, base + 5}, {base + 7, base + 8}, {base + 9, base + 15}}));
  if (!edgeMapped) return;
  ASSERT_TRUE(readablePageSpans(service, handle, 0xFFFF0, 0xFFFFF, 1000, spans));
  EXPECT_EQ(asPairs(spans), (Spans{{0xFFFFD, 0x100000}}));
}

TEST_F(OwnMemoryMap, WholeAddressSpaceAgreesWithReads) {
  std::vector<PageSpan> spans;
  ASSERT_TRUE(readablePageSpans(service, handle, 0, 0xFFFFF, 1000, spans));
  EXPECT_EQ(asPairs(spans), spansByReads(service, handle, 0, 0xFFFFF));
}

// A guard region inside readable memory refuses reads although the map
// shows the area readable (kernels from 6.13; skipped where there are none).
TEST_F(OwnMemoryMap, GuardRegionsAreNotReadable) {
  constexpr int kGuardInstall = 102;  // MADV_GUARD_INSTALL
  constexpr std::uint64_t kGuarded = kBase + 0x100 * 4096;
  void* area = mapAt(kGuarded, 4, PROT_READ | PROT_WRITE);
  ASSERT_NE(area, nullptr);
  mapped.emplace_back(area, 4);
  if (madvise(static_cast<char*>(area) + 4096, 4096, kGuardInstall) != 0) GTEST_SKIP() << "no guard regions here";
  const std::int64_t first = kGuarded / 4096;
  std::vector<PageSpan> spans;
  ASSERT_TRUE(readablePageSpans(service, handle, first - 1, first + 4, 1000, spans));
  EXPECT_EQ(asPairs(spans), spansByReads(service, handle, first - 1, first + 4));
  EXPECT_EQ(asPairs(spans), (Spans{{first, first + 1}, {first + 2, first + 4}}));
}

// The real service, counting reads; with its map hidden the probe reads
// every page.
class CountingService : public ProcessService {
 public:
  CountingService(ProcessService& real, bool hideMap) : real_(real), hideMap_(hideMap) {}
  bool listProcesses(std::vector<ProcessEntry>& out) override { return real_.listProcesses(out); }
  bool lastListClosed() const override { return real_.lastListClosed(); }
  bool stillRunning(const ProcessEntry& p) override { return real_.stillRunning(p); }
  int openMemory(std::uint32_t id) override { return real_.openMemory(id); }
  bool readMemory(int h, std::uint32_t a, void* dst, std::size_t n) override {
    ++reads;
    return real_.readMemory(h, a, dst, n);
  }
  bool writeMemory(int h, std::uint32_t a, const void* src, std::size_t n) override {
    return real_.writeMemory(h, a, src, n);
  }
  bool closeMemory(int h) override { return real_.closeMemory(h); }
  bool readableRuns(int h, std::uint64_t start, std::uint64_t end, std::vector<MappedRun>& out) override {
    return !hideMap_ && real_.readableRuns(h, start, end, out);
  }
  int reads = 0;

 private:
  ProcessService& real_;
  bool hideMap_;
};

TEST(DemoGameMapProbe, ProbeFromTheMapEqualsTheProbeThatReadsEveryPage) {
  TestApp t;
  t.folder.write("records.txt", demo::kDemoRecords);
  const std::string name = demo::uniqueGameName("KDMP");
  demo::DemoGame game(name, (t.folder.path() / "records.txt").string(), 1);
  ASSERT_TRUE(game.ready());
  CountingService withMap(t.processes, false), mapless(t.processes, true);
  QP0& app = *t.app;
  app.setTargetExeName(name);
  app.stmpf("", "rg", ".bin");
  auto probe = [&](ProcessService& service) {
    t.platform.processes = &service;
    app.mgcrt(0x10000, 0x21000);
    app.mmrgcrt(0xFFFF0, 0xFFFFF);  // loud: a message for every page
    app.lastReadFailed = 0;
    EXPECT_EQ(app.mgout(), 0);
    return std::make_pair(t.folder.read("lsout.txt"), t.takeMessages());
  };
  auto fromMap = probe(withMap);
  auto pageByPage = probe(mapless);
  EXPECT_EQ(fromMap, pageByPage);
  EXPECT_EQ(fromMap.first,
            "start 0x10001000  --  0x10009000 end  ... len = 0x00008000\n"
            "start 0x1000A000  --  0x1000B000 end  ... len = 0x00001000\n"
            "start 0x1000C000  --  0x10015000 end  ... len = 0x00009000\n"
            "start 0x10016000  --  0x1001E000 end  ... len = 0x00008000\n"
            "start 0x1001F000  --  0x10020000 end  ... len = 0x00001000\n"
            "start 0x10030000  --  0x10031000 end  ... len = 0x00001000\n"
            "start 0x20000000  --  0x20100000 end  ... len = 0x00100000\n");
  EXPECT_EQ(fromMap.second.size(), 16u);
  EXPECT_EQ(withMap.reads, 0);  // the game's memory below 4 GiB is all anonymous
  EXPECT_EQ(mapless.reads, 0x11001 + 16);
}

}  // namespace
}  // namespace kirimine::testing
