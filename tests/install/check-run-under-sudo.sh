#!/usr/bin/env bash
# `sudo tools/run.sh` leaves the build folder, and what the program writes in build/Data, to
# the user who asked: a folder left to root made that user's next start unable to keep
# anything. tools/run.sh runs in a copy of the tree with the package installation, CMake and
# the program replaced by stand-ins that write as the real ones would.
#
#   check-run-under-sudo.sh SOURCE_DIR
set -uo pipefail
source_dir="$(realpath "$1")"
[[ $(id -u) -eq 0 ]] || { echo "check-run-under-sudo: needs root to change owners"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/tools" "$work/bin"
cp "$source_dir/tools/run.sh" "$work/tree/tools/"
printf '#!/bin/sh\nexit 0\n' >"$work/tree/tools/install-deps.sh"
# CMake's build makes the program and its Data folder, as root.
cat >"$work/bin/cmake" <<'STUB'
#!/bin/sh
mkdir -p build/Data
printf 'shipped\n' >build/Data/scores1.dat
printf '#!/bin/sh\nprintf "Anna\\n" >>build/Data/scores1.dat\n' >build/zommel
chmod +x build/zommel
STUB
chmod +x "$work/bin/cmake" "$work/tree/tools/install-deps.sh"
user=65534 group=65534
(cd "$work/tree" && env PATH="$work/bin:$PATH" SUDO_UID=$user SUDO_GID=$group tools/run.sh) ||
    { echo "check-run-under-sudo: tools/run.sh failed" >&2; exit 1; }
grep -q Anna "$work/tree/build/Data/scores1.dat" || { echo "check-run-under-sudo: the program did not run" >&2; exit 1; }
wrong="$(find "$work/tree/build" \( ! -uid $user -o ! -gid $group \) -printf '%p %u:%g\n')"
[[ -z "$wrong" ]] || { echo "check-run-under-sudo: left to another user: $wrong" >&2; exit 1; }
echo "check-run-under-sudo: the build folder belongs to the user who asked"
