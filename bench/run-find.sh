#!/usr/bin/env bash
# Builds the default preset and runs the value search benchmarks against the
# demo game with a 1 GiB filler area (KIRIMINE_FIND_BENCH_MIB=N for another
# size); prints Google Benchmark's table, then the ratios against plain reads.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >/dev/null
cmake --preset default >/dev/null
cmake --build --preset default -j2 --target kirimine_find_bench >/dev/null
exec build/default/kirimine_find_bench --benchmark_color=false "$@"
