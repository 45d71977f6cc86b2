/*
 * Spreads numbered parts of work over a few threads, the caller among them, each taking the next
 * part from one shared atomic counter; the first exception is kept under a lock and rethrown after
 * every thread is joined.
 */
#include "procmem/parallel_parts.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace kirimine {

std::size_t readWorkers(const ProcessService& processes) {
  if (!processes.readsConcurrently()) return 1;
  // hardware_concurrency can give 0 when the count is unknown; the clamp turns that into 1.
  return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
}

void runParts(std::size_t parts, std::size_t workers, const std::function<void(std::size_t)>& work) {
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::exception_ptr failure;
  std::mutex failureLock;
  auto takeParts = [&] {
    try {
      for (std::size_t part; !failed && (part = next.fetch_add(1)) < parts;) work(part);
    } catch (...) {
      const std::lock_guard<std::mutex> hold(failureLock);
      if (!failure) failure = std::current_exception();
      failed = true;
    }
  };
  std::vector<std::thread> threads;
  // The caller is one worker itself, so at most min(workers, parts) - 1 threads are started.
  for (std::size_t t = 1; t < std::min(workers, parts); ++t) {
    try {
      threads.emplace_back(takeParts);
    } catch (const std::system_error&) {
      break;
    }
  }
  takeParts();
  for (std::thread& thread : threads) thread.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace kirimine
