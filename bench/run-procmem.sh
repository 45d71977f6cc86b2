#!/usr/bin/env bash
# Builds the default preset and runs the process memory benchmarks against the
# demo game; prints Google Benchmark's table, then the ratios against plain
# loops of system calls.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >/dev/null
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target kirimine_procmem_bench >/dev/null
exec build/default/kirimine_procmem_bench --benchmark_color=false "$@"
