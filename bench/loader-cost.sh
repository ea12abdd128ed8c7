#!/usr/bin/env bash
# The dynamic loader's start-up time of the three loader probes, median of RUNS (default 21)
# runs taken in turn, from LD_DEBUG=statistics (cycles, and milliseconds at the CPU's clock).
#
#   bench/loader-cost.sh BUILD_DIR [RUNS]
set -euo pipefail
build="${1:-build}"
runs="${2:-21}"
mhz="$(awk -F: '/^cpu MHz/ {print $2; exit}' /proc/cpuinfo)"
results="$(mktemp)"
trap 'rm -f "$results"' EXIT
for _ in $(seq "$runs"); do
    for probe in widgets sql sql_charts; do
        cycles="$(QT_QPA_PLATFORM=offscreen LD_DEBUG=statistics "$build/bench/bench_loader_$probe" 2>&1 |
            sed -n 's/.*total startup time in dynamic loader: *\([0-9]*\) cycles.*/\1/p' | sed -n 1p)"
        echo "$probe $cycles" >>"$results"
    done
done
for probe in widgets sql sql_charts; do
    grep "^$probe " "$results" | cut -d' ' -f2 | sort -n |
        awk -v p="$probe" -v mhz="$mhz" '{x[NR] = $1} END {
            m = x[int((NR + 1) / 2)]; printf "%-11s median %d cycles = %.2f ms\n", p, m, m / mhz / 1000 }'
done
