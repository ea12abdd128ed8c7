#!/usr/bin/env bash
# Installs what is missing, builds ZOMMEL and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOMMEL_BUILD_TESTS=OFF -DZOMMEL_BUILD_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)"
# Run with sudo, the build folder (with the scores in build/Data) still belongs to the user who
# asked: a folder left to root makes that user's next start unable to keep anything.
if [[ $(id -u) -eq 0 && -n ${SUDO_UID:-} && ${SUDO_UID} -ne 0 ]]; then
    give_back() { chown -R "$SUDO_UID:${SUDO_GID:-$SUDO_UID}" build; }
    give_back
    trap give_back EXIT
    build/zommel "$@"
    exit
fi
exec build/zommel "$@"
