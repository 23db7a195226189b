#!/usr/bin/env bash
# Builds every fuzz target with clang and libFuzzer in a build folder of its own (<work>/build).
#   build-fuzzers.sh <source tree> <work folder>
set -euo pipefail
src=$1
work=$2
cxx=$(command -v clang++ || command -v clang++-14 || true)
cc=$(command -v clang || command -v clang-14 || true)
if [ -z "$cxx" ] || [ -z "$cc" ]; then
    echo "build-fuzzers: clang is missing (scripts/packages.txt lists it; run scripts/setup.sh)" >&2
    exit 1
fi
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer"
cmake -S "$src" -B "$work/build" -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLTB_FUZZ=ON -DGLTB_BUILD_TESTS=OFF -DGLTB_BUILD_BENCH=OFF \
    "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" >/dev/null
cmake --build "$work/build" -j "${GLTB_JOBS:-2}" --target fuzzers >/dev/null
