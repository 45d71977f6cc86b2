// watch GAME.EXE [ADDR:TYPE [NAME] ...] [--once] and watch GAME.EXE --set
// ADDR:TYPE=VALUE. The names given are kept in find\watch.txt of the game
// folder ("ADDR:TYPE NAME" a line), which a watch without addresses shows.
#include <algorithm>
#include <string_view>

#include "app/cli/find_cli_common.h"
#include "app/cli/find_commands.h"
#include "procmem/watch_list.h"
#include "procmem/watched_value.h"

namespace kirimine {
namespace {

// A few refreshes a second: a value the game changes shows at once, and the
// game feels no reads.
constexpr int kRefreshMilliseconds = 250;

struct Named {
  WatchedValue value;
  std::string name;
};

// "ADDR:TYPE [NAME]" pairs; false at a word that is neither.
bool parseNamed(const std::vector<std::string>& words, std::vector<Named>& out) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::optional<WatchedValue> value = parseWatchedValue(words[i]);
    if (!value) return false;
    std::string name;
    if (i + 1 < words.size() && !parseWatchedValue(words[i + 1])) name = words[++i];
    out.push_back({*value, name});
  }
  return true;
}

std::vector<Named> keptList(FindContext& c) {
  std::vector<Named> list;
  for (const NamedValue& n : readWatchList(c.files)) list.push_back({n.value, cp932ToUtf8(n.name)});
  return list;
}

// The names given join the list, a name given again for an address replacing
// the old one.
void keepNames(FindContext& c, const std::vector<Named>& given) {
  std::vector<NamedValue> list = readWatchList(c.files);
  bool changed = false;
  for (const Named& n : given) {
    if (n.name.empty()) continue;
    list = withValue(std::move(list), {n.value, utf8ToCp932(n.name)});
    changed = true;
  }
  if (changed && !writeWatchList(c.files, list)) failWith(msg::kFindWatchNotSaved, kWatchListPath);
}

std::string valueLine(FindContext& c, const Named& n) {
  std::optional<Bytes> now = readWatchedValue(*c.processes, c.handle, n.value);
  return watchedValueName(n.value) + "  " + (n.name.empty() ? "-" : n.name) + "  " +
         (now ? cp932ToUtf8(formatValue(n.value.kind, *now)) : "unreadable");
}

void printValues(FindContext& c, const std::vector<Named>& list) {
  for (const Named& n : list) std::cout << valueLine(c, n) << '\n';
}

// Redrawn in place until Enter; Ctrl+C ends the program as always.
void watchLive(FindContext& c, const std::vector<Named>& list) {
  std::cout << "(Enter ends the watch)\n";
  for (bool first = true;; first = false) {
    if (!first) std::cout << "\x1b[" << list.size() << "A";
    for (const Named& n : list) std::cout << "\r\x1b[K" << valueLine(c, n) << '\n';
    std::cout.flush();
    if (enterPressedWithin(kRefreshMilliseconds)) return;
  }
}

// "ADDR:TYPE=VALUE": a text shorter than its field is padded with zero bytes.
int setValue(FindContext& c, const std::string& assignment) {
  const std::size_t equals = assignment.find('=');
  std::optional<WatchedValue> target = parseWatchedValue(assignment.substr(0, equals));
  if (equals == std::string::npos || !target) return fail("not ADDR:TYPE=VALUE: " + assignment);
  const std::string text = assignment.substr(equals + 1);
  std::optional<Bytes> bytes = encodeValue(target->kind, target->kind == ValueType::kText ? utf8ToCp932(text) : text);
  if (bytes && target->kind == ValueType::kText && bytes->size() < target->width) bytes->resize(target->width, '\0');
  if (!bytes || bytes->size() != target->width) return fail("not a value of " + watchedValueName(*target) + ": " + text);
  if (!writeWatchedValue(*c.processes, c.handle, *target, *bytes))
    return failWith(msg::kWatchNotWritten, watchedValueName(*target));
  std::cout << valueLine(c, {*target, ""}) << '\n';
  return 0;
}

}  // namespace

int runWatch(const CliOptions& options, const std::vector<std::string>& args) {
  if (args.empty()) return kBadCommandLine;
  std::vector<Named> given;
  if (!parseNamed({args.begin() + 1, args.end()}, given)) return kBadCommandLine;
  if (!options.sets.empty() && !given.empty()) return kBadCommandLine;
  std::optional<std::string> folder = folderOf(options);
  if (!folder) return 1;
  FindContext c(*folder);
  if (!openGame(c, utf8ToCp932(args[0]))) return 1;
  int status = 0;
  for (const std::string& s : options.sets) status = std::max(status, setValue(c, s));
  if (!options.sets.empty()) return status;
  keepNames(c, given);
  const std::vector<Named> list = given.empty() ? keptList(c) : given;
  if (list.empty()) return kBadCommandLine;
  if (options.once || !standardInputIsTerminal()) printValues(c, list);
  else watchLive(c, list);
  return 0;
}

}  // namespace kirimine
