// What the value search's commands share: the services of one command, and
// the way they say what went wrong (on standard error, exit status 1).
#pragma once

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/cli/console_io.h"
#include "native_services.h"
#include "app/cli/subcommands.h"
#include "platform/cp932.h"
#include "platform/messages.h"
#include "procmem/saved_search.h"

namespace kirimine {

inline int fail(const std::string& text) {
  std::cerr << "kirimine-cli: " << text << '\n';
  return 1;
}
inline int failWith(const char* message, const Bytes& detail = {}) { return fail(cp932ToUtf8(message + detail)); }

// The services of one command: the game folder's files and the processes.
struct FindContext {
  explicit FindContext(const std::string& folder) : files(folder), processes(makeNativeProcessService()) {}
  ~FindContext() {
    if (handle >= 0) processes->closeMemory(handle);
  }
  FindContext(const FindContext&) = delete;
  FindContext& operator=(const FindContext&) = delete;
  NativeFileSystem files;
  std::unique_ptr<ProcessService> processes;
  int handle = -1;
};

// The folder given with --dir, said so when it is not there.
inline std::optional<std::string> folderOf(const CliOptions& options) {
  std::string native = absoluteFolder(options.folder);
  if (native.empty()) return fail("folder not found: " + options.folder), std::nullopt;
  return native;
}

// Finds the game by name and opens its memory; the message when it cannot.
inline std::optional<ProcessEntry> openGame(FindContext& c, const Bytes& exeName) {
  std::optional<ProcessEntry> game = findGame(*c.processes, exeName);
  if (!game) return failWith(msg::kTargetExeNotFound, ": " + exeName), std::nullopt;
  c.handle = c.processes->openMemory(game->id);
  if (c.handle < 0) return failWith(msg::kOpenMemoryError), std::nullopt;
  return game;
}

}  // namespace kirimine
