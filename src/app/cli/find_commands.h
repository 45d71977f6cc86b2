// The value search and the watch of the running game's memory on the
// command line: find, find next, find list, find snippet, and watch. Thin:
// each reads its arguments, calls the core (procmem/value_find and its
// neighbours) and prints.
#pragma once

#include <string>
#include <vector>

#include "app/cli/subcommands.h"

namespace kirimine {

int runFind(const CliOptions& options, const std::vector<std::string>& args);
int runWatch(const CliOptions& options, const std::vector<std::string>& args);

}  // namespace kirimine
