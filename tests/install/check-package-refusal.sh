#!/usr/bin/env bash
# cpack refuses to make the Debian package without dpkg-shlibdeps or file: without them the
# package's Depends would lack the libraries the program links, and the installed program
# could not start. Each tool is hidden behind a file that cannot be run, in a mount namespace
# of the test's own.
#
#   check-package-refusal.sh BUILD_DIR
set -uo pipefail
build="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Root makes a mount namespace itself (also in a chroot, where a user namespace is refused).
ns=(unshare -m)
[[ $(id -u) -eq 0 ]] || ns=(unshare -rm)
"${ns[@]}" true 2>/dev/null || { echo "check-package-refusal: no mount namespace here"; exit 77; }
failures=0
for tool in dpkg-shlibdeps file; do
    path="$(command -v "$tool")" || { echo "check-package-refusal: $tool is not installed"; exit 1; }
    "${ns[@]}" sh -c 'mount --bind /dev/null "$1" && shift && exec "$@"' _ "$path" \
        cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/$tool" >"$work/$tool.log" 2>&1
    rc=$?
    made="$(find "$work/$tool" -maxdepth 1 -name '*.deb' 2>/dev/null)"
    if ((rc == 0)) || [[ -n "$made" ]] || ! grep -q "$tool is missing.*" "$work/$tool.log" ||
        ! grep -q "tools/package.sh" "$work/$tool.log"; then
        echo "check-package-refusal: without $tool cpack gave status $rc${made:+ and made $made}:" >&2
        cat "$work/$tool.log" >&2
        failures=$((failures + 1))
    fi
done
((failures == 0)) || exit 1
echo "check-package-refusal: cpack refuses without dpkg-shlibdeps and without file"
