#!/usr/bin/env bash
# Runs one fuzzer of the libFuzzer build (fuzz/build-fuzzers.sh) for a bounded time on its seed
# corpus, with its dictionary and options. What it finds new is kept in <work>/corpus/<name>, a
# crashing input in <work>/<name>-crash-... (the run then fails).
#   run-fuzzer.sh <source tree> <work folder> <name> [seconds]
set -euo pipefail
src=$1
work=$2
name=$3
seconds=${4:-30}
folder=$src/fuzz/$name
program=$work/build/bin/fuzz_$name
if [ ! -x "$program" ]; then
    echo "run-fuzzer: $program is missing (fuzz/build-fuzzers.sh builds it)" >&2
    exit 1
fi
args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
      -artifact_prefix="$work/$name-")
[ -f "$folder/dict" ] && args+=(-dict="$folder/dict")
if [ -f "$folder/options" ]; then
    read -r -a extra <"$folder/options"
    args+=("${extra[@]}")
fi
mkdir -p "$work/corpus/$name"
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$program" "${args[@]}" "$work/corpus/$name" "$folder/corpus"
