// The commands that look after the copies kept before changes: backups,
// restore and changes.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kirimine {

// Runs it in the game folder (native, absolute); the exit status.
int runBackupCommand(const std::string& gameFolder, const std::string& command, const std::vector<std::string>& args,
                     std::ostream& out, std::ostream& err);

}  // namespace kirimine
