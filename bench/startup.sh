#!/usr/bin/env bash
# Start-up time and peak memory of ZOMMEL against a bare Qt window that opens SDL audio and
# plays the same tune, side by side in one run (alternating, so both see the same machine).
# Two figures for ZOMMEL: to the first frame of its first window (the start-up screen), and to
# the first frame of its main screen less the start-up screen's designed 3 s.
# Usage: bench/startup.sh BUILD_DIR [RUNS] [DISPLAY] [extra zommel options]
# The screen is 1280x1024 unless SCREEN says otherwise (e.g. SCREEN=1920x1080x24).
set -euo pipefail
build=${1:?build folder}
# Another build of the program to hold against this one's bare window (e.g. the one before a change).
zommel=${ZOMMEL_PROGRAM:-$build/bench_startup_of_zommel}
runs=${2:-9}
display=${3:-:169}
shift $(( $# < 3 ? $# : 3 ))
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export DISPLAY=$display
Xvfb "$display" -screen 0 "${SCREEN:-1280x1024x24}" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb' EXIT
sleep 1

# One run: milliseconds from launch to exit, and the peak memory the probe printed.
measure() {
    local start end out
    start=$(date +%s%N)
    out=$("$@" 2>/dev/null </dev/null)
    end=$(date +%s%N)
    echo "$(( (end - start) / 1000000 )) $(awk '/peak-kb/ {print $2}' <<<"$out")"
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

bare_ms=(); bare_kb=(); first_ms=(); zommel_ms=(); zommel_kb=()
for ((i = 0; i < runs; i++)); do
    read -r ms kb < <(measure "$build/bench_bare_window")
    bare_ms+=("$ms"); bare_kb+=("$kb")
    read -r ms kb < <(ZOMMEL_BENCH_END=frmIntro measure "$zommel" "$@")
    first_ms+=("$ms")
    read -r ms kb < <(measure "$zommel" "$@")
    zommel_ms+=("$(( ms - 3000 ))"); zommel_kb+=("$kb")
done
bm=$(printf '%s\n' "${bare_ms[@]}" | median); bk=$(printf '%s\n' "${bare_kb[@]}" | median)
fm=$(printf '%s\n' "${first_ms[@]}" | median)
zm=$(printf '%s\n' "${zommel_ms[@]}" | median); zk=$(printf '%s\n' "${zommel_kb[@]}" | median)
printf '%-40s %10s %12s\n' "medians of $runs runs" "start (ms)" "peak (MB)"
printf '%-40s %10d %12.1f\n' "bare Qt window + SDL audio + tune" "$bm" "$(bc -l <<<"$bk/1024")"
printf '%-40s %10d\n' "zommel $* to its first window" "$fm"
printf '%-40s %10d %12.1f\n' "zommel $* to its main screen, less 3 s" "$zm" "$(bc -l <<<"$zk/1024")"
printf 'ratio: first window %.2f, main screen %.2f (goal <= 1.10), memory %.2f (goal <= 1.30)\n' \
    "$(bc -l <<<"$fm/$bm")" "$(bc -l <<<"$zm/$bm")" "$(bc -l <<<"$zk/$bk")"
