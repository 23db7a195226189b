#!/usr/bin/env bash
# Makes the pictures of README.md and docs/report.md (docs/pictures/) from the real windows: the
# host krv-host opens the trial-balance window of an edition's plug-in library on a demo machine of
# its own and takes screenshots of its pages and of the dialogs it opens (docs/host.md, "Pictures").
# Never draw or edit these pictures by hand: change the window, then run this script again and look
# at the new pictures (git diff shows which changed) before committing them.
#   scripts/make-pictures.sh [build folder]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-${GLTB_BUILD_DIR:-$top/build}}
pictures=$top/docs/pictures
[ -d "$build" ] || cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLTB_BUILD_BENCH=OFF
build=$(cd "$build" && pwd)
cmake --build "$build" -j "${GLTB_JOBS:-2}" --target Gltb07C_current Gltb07C_traditional InputDayC QueueManagerC CodeWinC IExplore krv-host WardenWorkCenter DavaviVadovizI \
    GLTB07S krv-make-demo-db ZuRidE5 Vxlanguage
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$pictures"

# Takes the pictures a script names, on a fresh demo machine whose screen has the code page given,
# into docs/pictures. take <plug-in library> <screen code page> <script>
take() {
    local plugin=$1 codePage=$2 script=$3 machine
    machine=$(mktemp -d "$work/machine.XXXXXX")
    "$top/scripts/install-demo-machine.sh" "$machine" "$build" >/dev/null
    sed -i "s/^UICodePage=.*\r\$/UICodePage=$codePage\r/" "$machine/drive_c/KRV/Client/CorvaneC.ini"
    (cd "$pictures" && "$build/bin/krv-host" --machine "$machine" --script - "$plugin" <<<"$script")
}

# The current edition on a GB2312 screen: the window's three pages, the recipient dialog of the
# completion notice and the scheme dialog (TfrmGeneCondition, opened by saving a scheme).
take "$build/bin/current/Gltb07C.so" 936 "
open
screenshot trial-balance-basic.png
page pgOption 高级选项
screenshot trial-balance-advanced.png
page pgOption 系统选项
screenshot trial-balance-system.png
check chkNotify on
screenshot next recipients-dialog.png
answer TfrmNotify BitBtn2
click btnNotify
screenshot next scheme-dialog.png
answer TfrmGeneCondition btnCancel
click btnInsert
click btnCancel
"

# The Traditional edition on a Big5 screen: the first page of its date-range window.
take "$build/bin/traditional/Gltb07C.so" 950 "
open
screenshot trial-balance-traditional.png
click btnCancel
"

git -C "$top" status --short -- docs/pictures
echo "make-pictures: the pictures are in $pictures"
