#!/usr/bin/env bash
# Pictures of real windows made by krv-host (--script with screenshot steps) on a demo machine of
# their own, compared with the reference pictures in tests/suite/host/pictures by krv-picture-diff.
#   window-pictures.sh <build folder> <plug-in library>
# With KRV_REFRESH_PICTURES=1 the new pictures replace the references instead (scripts/refresh-pictures.sh).
# Exit code 77 (skipped) when the picture font is not installed.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "$1" && pwd) plugin=$(realpath "$2")
references=$here/pictures
pictures=$(mktemp -d)
trap 'rm -rf "$pictures"' EXIT
cd "$pictures"
# Runs a script of pictures on a screen of a code page; stops the test when it fails.
take() {
    local output code
    set +e
    output=$(KRV_UI_CODE_PAGE=$1 "$here/run-host-script.sh" "$build" "$plugin" "$here/$2" 0 2>&1)
    code=$?
    set -e
    if grep -q "is not installed: install the Debian package" <<<"$output"; then
        echo "window-pictures: skipped: $(grep -o 'The font.*' <<<"$output" | head -1)"
        exit 77
    fi
    echo "$output"
    [ "$code" = 0 ] || exit 1
}
take 936 pictures.krv
take 950 pictures-big5.krv
status=0
for picture in *.png; do
    if [ "${KRV_REFRESH_PICTURES:-0}" != 0 ]; then
        mkdir -p "$references"
        cp "$picture" "$references/$picture"
        echo "window-pictures: refreshed $references/$picture"
    elif [ ! -f "$references/$picture" ]; then
        echo "window-pictures: $references/$picture is missing: make it with scripts/refresh-pictures.sh" >&2
        status=1
    elif ! "$build/bin/krv-picture-diff" "$references/$picture" "$picture"; then
        cp "$picture" "$build/$picture.actual.png"
        echo "window-pictures: $picture differs from its reference (see $build/$picture.actual.png)" >&2
        status=1
    fi
done
exit $status
