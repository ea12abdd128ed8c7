#!/usr/bin/env bash
# Installs what is missing, builds ZOMMEL and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOMMEL_BUILD_TESTS=OFF -DZOMMEL_BUILD_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)"
exec build/zommel
