// The text of a side file (see undo_journal.h and docs/formats.md): written
// in form 4, read in form 4 and in form 3, which the program wrote before, so
// that a side file an older program left behind is still played back.
//
// Form 4 keeps, for each place, the old bytes and the 8-byte words that the
// write changes, as they are written: the words it leaves as they were need
// not be kept twice. Form 3 kept every new byte.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/platform.h"

namespace kirimine {

// Starts the text of a side file; the places follow.
void beginSideFile(Bytes& text, const Bytes& name, std::uint64_t identity, std::int64_t oldLength);
// Appends a place: [offset, offset + n) gets now[0..n), and its first oldN
// bytes lie inside the old file, as old[0..oldN). Where in the text its old
// bytes start.
std::size_t appendPlace(Bytes& text, std::int64_t offset, const std::uint8_t* old, int oldN, const std::uint8_t* now,
                        int n);
// Ends the text: the place count and the sum.
void endSideFile(Bytes& text, std::uint32_t placeCount);

// A side file as read: each place's old bytes and the bytes being written.
struct KeptWrite {
  struct Place {
    std::int64_t offset;
    int n, oldN;
    std::size_t oldAt;  // old bytes at bytes[oldAt], the n new ones at bytes[newAt]
    std::size_t newAt;
  };
  Bytes name;
  std::uint64_t identity = 0;
  std::int64_t oldLength = 0;
  std::vector<Place> places;
  Bytes bytes;
};

// kNotOurs: no side file of ours for the file being opened. kCutShort: ours,
// but cut short or damaged, so its write never began.
enum class SideFileKind { kNotOurs, kCutShort, kWhole };
// Whether the name a side file records is the file being opened.
using NamesTheFile = std::function<bool(const Bytes& recorded)>;
SideFileKind readSideFile(const Bytes& text, const NamesTheFile& namesTheFile, KeptWrite& kept);

}  // namespace kirimine
