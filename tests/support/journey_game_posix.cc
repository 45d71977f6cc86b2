/*
 * On Linux, journey games are demo::DemoGame processes started natively or under Wine. Each is
 * wrapped as a JourneyGame whose memory is read through the native process service.
 * whyNoJourneyGame tells which kinds can run here, and startJourneyGame picks the launch by kind.
 */
#include "support/journey_game.h"

#include <cstdio>
#include <cstdlib>

#include "app/demo_game/launcher.h"
#include "support/example_folder.h"
#include "support/native_platform.h"

namespace kirimine::testing {
namespace {

// The Windows game that scripts/test-windows.sh built, when it runs this.
constexpr char kWineGameVariable[] = "KIRIMINE_WINE_DEMO_GAME";

class LinuxJourneyGame : public JourneyGame {
 public:
  explicit LinuxJourneyGame(const demo::GameLaunch& launch) : game_(launch) {}
  bool ready() const override { return game_.ready(); }
  std::string records() override { return game_.records(); }
  std::string recordsAfter(const std::string& line) override { return game_.recordsAfter(line); }
  // A handle is opened and closed for every read, so no handle outlives the call. Any failure
  // gives the text "unreadable" in place of the n bytes.
  std::string memory(std::uint32_t address, std::size_t n) override {
    std::string bytes(n, '\0');
    int handle = processes_.openMemory(static_cast<std::uint32_t>(game_.pid()));
    bool read = handle >= 0 && processes_.readMemory(handle, address, bytes.data(), n);
    if (handle >= 0) processes_.closeMemory(handle);
    return read ? bytes : "unreadable";
  }

 private:
  demo::DemoGame game_;
  NativeProcessService processes_;
};

}  // namespace

std::vector<GameKind> journeyGameKinds() { return {GameKind::Native, GameKind::UnderWine}; }

std::string whyNoJourneyGame(GameKind kind) {
  // The game runs as a child of the test, not of the tool.
  if (!mayReadChildrenOfOthers()) return "ptrace_scope lets only parents read a process's memory";
  // Wine needs the built Windows game, and only this variable gives its path.
  if (kind == GameKind::UnderWine && std::getenv(kWineGameVariable) == nullptr)
    return std::string("no Windows game: scripts/test-windows.sh sets ") + kWineGameVariable;
  return {};
}

std::string uniqueJourneyGameName() { return demo::uniqueGameName("KMJ"); }

std::unique_ptr<JourneyGame> startJourneyGame(GameKind kind, const std::string& name,
                                              const std::filesystem::path& folder,
                                              const std::filesystem::path& records) {
  if (kind == GameKind::Native) return std::make_unique<LinuxJourneyGame>(demo::DemoGame::nativeLaunch(name, records));
  // The Windows game is copied into folder under the test's unique name, and the copy's error is
  // not checked. This path reads the variable that whyNoJourneyGame requires for UnderWine.
  const std::filesystem::path exe = folder / name;
  std::error_code failed;
  std::filesystem::copy_file(std::getenv(kWineGameVariable), exe, failed);
  return std::make_unique<LinuxJourneyGame>(demo::DemoGame::wineLaunch(exe.string(), records.string()));
}

}  // namespace kirimine::testing
