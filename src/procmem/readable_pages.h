// The readable pages of a range as the target's memory map tells them, with
// one-byte reads only where the map cannot vouch for its pages.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace kirimine {

// Pages first .. end - 1, all readable.
struct PageSpan {
  std::int64_t first = 0;
  std::int64_t end = 0;
};

// The maximal runs of readable pages among pages firstPage .. lastPage, in
// order, through the open handle: a page is in a span exactly when a one-byte
// read at its start would succeed. Stops once `enough` spans are known (the
// probe that asks stops at a full table). False when the map cannot tell.
bool readablePageSpans(ProcessService& processes, int handle, std::int64_t firstPage, std::int64_t lastPage,
                       std::size_t enough, std::vector<PageSpan>& out);

}  // namespace kirimine
