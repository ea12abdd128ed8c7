#!/usr/bin/env bash
# Play while another program holds the progress database's write lock, as
# `sqlite3 zommel.sqlite 'BEGIN EXCLUSIVE;'` kept open does: the time from Enter on a full row
# to the verdict box, for ROWS rows (default 5) with the lock held, and then, once the lock has
# gone, whether every exercise is in the database exactly once. Under Xvfb with openbox, on a
# copy of the program in a temporary folder (its database lies beside it). A screenshot of the
# first verdict with the lock held goes to SHOT when set.
# Usage: bench/locked-database.sh BUILD_DIR [DISPLAY]
set -euo pipefail
build=$(realpath "${1:?build folder}")
display=${2:-:171}
rows=${ROWS:-5}
home=$(mktemp -d)
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data
export XDG_RUNTIME_DIR=$home/run SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} DISPLAY=$display
mkdir -m 700 "$XDG_RUNTIME_DIR"
program=$home/program
mkdir "$program"
cp -r "$build"/zommel "$build"/zommel-voice "$build"/Beeld "$build"/Geluid "$build"/Data \
    "$build"/views "$program"/
database=$program/Data/zommel.sqlite

Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
openbox >/dev/null 2>&1 &
wm=$!
pid=
cleanup() {
    exec 3>&- 2>/dev/null || true
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null
    kill "$wm" "$xvfb" 2>/dev/null
    rm -rf "$home"
}
trap cleanup EXIT
sleep 1

# Waits up to 30 s for a visible window whose name or class matches, and gives its id.
window() {
    local deadline=$((SECONDS + 30)) found
    while ((SECONDS < deadline)); do
        found="$({ xdotool search --onlyvisible "$@" 2>/dev/null || true; } | head -1)"
        [[ -n "$found" ]] && { echo "$found"; return 0; }
        sleep 0.02
    done
    return 1
}
now_ms() { date +%s%3N; }
# Fills the row from the keyboard, presses Enter and gives the milliseconds to the verdict box;
# the box is closed after.
row() {
    local main started box took
    main=$(window --class zommel)
    xdotool windowfocus --sync "$main"
    xdotool key --delay 150 1 2 3 4 5 6 7 8
    started=$(now_ms)
    xdotool key Return
    box=$(window --name '^(PRIMA !|OEPS ! FOUT !)')
    took=$(($(now_ms) - started))
    if [[ -n "${SHOT:-}" && "${1:-}" == shot ]]; then
        /usr/bin/import -display "$display" -window root "$SHOT"
    fi
    sleep 0.5
    xdotool windowfocus --sync "$box"
    xdotool key Return
    sleep 1.5
    echo "$took"
}

"$program"/zommel >/dev/null 2>&1 &
pid=$!
box=$(window --name '^JE NAAM IS')
xdotool windowfocus --sync "$box"
xdotool type --delay 100 Bank
xdotool key Return
sleep 3
echo "lock free: verdict after $(row) ms"

# The other program takes the write lock and keeps it.
exec 3> >(sqlite3 "$database")
echo 'BEGIN EXCLUSIVE;' >&3
sleep 0.5
if sqlite3 -cmd '.timeout 0' "$database" 'BEGIN IMMEDIATE; ROLLBACK;' 2>/dev/null; then
    echo "the lock was not taken" >&2
    exit 1
fi
worst=0
for ((i = 1; i <= rows; i++)); do
    took=$(row $([[ $i == 1 ]] && echo shot))
    echo "lock held: verdict after $took ms"
    ((took > worst)) && worst=$took
done
echo "lock held: waiting file $(wc -l <"$database.pending" 2>/dev/null || echo 0) lines"
exec 3>&-
sleep 3
read -r kept distinct < <(sqlite3 -separator ' ' "$database" \
    'SELECT COUNT(*), COUNT(DISTINCT id) FROM exercise')
echo "after the lock: $kept exercises kept ($distinct distinct), $((rows + 1)) played;" \
    "waiting file $([[ -e "$database.pending" ]] && echo left || echo gone)"
echo "worst verdict with the lock held: $worst ms (goal < 1000)"
