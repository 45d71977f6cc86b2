// The reference of the command language as a Markdown text, made from the
// command table, the keyword table and their descriptions, so that the
// documentation cannot drift from what the check pass accepts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kirimine {

// The whole reference, grouped by the part of the program that serves each
// command (docs/commands.md is this text).
std::string commandListing();

// One command's or one keyword's entry with an example; nullopt for a word
// that is neither.
std::optional<std::string> commandEntry(std::string_view word);

// Every command and keyword whose name or meaning holds the word (letters
// compared without case), each as its usage and meaning; empty when none,
// and for a command or keyword written in another case (LS for ls).
// Finds commands by what they do: "crc" finds mdcrc, crct, cr ...
std::string commandsMentioning(std::string_view word);

// The example line of every command and every keyword, as the entries show
// them; each passes the check pass in the example folder.
std::vector<std::string> exampleLines();

// The command word or keyword nearest to a mistyped one; empty when none is
// near.
std::string nearestCommandWord(std::string_view word);

}  // namespace kirimine
