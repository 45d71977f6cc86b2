// Guard regions (madvise MADV_GUARD_INSTALL, Linux 6.13 and later) refuse
// every access, yet the memory map shows them as part of their area; the
// kernel tells them through the process's page map file instead.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace kirimine {

using AddressRange = std::pair<std::uint64_t, std::uint64_t>;  // [first, second)

// The guard regions of [start, end), ascending, through an open
// /proc/ID/pagemap. False when they cannot be known: the kernel has guard
// regions but cannot tell where they are (6.13), or refuses to say.
bool guardRanges(int pagemapFd, std::uint64_t start, std::uint64_t end, std::vector<AddressRange>& out);

// The runs without the ascending ranges `cut`. A run cut in two stays as
// trusted as it was: either part of a file still has rising offsets.
std::vector<MappedRun> withoutRanges(const std::vector<MappedRun>& runs, const std::vector<AddressRange>& cut);

}  // namespace kirimine
