#!/usr/bin/env bash
# Creates the demo databases afresh (one per demo company, and the empty system database) from the
# seed files in suite/data.
#   scripts/make-demo-db.sh [data folder]
# Without a folder: the data folder of the machine in KRV_MACHINE_ROOT (C:\KRV\Data\ there, or the
# registry's HKLM\Software\KRV\Suite "DataPath"). Builds krv-make-demo-db first when needed
# (build folder: GLTB_BUILD_DIR, default build).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${GLTB_BUILD_DIR:-$top/build}
if [ ! -x "$build/bin/krv-make-demo-db" ]; then
    cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" -j "${GLTB_JOBS:-2}" --target krv-make-demo-db >/dev/null
fi
if [ $# -ge 1 ]; then
    exec "$build/bin/krv-make-demo-db" --data "$1"
fi
exec "$build/bin/krv-make-demo-db"
