#!/usr/bin/env bash
# `cmake --install` into a fresh prefix lays ZOMMEL out completely, and installing again
# keeps the score file of a program folder that its user can write. Installed with --strip the
# programs carry no debugging data, and the files named in install_manifest.txt are all there
# is to remove.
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

rm -rf "$work/prefix"
cmake --install "$build" --prefix "$work/prefix" --strip >"$work/install.log"
for file in lib/zommel/zommel lib/zommel/zommel-voice lib/zommel/views/zommel-progress-view.so; do
    ! readelf -S "$work/prefix/$file" | grep -q '\.debug_' || {
        echo "check-cmake-install: $file is not stripped" >&2; exit 1; }
done
# What the README tells a parent to run to remove it.
xargs -d '\n' rm -f <"$build/install_manifest.txt"
left="$(find "$work/prefix" ! -type d)"
[[ -z "$left" ]] || { echo "check-cmake-install: left after removing the manifest's files: $left" >&2; exit 1; }
echo "check-cmake-install: stripped, and removed by its manifest"
