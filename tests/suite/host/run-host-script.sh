#!/usr/bin/env bash
# Runs krv-host with a script on a demo machine of its own, as a user would on an installed machine,
# and checks its exit code and, optionally, lines its output must contain.
#   run-host-script.sh <build folder> <plug-in library> <script|-> <expected exit code> [expected line...]
# A script "-" is read from standard input. KRV_UI_CODE_PAGE (936, 950 or 437) sets the screen code
# page of the client profile (default 936). The machine is removed afterwards.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
build=$1 plugin=$2 script=$3 expected=$4
shift 4
machine=$(mktemp -d)
output=$(mktemp)
trap 'rm -rf "$machine" "$output"' EXIT
"$top/scripts/install-demo-machine.sh" "$machine" "$build" >/dev/null
if [ -n "${KRV_UI_CODE_PAGE:-}" ]; then
    sed -i "s/^UICodePage=.*\r\$/UICodePage=$KRV_UI_CODE_PAGE\r/" "$machine/drive_c/KRV/Client/CorvaneC.ini"
fi
set +e
"$build/bin/krv-host" --machine "$machine" --script "$script" "$plugin" >"$output" 2>&1
code=$?
set -e
cat "$output"
if [ "$code" != "$expected" ]; then
    echo "run-host-script: krv-host exited with $code, expected $expected" >&2
    exit 1
fi
for line in "$@"; do
    if ! grep -qF -- "$line" "$output"; then
        echo "run-host-script: the output lacks: $line" >&2
        exit 1
    fi
done
