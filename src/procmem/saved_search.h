// A value search kept between commands: one file in the game folder,
// "find\search.cand", replaced by each first scan. It names the game's
// executable and the very process it came from (id and start), so that a
// next scan never reads the candidates of one run of the game in another.
//
// File: "KRMNFIND", version (u32), process id (u32), start (u64), the
// process's path (u32 length + bytes), flags (u8:
// 1 read-only regions too, 2 every address), the executable's name (u32
// length + Shift-JIS bytes), the candidate set, then an FNV-1a digest (u64)
// of all the bytes before it. Numbers little-endian.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/platform.h"
#include "procmem/candidate_set.h"

namespace kirimine {

inline constexpr char kSavedSearchPath[] = "find\\search.cand";
inline constexpr char kSavedSearchFolder[] = "find";

struct SavedSearch {
  Bytes exeName;
  ProcessEntry process;  // id, start time and path of the game searched
  bool readOnlyToo = false;
  bool everyAddress = false;
  CandidateSet candidates;
};

Bytes encodeSearch(const SavedSearch& search);
// nullopt for bytes that are not a whole search of this program.
std::optional<SavedSearch> decodeSearch(const Bytes& bytes);

// The game found by its executable's file name as memory programs find it
// (exact, then with the letters after the first in lower case; the program
// image's name too).
std::optional<ProcessEntry> findGame(ProcessService& processes, const Bytes& exeName);

enum class GameState { kSameRun, kEnded, kRestarted };

// Whether the process searched still runs the same program; when it has gone,
// whether the game runs again under another process.
GameState gameStateOf(ProcessService& processes, const SavedSearch& search);

// The search kept in the game folder, or why there is none to go on with:
// `problem` is the message (kFindNoSearch, kFindSearchRefused with the
// file's name as `detail`, kFindGameEnded, kFindGameRestarted).
struct KeptSearch {
  std::optional<SavedSearch> search;
  const char* problem = nullptr;
  Bytes detail;
};
KeptSearch loadSearch(FileSystem& files, ProcessService& processes);

// Replaces the kept search whole (its folder made when missing); false when
// the file was not replaced.
bool saveSearch(FileSystem& files, const SavedSearch& search);

}  // namespace kirimine
