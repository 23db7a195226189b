#!/usr/bin/env bash
# Runs every fuzz target of fuzz/ for longer than CI does (default 10 minutes each, one after the
# other), keeping what each finds in a work folder so that a later run goes on from there.
#   scripts/fuzz-all.sh [seconds per target] [work folder]     (default: 600, build-fuzz)
# A target that crashes leaves its input as <work>/<name>-crash-... and the script ends non-zero
# after running the others. Add such an input to fuzz/<name>/corpus/ once the fault is fixed.
set -uo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-600}
work=${2:-$top/build-fuzz}
mkdir -p "$work"
work=$(cd "$work" && pwd)

"$top/fuzz/build-fuzzers.sh" "$top" "$work" || exit 1
failed=()
for folder in "$top"/fuzz/*/; do
    name=$(basename "$folder")
    [ -f "$folder/CMakeLists.txt" ] || continue
    echo "== fuzz_$name: $seconds s"
    "$top/fuzz/run-fuzzer.sh" "$top" "$work" "$name" "$seconds" 2>&1 | tail -n 12 || failed+=("$name")
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz-all: crashes in: ${failed[*]} (inputs in $work)" >&2
    exit 1
fi
echo "fuzz-all: no target crashed"
