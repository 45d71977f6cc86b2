/*
 * Suggests the closest known word for a mistyped one: nearestWord measures every candidate with
 * editDistance, a full-table optimal string alignment that compares letters through folded, and
 * keeps the nearest one within an allowance that grows with the word's length.
 */
#include "script/nearest_word.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace kirimine {
namespace {

// Casting through unsigned char keeps bytes above 127 out of tolower's negative-argument range.
char folded(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Edit distance with swaps of neighbours (optimal string alignment).
std::size_t editDistance(std::string_view a, std::string_view b) {
  const std::size_t columns = b.size() + 1;
  std::vector<std::size_t> d((a.size() + 1) * columns);
  auto at = [&](std::size_t i, std::size_t j) -> std::size_t& { return d[i * columns + j]; };
  for (std::size_t i = 0; i <= a.size(); ++i) at(i, 0) = i;
  for (std::size_t j = 0; j <= b.size(); ++j) at(0, j) = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = folded(a[i - 1]) == folded(b[j - 1]) ? 0 : 1;
      at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + change});
      if (i > 1 && j > 1 && folded(a[i - 1]) == folded(b[j - 2]) && folded(a[i - 2]) == folded(b[j - 1]))
        at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
    }
  }
  return at(a.size(), b.size());
}

}  // namespace

std::string nearestWord(std::string_view word, std::span<const std::string_view> candidates) {
  // Words of the language are short; a long argument is no typo of one.
  if (word.empty() || word.size() > 64) return {};
  // The allowance is a third of the length, from 1 to 3: 4 letters allow 1 edit, 7 letters 2, 9 or
  // more 3.
  const std::size_t allowed = std::clamp<std::size_t>(word.size() / 3, 1, 3);
  std::string_view best;
  // Starting one above the allowance admits only candidates within it; the strict < keeps the
  // earlier of two equally near ones, and with none near enough best stays empty.
  std::size_t bestDistance = allowed + 1;
  for (std::string_view candidate : candidates) {
    const std::size_t distance = editDistance(word, candidate);
    if (distance < bestDistance) best = candidate, bestDistance = distance;
  }
  return std::string(best);
}

}  // namespace kirimine
