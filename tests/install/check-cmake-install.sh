#!/usr/bin/env bash
# `cmake --install` into a fresh prefix lays ZOMMEL out completely, and installing again
# keeps the score file of a program folder that its user can write.
#
#   check-cmake-install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source_dir="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log"
"$source_dir/tests/install/check-layout.sh" "$work/prefix" "$source_dir"

scores="$work/prefix/lib/zommel/Data/scores1.dat"
printf '"Anna",18,3\r\n' >"$scores"
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log"
[[ "$(cat "$scores")" == $'"Anna",18,3\r' ]] || {
    echo "check-cmake-install: installing again wiped the scores" >&2; exit 1; }
echo "check-cmake-install: installing again keeps the scores"
