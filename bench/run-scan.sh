#!/usr/bin/env bash
# Scan throughput: builds the benchmarks (default preset) and runs the scan
# ones, and the runs that write (write_bench.cc), once on 64 MiB files made in
# a temporary folder, then prints each block loop against a plain sequential
# read of the same file in 1 MiB reads:
# first timed in turn with the read (the paired ratios, with their goals),
# then as separate benchmarks. Arguments go to the benchmark program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >/dev/null
cmake --preset default >/dev/null
cmake --build --preset default --target kirimine_bench >/dev/null
folder="$(mktemp -d "${TMPDIR:-/tmp}/kirimine-scan-XXXXXX")"
trap 'rm -rf "$folder"' EXIT
KIRIMINE_BENCH_DIR="$folder" build/default/bench/kirimine_bench \
  --benchmark_filter='^scan/' "$@"
