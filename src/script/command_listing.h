// The reference of the command language as a Markdown text, made from the
// command table, the keyword table and their descriptions, so that the
// documentation cannot drift from what the check pass accepts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kirimine {

// The whole reference, grouped by the part of the program that serves each
// command (docs/commands.md is this text).
std::string commandListing();

// One command's or one keyword's entry with an example; nullopt for a word
// that is neither.
std::optional<std::string> commandEntry(std::string_view word);

// The command word or keyword nearest to a mistyped one; empty when none is
// near.
std::string nearestCommandWord(std::string_view word);

}  // namespace kirimine
