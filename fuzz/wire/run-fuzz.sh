#!/usr/bin/env bash
# Builds the frame-decoder fuzzer with clang and libFuzzer in a build folder of its own and runs it
# for a bounded time on the seed corpus (plus what it finds, kept in the work folder).
#   run-fuzz.sh <source tree> <work folder> [seconds]
set -euo pipefail
src=$1
work=$2
seconds=${3:-30}
cxx=$(command -v clang++ || command -v clang++-14 || true)
cc=$(command -v clang || command -v clang-14 || true)
if [ -z "$cxx" ] || [ -z "$cc" ]; then
    echo "run-fuzz: clang is missing (scripts/packages.txt lists it; run scripts/setup.sh)" >&2
    exit 1
fi
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer"
cmake -S "$src" -B "$work/build" -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLTB_FUZZ=ON -DGLTB_BUILD_TESTS=OFF -DGLTB_BUILD_BENCH=OFF \
    "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" >/dev/null
cmake --build "$work/build" -j "${GLTB_JOBS:-2}" --target fuzz_frame_decoder >/dev/null
mkdir -p "$work/corpus"
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
"$work/build/bin/fuzz_frame_decoder" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "$src/fuzz/wire/corpus"
