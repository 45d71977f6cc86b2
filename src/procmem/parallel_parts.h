// Work split into numbered parts and run on a few threads at once: the
// searches of the game's memory read it on every core, since one core
// copying from the game is the limit of a scan.
#pragma once

#include <cstddef>
#include <functional>

#include "platform/platform.h"

namespace kirimine {

// The threads a search of the game's memory reads with: one per core (at
// most 4) when the process service takes reads from many threads, else one.
std::size_t readWorkers(const ProcessService& processes);

// Calls work(part) once for every part in [0, parts), from up to `workers`
// threads (the calling one among them), each taking the lowest part not yet
// taken. After a part throws, no part is begun; the first exception is
// thrown again here once every thread has ended. When the system gives no
// further thread, the threads it gave do all the parts.
void runParts(std::size_t parts, std::size_t workers, const std::function<void(std::size_t)>& work);

}  // namespace kirimine
