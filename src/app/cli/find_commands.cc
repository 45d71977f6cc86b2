/*
 * Runs the find subcommand, choosing by its first word. A first scan opens the named game, scans
 * its memory and saves the candidates in the folder. next and list load that saved search and
 * reopen memory by its process id; next narrows and saves again. snippet needs no running game.
 * FindContext closes any opened memory handle when the command returns.
 */
#include "app/cli/find_commands.h"

#include <iostream>
#include <memory>
#include <optional>

#include "app/cli/find_cli_common.h"
#include "platform/cp932.h"
#include "platform/messages.h"
#include "procmem/hex_text.h"
#include "procmem/value_find.h"
#include "procmem/value_snippet.h"

namespace kirimine {
namespace {

// The count line still gives the whole set's size, e.g. 250 candidates print 100 addresses then
// "candidates: 250 (the first 100 shown)".
constexpr std::size_t kListedCandidates = 100;

// The search kept in the folder, refused when damaged or of another run.
std::optional<SavedSearch> loadSearch(FindContext& c) {
  // A failure prints the kept problem and gives nullopt, which each caller turns into status 1.
  KeptSearch kept = loadSearch(c.files, *c.processes);
  if (!kept.search) return failWith(kept.problem, kept.detail), std::nullopt;
  c.handle = c.processes->openMemory(kept.search->process.id);
  if (c.handle < 0) return failWith(msg::kOpenMemoryError), std::nullopt;
  return std::move(kept.search);
}

bool saveSearch(FindContext& c, const SavedSearch& search) {
  // On failure the count has already been printed, but the status is 1.
  if (saveSearch(c.files, search)) return true;
  failWith(msg::kFindNotSaved, kSavedSearchPath);
  return false;
}

// A value as typed: text in UTF-8 is kept as the game keeps it, Shift-JIS.
std::optional<Bytes> typedValue(ValueType kind, const std::string& text) {
  // Only text goes through Shift-JIS; UTF-8 with a character Shift-JIS lacks gives nullopt,
  // reported as "not a TYPE value".
  if (kind != ValueType::kText) return encodeValue(kind, text);
  bool ok = false;
  Bytes sjis = utf8ToCp932(text, &ok);
  return ok ? encodeValue(kind, sjis) : std::nullopt;
}

void printCount(const CandidateSet& set) { std::cout << "candidates: " << set.size() << '\n'; }

int firstScanCommand(FindContext& c, const CliOptions& options, const std::vector<std::string>& args) {
  // args: the game's exe name and the value, e.g. GAME.EXE 100.
  if (args.size() != 2) return kBadCommandLine;
  std::optional<ValueType> kind = valueTypeNamed(options.valueType);
  if (!kind) return fail("unknown type '" + options.valueType + "' (u8 u16 u32 i32 u64 f32 f64 text bytes)");
  std::optional<Bytes> value = typedValue(*kind, args[1]);
  if (!value) return fail("not a " + options.valueType + " value: " + args[1]);
  bool ok = false;
  const Bytes exeName = utf8ToCp932(args[0], &ok);
  std::optional<ProcessEntry> game = openGame(c, exeName);
  if (!game) return 1;
  SavedSearch search{exeName, *game, options.readOnlyToo, options.everyAddress, {}};
  const FirstScan scan{*kind, *value, options.readOnlyToo, options.everyAddress};
  // No map or too many matches returns before saving, so a search already saved in the folder
  // stays as it was.
  switch (firstScan(*c.processes, c.handle, scan, search.candidates)) {
    case ScanOutcome::kNoMap: return failWith(msg::kFindNoMemoryMap);
    case ScanOutcome::kTooMany: return failWith(msg::kFindTooMany);
    case ScanOutcome::kDone: break;
  }
  printCount(search.candidates);
  return saveSearch(c, search) ? 0 : 1;
}

int nextScanCommand(FindContext& c, const std::vector<std::string>& args) {
  std::optional<SavedSearch> search = loadSearch(c);
  if (!search) return 1;
  const ValueType kind = search->candidates.kind();
  // args[0] is "next"; the rest is the condition. With two words the second is a value, and text
  // values are converted to Shift-JIS.
  std::vector<std::string> typed(args.begin() + 1, args.end());
  if (kind == ValueType::kText && typed.size() == 2) typed[1] = utf8ToCp932(typed[1]);
  std::optional<NextScan> scan = parseCondition({typed.begin(), typed.end()}, kind);
  // main prints the usage for this status.
  if (!scan) return kBadCommandLine;
  // The narrowed set replaces the saved one; the type stays that of the first scan.
  search->candidates = nextScan(*c.processes, c.handle, search->candidates, *scan);
  printCount(search->candidates);
  return saveSearch(c, *search) ? 0 : 1;
}

// The region [start, end) holding the address, as the map shows it now.
std::string regionText(const std::vector<ScanRegion>& regions, std::uint32_t address) {
  for (const ScanRegion& r : regions)
    if (r.start <= address && address < r.end) return "0x" + hex8(r.start) + "-0x" + hex8(r.end);
  return "(no region)";
}

int listCommand(FindContext& c, const std::vector<std::string>& args) {
  if (args.size() != 1) return kBadCommandLine;
  std::optional<SavedSearch> search = loadSearch(c);
  if (!search) return 1;
  const CandidateSet& set = search->candidates;
  const std::vector<std::uint32_t> shown(set.addresses().begin(),
                                         set.addresses().begin() + std::min(set.size(), kListedCandidates));
  // An unreadable map gives no regions, so every address prints "(no region)" rather than failing
  // the list.
  const std::vector<ScanRegion> regions = scanRegions(*c.processes, c.handle, true).value_or(std::vector<ScanRegion>{});
  // now[i] belongs to shown[i]; an address that can no longer be read prints "unreadable".
  const std::vector<std::optional<Bytes>> now = currentValues(*c.processes, c.handle, shown, set.valueWidth());
  for (std::size_t i = 0; i < shown.size(); ++i)
    std::cout << "0x" << hex8(shown[i]) << "  " << regionText(regions, shown[i]) << "  "
              << (now[i] ? cp932ToUtf8(formatValue(set.kind(), *now[i])) : "unreadable") << '\n';
  std::cout << "candidates: " << set.size() << (set.size() > shown.size() ? " (the first 100 shown)" : "") << '\n';
  return 0;
}

int snippetCommand(FindContext& c, const std::vector<std::string>& args) {
  if (args.size() != 2) return kBadCommandLine;
  std::optional<WatchedValue> value = parseWatchedValue(args[1]);
  if (!value) return fail("not ADDR:TYPE: " + args[1]);
  // Without a readable, decodable saved search the snippet names GAME.EXE; no error is reported
  // for a damaged one.
  Bytes exeName = "GAME.EXE";
  Bytes bytes;
  if (c.files.readWholeFile(kSavedSearchPath, bytes))
    if (std::optional<SavedSearch> search = decodeSearch(bytes)) exeName = search->exeName;
  std::optional<Bytes> lines = valueSnippet(exeName, *value);
  if (!lines) return fail("a snippet writes u8, u16, u32 or i32 (a number of up to nine digits)");
  std::cout << cp932ToUtf8(*lines);
  return 0;
}

}  // namespace

int runFind(const CliOptions& options, const std::vector<std::string>& args) {
  if (args.empty()) return kBadCommandLine;
  std::optional<std::string> folder = folderOf(options);
  if (!folder) return 1;
  FindContext c(*folder);
  // Any first word other than next, list or snippet is taken as the exe name of a new first scan.
  if (args[0] == "next") return args.size() < 2 ? kBadCommandLine : nextScanCommand(c, args);
  if (args[0] == "list") return listCommand(c, args);
  if (args[0] == "snippet") return snippetCommand(c, args);
  return firstScanCommand(c, options, args);
}

}  // namespace kirimine
