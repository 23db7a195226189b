#!/usr/bin/env bash
# Fails when a C++ source of the tree does not follow .clang-format.
set -euo pipefail
cf=${1:-clang-format}
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -co --exclude-standard -- '*.h' '*.cpp' '*.hpp' '*.cc' 2>/dev/null \
                     || find . -path ./build\* -prune -o \( -name '*.h' -o -name '*.cpp' \) -print)
[ ${#files[@]} -gt 0 ] || exit 0
"$cf" --dry-run -Werror "${files[@]}"
