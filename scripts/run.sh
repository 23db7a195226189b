#!/usr/bin/env bash
# The main job: build the tree and run the plug-in on the embedded default set-up.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/setup.sh"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" -j "${GLTB_JOBS:-2}"
if [ ! -e "$top/build/bin/current/Gltb07C.so" ]; then
    echo "run: the tree is built; the plug-in Gltb07C is not built yet, so there is nothing to run."
    exit 0
fi
