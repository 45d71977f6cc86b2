#!/usr/bin/env bash
# Sets up, builds, and runs the program on the bundled example game folder.
# Without arguments it starts the interactive menu; any arguments are passed
# to kirimine-cli as menu actions (for example: show select:1 execute).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh default
exec build/default/kirimine-cli --dir build/default/examples/game menu "$@"
