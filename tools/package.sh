#!/usr/bin/env bash
# Installs what is missing, builds ZOMMEL for release and makes its Debian package:
# build-release/zommel_<version>_<arch>.deb. Install that with `sudo apt install ./<file>`.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --package
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DZOMMEL_BUILD_TESTS=OFF \
    -DZOMMEL_BUILD_BENCH=OFF >/dev/null
cmake --build build-release -j"$(nproc)"
rm -f build-release/zommel_*.deb
(cd build-release && cpack -G DEB >cpack.log) || { cat build-release/cpack.log >&2; exit 1; }
deb="$(ls build-release/zommel_*.deb)"
# Debian's own checks, where lintian is installed.
if command -v lintian >/dev/null; then
    lintian --fail-on error,warning,info --display-info --pedantic "$deb"
fi
# Run with sudo, the build folder belongs to the user who asked.
if [[ $(id -u) -eq 0 && -n ${SUDO_UID:-} && ${SUDO_UID} -ne 0 ]]; then
    chown -R "$SUDO_UID:${SUDO_GID:-$SUDO_UID}" build-release
fi
echo "$deb ($(du -k "$deb" | cut -f1) kB), Depends: $(dpkg-deb -f "$deb" Depends)"
echo "Install it with: sudo apt install ./$deb"
