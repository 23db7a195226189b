#!/usr/bin/env bash
# Makes the reference pictures of the tests again, on purpose, after a change of how windows or
# controls look: the pictures of the form library's test windows (tests/ui/pictures) and those the
# host takes of the tests' plug-in window and its dialogs on a demo machine (tests/suite/host/pictures).
# Look at the new pictures (git diff shows which changed) before committing them.
#   scripts/refresh-pictures.sh [build folder]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-${GLTB_BUILD_DIR:-$top/build}}
[ -d "$build" ] || cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLTB_BUILD_BENCH=OFF
cmake --build "$build" -j "${GLTB_JOBS:-2}" --target ui_tests host_tests
cd "$build"
KRV_REFRESH_PICTURES=1 ./bin/ui_tests --gtest_filter='Pictures.*'
KRV_REFRESH_PICTURES=1 ctest -R '^host_window_pictures$' --output-on-failure
git -C "$top" status --short -- tests/ui/pictures tests/suite/host/pictures
