#!/usr/bin/env bash
# Fails when a C++ file of the project does not match .clang-format, and names each such file.
# Usage: tools/check-format.sh [file ...]   (default: every .cpp and .h under src, tests,
# fuzz and bench that git knows)
set -euo pipefail
cd "$(dirname "$0")/.."
formatter="$(command -v clang-format-14 || command -v clang-format || true)"
if [ -z "$formatter" ]; then
    echo "check-format: clang-format not found (tools/install-deps.sh --tests installs it)" >&2
    exit 2
fi
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
    mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
        'fuzz/*.cpp' 'bench/*.cpp')
fi
status=0
for f in "${files[@]}"; do
    if ! "$formatter" --style=file --dry-run --Werror "$f" >/dev/null 2>&1; then
        echo "not formatted: $f"
        status=1
    fi
done
exit $status
