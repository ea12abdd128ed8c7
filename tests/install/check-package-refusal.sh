#!/usr/bin/env bash
# cpack refuses to make the Debian package without dpkg-shlibdeps or file: without them the
# package's Depends would lack the libraries the program links, and the installed program
# could not start. cpack looks for its tools under a copy of /usr/bin (links) that lacks the
# one tool, as on a system without it.
#
#   check-package-refusal.sh BUILD_DIR
set -uo pipefail
build="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
for tool in dpkg-shlibdeps file; do
    command -v "$tool" >/dev/null || { echo "check-package-refusal: $tool is not installed"; exit 1; }
    system="$work/system-without-$tool"
    mkdir -p "$system/usr/bin" "$system/usr/sbin"
    for program in /usr/bin/* /usr/sbin/*; do
        [[ "$(basename "$program")" == "$tool" ]] || ln -s "$program" "$system$program"
    done
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/$tool" \
        -D CMAKE_FIND_ROOT_PATH="$system" -D CMAKE_FIND_ROOT_PATH_MODE_PROGRAM=ONLY \
        >"$work/$tool.log" 2>&1
    rc=$?
    made="$(find "$work/$tool" -maxdepth 1 -name '*.deb' 2>/dev/null)"
    if ((rc == 0)) || [[ -n "$made" ]] || ! grep -q "$tool is missing" "$work/$tool.log" ||
        ! grep -q "tools/package.sh" "$work/$tool.log"; then
        echo "check-package-refusal: without $tool cpack gave status $rc${made:+ and made $made}:" >&2
        cat "$work/$tool.log" >&2
        failures=$((failures + 1))
    fi
done
((failures == 0)) || exit 1
echo "check-package-refusal: cpack refuses without dpkg-shlibdeps and without file"
