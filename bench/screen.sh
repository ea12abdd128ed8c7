#!/usr/bin/env bash
# Idle CPU on the main screen and peak memory after one exercise, against the bare Qt window
# that opens SDL audio and plays the same tune (bench_bare_window --stay), in turns, on a
# 1280x1024 screen. ZOMMEL is driven as a child would: a name, then one exercise from the
# keyboard. Idle: the share of one core used over IDLE_SECONDS (default 30) on the main
# screen, by all its threads; peak: VmHWM once the exercise has been checked. The screen is
# 1280x1024 unless SCREEN says otherwise. Both run on one and the same processor (BENCH_CPU,
# default 1): on a virtual machine the processors differ, by a tenth and more, and a program's
# audio thread costs what the processor it lands on makes of it.
# Usage: bench/screen.sh BUILD_DIR [ROUNDS] [DISPLAY]
set -euo pipefail
build=$(realpath "${1:?build folder}")
rounds=${2:-5}
display=${3:-:170}
idle=${IDLE_SECONDS:-30}
cpu=${BENCH_CPU:-1}
home=$(mktemp -d)
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data
export XDG_RUNTIME_DIR=$home/run SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} DISPLAY=$display
mkdir -m 700 "$XDG_RUNTIME_DIR"
Xvfb "$display" -screen 0 "${SCREEN:-1280x1024x24}" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb; rm -rf "$home"' EXIT
sleep 1

# Run time of all the process's threads in nanoseconds, from the scheduler's own count: the
# clock ticks of /proc/PID/stat come in tens of milliseconds, a tenth of what is measured.
runtime() { cat /proc/"$1"/task/*/schedstat | awk '{sum += $1} END {print sum}'; }
peak_kb() { awk '/^VmHWM/ {print $2}' "/proc/$1/status"; }
# Waits up to 30 s for a visible window whose name or class matches, and gives its id. xdotool
# dies (BadWindow) when a window closes while it walks the tree: it is asked again.
window() {
    local deadline=$((SECONDS + 30)) found
    while ((SECONDS < deadline)); do
        found="$({ xdotool search --onlyvisible "$@" 2>/dev/null || true; } | head -1)"
        [[ -n "$found" ]] && { echo "$found"; return 0; }
        sleep 0.2
    done
    return 1
}
# Prints "idle-percent peak-MB" of the running process $1, then ends it.
measure() {
    local pid=$1 before after
    before=$(runtime "$pid")
    sleep "$idle"
    after=$(runtime "$pid")
    "${@:2}" # the exercise, if any
    bc -l <<<"scale=3; 100 * ($after - $before) / 1000000000 / $idle" | tr '\n' ' '
    bc -l <<<"scale=1; $(peak_kb "$pid") / 1024"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}
exercise() {
    local main
    main=$(window --class zommel)
    xdotool windowfocus --sync "$main"
    xdotool key --delay 200 1 2 3 4 5 6 7 8 Return
    sleep 5
}
bare() {
    taskset -c "$cpu" "$build/bench_bare_window" --stay >/dev/null 2>&1 &
    local pid=$!
    window --class bench_bare_window >/dev/null
    sleep 3
    measure "$pid" sleep 7
}
zommel() {
    taskset -c "$cpu" "$build/zommel" >/dev/null 2>&1 &
    local pid=$!
    local box
    box=$(window --name '^JE NAAM IS')
    xdotool windowfocus --sync "$box"
    xdotool type --delay 100 Bank
    xdotool key Return
    sleep 3
    measure "$pid" exercise
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
declare -a bi bp zi zp
for ((i = 0; i < rounds; i++)); do
    read -r c m < <(bare); bi+=("$c"); bp+=("$m")
    read -r c m < <(zommel); zi+=("$c"); zp+=("$m")
    echo "round $((i + 1)): bare ${bi[-1]}% ${bp[-1]} MB, zommel ${zi[-1]}% ${zp[-1]} MB" >&2
done
b1=$(printf '%s\n' "${bi[@]}" | median); b2=$(printf '%s\n' "${bp[@]}" | median)
z1=$(printf '%s\n' "${zi[@]}" | median); z2=$(printf '%s\n' "${zp[@]}" | median)
printf '%-34s %14s %12s\n' "medians of $rounds rounds" "idle (% core)" "peak (MB)"
printf '%-34s %14.2f %12.1f\n' "bare Qt window + SDL audio + tune" "$b1" "$b2"
printf '%-34s %14.2f %12.1f\n' "zommel, after one exercise" "$z1" "$z2"
printf 'ratio: idle %.2f (goal <= 1.2), memory %.2f (goal <= 1.15)\n' \
    "$(bc -l <<<"$z1/$b1")" "$(bc -l <<<"$z2/$b2")"
