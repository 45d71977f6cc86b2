/*
 * On Windows the only journey game is the native demo game. WindowsDemoGame copies and runs it,
 * and WindowsJourneyGame wraps it as a JourneyGame, reading its memory through Win32ProcessService
 * by process id.
 */
#include "support/journey_game.h"

#include "platform/win32/win32_process_service.h"
#include "support/windows_demo_game.h"

namespace kirimine::testing {
namespace {

class WindowsJourneyGame : public JourneyGame {
 public:
  WindowsJourneyGame(const std::filesystem::path& exe, const std::filesystem::path& records) : game_(exe, records) {}
  bool ready() const override { return game_.ready(); }
  std::string records() override { return game_.records(); }
  std::string recordsAfter(const std::string& line) override { return game_.recordsAfter(line); }
  // Opens a handle for this one read and closes it again; any failure yields "unreadable" rather
  // than n zero bytes.
  std::string memory(std::uint32_t address, std::size_t n) override {
    std::string bytes(n, '\0');
    int handle = processes_.openMemory(game_.id());
    bool read = handle >= 0 && processes_.readMemory(handle, address, bytes.data(), n);
    if (handle >= 0) processes_.closeMemory(handle);
    return read ? bytes : "unreadable";
  }

 private:
  WindowsDemoGame game_;
  Win32ProcessService processes_;
};

}  // namespace

// Wine runs Windows programs on Linux; on Windows the game is native.
std::vector<GameKind> journeyGameKinds() { return {GameKind::Native}; }

std::string whyNoJourneyGame(GameKind kind) {
  return kind == GameKind::Native ? std::string() : "the Windows build runs the game natively";
}

std::string uniqueJourneyGameName() { return uniqueGameName("KMJ"); }

// The kind goes unused, since journeyGameKinds offers only Native here. The name is UTF-8, hence
// u8path, and the game is copied to folder/name.
std::unique_ptr<JourneyGame> startJourneyGame(GameKind, const std::string& name, const std::filesystem::path& folder,
                                              const std::filesystem::path& records) {
  return std::make_unique<WindowsJourneyGame>(folder / std::filesystem::u8path(name), records);
}

}  // namespace kirimine::testing
