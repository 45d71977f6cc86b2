// The known word a mistyped one most likely meant, for "did you mean" hints.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kirimine {

// The candidate fewest single-letter edits (insert, delete, change, swap of
// two neighbours) away from `word`, letters compared without case; empty when
// even the nearest needs more than a third of the word's letters changed
// (at least one, at most three).
std::string nearestWord(std::string_view word, std::span<const std::string_view> candidates);

}  // namespace kirimine
