/*
 * Writes and reads the kept value search, and decides whether the process it came from still runs.
 * encodeSearch lays out the header fields, the flags and the candidate set, then appends a digest
 * of every byte before it. decodeSearch checks the magic and that digest before it parses the
 * body, and refuses any bytes left over. loadSearch reads and decodes the file, then keeps it only
 * when gameStateOf finds the same process still running; saveSearch replaces the file whole.
 */
#include "procmem/saved_search.h"

#include "fileio/replace_whole.h"
#include "platform/messages.h"
#include "procmem/byte_record.h"
#include "procmem/process_table.h"

namespace kirimine {
namespace {

constexpr char kMagic[] = "KRMNFIND";
constexpr std::uint64_t kVersion = 1;
constexpr std::size_t kDigestBytes = 8;

// Hashes only the first n bytes, so the encoder can hash its output before the digest is appended
// and the decoder can hash the body in place.
std::uint64_t digestOf(const Bytes& bytes, std::size_t n) {
  std::uint64_t h = 14695981039346656037ull;
  for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
  return h;
}

// An empty image name never matches, so a process with no image path is matched by its path alone.
bool isNamed(const ProcessEntry& p, const Bytes& name) {
  const Bytes image = exeFileNameOf(p.imagePath);
  return exeFileNameOf(p.path) == name || (!image.empty() && image == name);
}

}  // namespace

Bytes encodeSearch(const SavedSearch& search) {
  Bytes out(kMagic);
  putNumber(out, kVersion, 4);
  putNumber(out, search.process.id, 4);
  putNumber(out, search.process.startTime, 8);
  putString(out, search.process.path);
  // Bit 1 is read-only regions and bit 2 is every address; decodeSearch refuses any flags byte
  // above 3.
  putNumber(out, (search.readOnlyToo ? 1 : 0) | (search.everyAddress ? 2 : 0), 1);
  putString(out, search.exeName);
  search.candidates.serialize(out);
  putNumber(out, digestOf(out, out.size()), kDigestBytes);
  return out;
}

std::optional<SavedSearch> decodeSearch(const Bytes& bytes) {
  const std::size_t magic = sizeof kMagic - 1;
  // Input too short to hold the magic and a digest is refused before anything is read.
  if (bytes.size() < magic + kDigestBytes || bytes.compare(0, magic, kMagic) != 0) return std::nullopt;
  const std::size_t bodyEnd = bytes.size() - kDigestBytes;
  std::size_t at = bodyEnd;
  std::uint64_t digest = 0, version = 0, id = 0, flags = 0;
  // The digest is checked before any field is parsed, so a cut or altered file is refused as a
  // whole.
  if (!RecordReader(bytes, at).number(digest, kDigestBytes) || digest != digestOf(bytes, bodyEnd)) return std::nullopt;
  const Bytes body = bytes.substr(0, bodyEnd);
  at = magic;
  SavedSearch search;
  RecordReader r(body, at);
  if (!r.number(version, 4) || version != kVersion || !r.number(id, 4) || !r.number(search.process.startTime, 8) ||
      !r.string(search.process.path, 65536) ||
      !r.number(flags, 1) || flags > 3 || !r.string(search.exeName, 4096))
    return std::nullopt;
  std::optional<CandidateSet> set = CandidateSet::deserialize(body, at);
  // Bytes left after the candidate set also make the file refused.
  if (!set || at != body.size()) return std::nullopt;
  search.process.id = static_cast<std::uint32_t>(id);
  search.readOnlyToo = (flags & 1) != 0;
  search.everyAddress = (flags & 2) != 0;
  search.candidates = std::move(*set);
  return search;
}

std::optional<ProcessEntry> findGame(ProcessService& processes, const Bytes& exeName) {
  std::vector<ProcessEntry> all;
  if (!processes.listProcesses(all)) return std::nullopt;
  // Every process is tried with the exact name before any is tried with the second form, so an
  // exact match wins; within one name, the first process in listing order is returned.
  for (const Bytes& name : {exeName, secondLookupName(exeName)})
    for (const ProcessEntry& p : all)
      if (isNamed(p, name)) return p;
  return std::nullopt;
}

GameState gameStateOf(ProcessService& processes, const SavedSearch& search) {
  // The process list is searched only when the saved process has gone.
  if (processes.stillRunning(search.process)) return GameState::kSameRun;
  return findGame(processes, search.exeName) ? GameState::kRestarted : GameState::kEnded;
}

KeptSearch loadSearch(FileSystem& files, ProcessService& processes) {
  Bytes bytes;
  // A missing file and an unreadable file both give kFindNoSearch with no detail.
  if (!files.exists(kSavedSearchPath) || !files.readWholeFile(kSavedSearchPath, bytes))
    return {std::nullopt, msg::kFindNoSearch, {}};
  std::optional<SavedSearch> search = decodeSearch(bytes);
  if (!search) return {std::nullopt, msg::kFindSearchRefused, kSavedSearchPath};
  switch (gameStateOf(processes, *search)) {
    case GameState::kEnded: return {std::nullopt, msg::kFindGameEnded, {}};
    case GameState::kRestarted: return {std::nullopt, msg::kFindGameRestarted, {}};
    case GameState::kSameRun: break;
  }
  return {std::move(search), nullptr, {}};
}

bool saveSearch(FileSystem& files, const SavedSearch& search) {
  // The folder's creation is not checked, so the result comes from replaceWhole alone.
  if (!files.exists(kSavedSearchFolder)) files.makeFolder(kSavedSearchFolder);
  return replaceWhole(files, kSavedSearchPath, encodeSearch(search));
}

}  // namespace kirimine
