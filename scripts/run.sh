#!/usr/bin/env bash
# The main job: build the tree and run the plug-in on the embedded default set-up.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/setup.sh"
# The compiler cache (when installed) names files relative to the checkout, so that another
# checkout of the same tree, or another build folder, reuses what was compiled once.
export CCACHE_BASEDIR="$top" CCACHE_NOHASHDIR=1
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" -j "${GLTB_JOBS:-2}"
# The plug-in library is built with the condition-window framework; its main job needs the
# trial-balance window, which is not built yet.
echo "run: the tree is built (plug-in: $top/build/bin/current/Gltb07C.so); the trial-balance window is not built yet, so there is no report to run."
exit 0
