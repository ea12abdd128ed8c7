#!/usr/bin/env bash
# Installs what is missing, builds ZOMMEL with its tests and runs every test; then builds the
# whole suite again with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan) and runs
# it there too. ZOMMEL_SANITIZE=0 skips the second build.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --tests

# Every C++ file must match .clang-format.
tools/check-format.sh
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"

if [ "${ZOMMEL_SANITIZE:-1}" != 0 ]; then
    # Any report of either sanitizer fails the test that caused it.
    export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOMMEL_SANITIZE=ON \
        -DZOMMEL_BUILD_BENCH=OFF >/dev/null
    cmake --build build-asan -j"$(nproc)"
    ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
fi
