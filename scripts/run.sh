#!/usr/bin/env bash
# The main job: installs what the build needs, builds the programs and libraries the main job uses,
# and runs it (scripts/main-job.sh) on a demo machine in .demo/ of the checkout, installed afresh:
# the trial-balance window through the client host, a direct query and a job run by the server's
# job worker, and the trial balance printed from the job's report.
#   scripts/run.sh [--edition current|classic|traditional]   (current by default)
set -euo pipefail
edition=current
while [ $# -gt 0 ]; do
    case $1 in
        --edition) edition=${2:-}; shift 2 || { echo "run: --edition needs a name" >&2; exit 2; } ;;
        --edition=*) edition=${1#--edition=}; shift ;;
        *) echo "run: unknown argument '$1' (scripts/run.sh [--edition current|classic|traditional])" >&2; exit 2 ;;
    esac
done
case $edition in
    current | traditional) edition_targets=Gltb07C_$edition ;;
    classic) edition_targets="Gltb07C_classic WdpkgD5" ;;
    *) echo "run: unknown edition '$edition' (current, classic or traditional)" >&2; exit 2 ;;
esac
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${GLTB_BUILD_DIR:-$top/build}
"$top/scripts/setup.sh"
# The compiler cache (when installed) names files relative to the checkout, so that another
# checkout of the same tree, or another build folder, reuses what was compiled once.
export CCACHE_BASEDIR="$top" CCACHE_NOHASHDIR=1
echo "run: building the main job's programs in $build"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null ||
    { echo "run: configuring the build failed" >&2; exit 1; }
targets="$edition_targets krv-host krv-appserverd krv-jobrun krv-jobs krv-make-demo-db DavaviVadovizI
WardenWorkCenter GLTB07S ZuRidE5 Vxlanguage"
# The outside components of the report window, which the demo machine installs when the tree has them.
known=$(cmake --build "$build" --target help)
for t in QueueManagerC CodeWinC IExplore krv-reportsite InputDayC; do
    if grep -qw -- "$t" <<<"$known"; then targets="$targets $t"; fi
done
# shellcheck disable=SC2086 # the targets are words
cmake --build "$build" -j "${GLTB_JOBS:-2}" --target $targets || { echo "run: the build failed" >&2; exit 1; }
rm -rf "$top/.demo"
exec "$top/scripts/main-job.sh" "$build" "$top/.demo" "$edition"
