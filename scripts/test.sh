#!/usr/bin/env bash
# The test command: set up the machine, build the normal and the sanitizer configurations, and run
# every test of both with CTest. Exits non-zero on any failure; ends with CTest's summary.
set -uo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
jobs=${GLTB_JOBS:-2}
# The compiler cache (when installed) names files relative to the checkout, so that another
# checkout of the same tree, or another build folder, reuses what was compiled once.
export CCACHE_BASEDIR="$top" CCACHE_NOHASHDIR=1

"$top/scripts/setup.sh" || exit 1

build() { # folder, extra cmake arguments...
    local dir=$1; shift
    cmake -S "$top" -B "$top/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null || return 1
    cmake --build "$top/$dir" -j "$jobs" || return 1
}

status=0
build build || status=1
build build-asan -DGLTB_SANITIZE=ON -DGLTB_BUILD_BENCH=OFF || status=1
[ $status -eq 0 ] || { echo "test: build failed" >&2; exit 1; }

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Outside libraries' process-lifetime blocks (tests/lsan.supp); child processes of the tests inherit it.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$top/tests/lsan.supp}

echo "== tests: sanitizer build =="
(cd "$top/build-asan" && ctest -j "$jobs" --output-on-failure --timeout 600) || status=1
echo "== tests: normal build =="
(cd "$top/build" && ctest -j "$jobs" --output-on-failure --timeout 600) || status=1
exit $status
