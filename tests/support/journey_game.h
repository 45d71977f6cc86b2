// The demo game that a memory journey runs against, started the ways a user
// runs it: the native game (Linux, or Windows), or on Linux the Windows game
// under Wine. The test reads the game's memory past the tool to check it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kirimine::testing {

enum class GameKind { Native, UnderWine };

class JourneyGame {
 public:
  virtual ~JourneyGame() = default;
  virtual bool ready() const = 0;
  // What the game prints about its records now, up to and with "end".
  virtual std::string records() = 0;
  // Sends a line as typed (its line end included), such as "set 10001024
  // 13000", and gives back the records the game prints after it.
  virtual std::string recordsAfter(const std::string& line) = 0;
  // The game's memory read by the platform's process services, or
  // "unreadable".
  virtual std::string memory(std::uint32_t address, std::size_t n) = 0;
};

// The kinds of game this build can run journeys against.
std::vector<GameKind> journeyGameKinds();

// Why a kind of game cannot be run here; empty when it can.
std::string whyNoJourneyGame(GameKind kind);

// A game under a name of its own (an .EXE name), so that tests running side
// by side never reach each other's game. `folder` may hold a copy of the
// program.
std::string uniqueJourneyGameName();
std::unique_ptr<JourneyGame> startJourneyGame(GameKind kind, const std::string& name,
                                              const std::filesystem::path& folder,
                                              const std::filesystem::path& records);

inline std::string kindName(GameKind kind) { return kind == GameKind::Native ? "Native" : "UnderWine"; }

}  // namespace kirimine::testing
