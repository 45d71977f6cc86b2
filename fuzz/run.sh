#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz", clang) and runs each for the given
# number of seconds (default 15) over its seed corpus in fuzz/corpus/NAME.
# Usage: fuzz/run.sh [SECONDS [TARGET...]]   targets: program menu gate settings search
# New inputs go to a scratch corpus; crashes are written to build/fuzz/crashes.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-15}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(program menu gate settings search)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)" --target fuzz_program fuzz_menu fuzz_gate fuzz_settings fuzz_search >/dev/null
mkdir -p build/fuzz/crashes
for target in "${targets[@]}"; do
  work="$(mktemp -d "${TMPDIR:-/tmp}/kirimine-corpus-XXXXXX")"
  # Programs are made of the command words and condition keywords: the
  # fuzzer is given them as a dictionary, read from their tables.
  dictionary=()
  if [ "$target" = program ]; then
    mkdir -p "$work/dict" "$work/corpus"
    grep -ohE '^ *\{"[A-Za-z0-9_]+", [0-9]' src/script/keywords.h src/script/command_table.h |
      sed -E 's/^ *\{"([A-Za-z0-9_]+)".*/" \1 "/' >"$work/dict/words"
    dictionary=(-dict="$work/dict/words")
  fi
  mkdir -p "$work/corpus"
  echo "fuzz_$target: ${seconds}s"
  build/fuzz/fuzz/fuzz_$target -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    "${dictionary[@]}" -artifact_prefix=build/fuzz/crashes/ -print_final_stats=1 "$work/corpus" "fuzz/corpus/$target" 2>&1 |
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|==|SUMMARY|Done|#[0-9]+[[:space:]]+DONE)' || true
  rm -rf "$work"
  if ls build/fuzz/crashes/* >/dev/null 2>&1; then
    echo "fuzz_$target found a failing input: build/fuzz/crashes" >&2
    exit 1
  fi
done
