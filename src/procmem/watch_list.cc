/*
 * Reads the watch list file into NamedValue entries, writes a list back whole, and merges one
 * value into a list by address; the line writeWatchList makes is the line readWatchList splits.
 */
#include "procmem/watch_list.h"

#include <algorithm>
#include <string>

#include "fileio/replace_whole.h"
#include "procmem/saved_search.h"

namespace kirimine {

std::vector<NamedValue> readWatchList(FileSystem& files) {
  Bytes text;
  std::vector<NamedValue> list;
  if (!files.exists(kWatchListPath) || !files.readWholeFile(kWatchListPath, text)) return list;
  for (std::size_t at = 0; at < text.size() && list.size() < kWatchListCap;) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    Bytes line = text.substr(at, end - at);
    at = end + 1;
    // Drops the CR of a CRLF line end, so such files read the same as LF ones.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t blank = line.find(' ');
    // Only the part before the first blank is parsed and the rest, blanks included, is the name; a
    // line that fails is skipped and does not count toward kWatchListCap.
    if (std::optional<WatchedValue> v = parseWatchedValue(std::string_view(line).substr(0, blank)))
      list.push_back({*v, blank == Bytes::npos ? Bytes{} : line.substr(blank + 1)});
  }
  return list;
}

bool writeWatchList(FileSystem& files, const std::vector<NamedValue>& list) {
  Bytes text;
  for (const NamedValue& n : list)
    text += watchedValueName(n.value) + (n.name.empty() ? "" : " " + n.name) + files.lineEnd();
  if (!files.exists(kSavedSearchFolder)) files.makeFolder(kSavedSearchFolder);
  return replaceWhole(files, kWatchListPath, text);
}

std::vector<NamedValue> withValue(std::vector<NamedValue> list, const NamedValue& added) {
  auto same = std::find_if(list.begin(), list.end(),
                           [&](const NamedValue& n) { return n.value.address == added.value.address; });
  if (same != list.end()) *same = added;
  else list.push_back(added);
  return list;
}

}  // namespace kirimine
