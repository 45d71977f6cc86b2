// The sums that end a side file, by which a side file cut short or damaged is
// told from a whole one.
#pragma once

#include <cstdint>
#include <string_view>

namespace kirimine {

// Form 3: 64-bit FNV-1a, a byte at a time.
std::uint64_t fnv1aSum(std::string_view text);

// Form 4: 64-bit, eight bytes at a time in four independent lanes, each
// round a multiply and a rotation as in xxHash64, so that summing a window's
// side file costs little beside writing it. Bytes are taken in little-endian
// order on every machine.
std::uint64_t laneSum(std::string_view text);

}  // namespace kirimine
