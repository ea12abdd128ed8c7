#!/usr/bin/env bash
# The whole patterning progression in "vanzelf", played by keys under Xvfb with openbox as a
# child plays it. Kim is always right for 40 rows (four series of ten) and must meet rows to
# copy, to extend, to make with other colours ("anders") and to find the piece that repeats
# ("stukje"); Ruben is always wrong for ten rows and must get only rows to copy. Rows are read
# off what the screen reader hears (tools/scripted-child.py) and answered at a child's pace; the
# first row of each task is photographed, as the child sees it, into the shots folder.
#
#   tools/tasks-demo.sh [--shots DIR] [--display :N] [BUILD_DIR]
#
# Needs Xvfb, openbox, xdotool, ImageMagick's import, sqlite3, dbus, at-spi2-core and
# python3-pyatspi.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build"
shots="/tmp/zommel-tasks-demo"
display=":46"
while (($#)); do
    case "$1" in
        --shots) shots="$(realpath -m "$2")"; shift 2 ;;
        --display) display="$2"; shift 2 ;;
        -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
        *) build="$(realpath "$1")"; shift ;;
    esac
done
mkdir -p "$shots"
work="$(mktemp -d)"
pids=()
xvfb=""
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
    if [[ -n "${KEEP:-}" ]]; then echo "tasks-demo: kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
say() { echo "tasks-demo: $*"; }
fail() { echo "tasks-demo: $*" >&2; exit 1; }

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY="$display"
openbox >/dev/null 2>&1 &
pids+=($!)
bus="$(dbus-daemon --session --fork --print-address=1 --print-pid=1)"
export DBUS_SESSION_BUS_ADDRESS="$(head -1 <<<"$bus")"
pids+=("$(tail -1 <<<"$bus")")
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
sleep 1

# Installed, as a child's computer has it: the database then goes to the child's home.
cmake --install "$build" --prefix "$work/pc" >/dev/null
program=""
# A fresh computer: its own home with "vanzelf" chosen, as the settings panel keeps it.
start_program() {
    local home="$work/$1"
    mkdir -p "$home/run" "$home/.config/zommel"
    chmod 700 "$home/run"
    printf '[General]\nkleuren=vanzelf\n' >"$home/.config/zommel/zommel.ini"
    env -i HOME="$home" XDG_RUNTIME_DIR="$home/run" DISPLAY="$display" PATH=/usr/bin:/bin \
        LANG=C.UTF-8 SDL_AUDIODRIVER=dummy DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" \
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$work/pc/bin/zommel" --window --scale 1 \
        >"$work/$1.log" 2>&1 &
    program=$!
    pids+=($!)
}
window_of() {
    local names="$1" tenths="${2:-300}" w
    for _ in $(seq 1 "$tenths"); do
        for w in $(xdotool search --all --onlyvisible --pid "$program" --name "$names" 2>/dev/null || true); do
            grep -Eq "^($names)" <<<"$(xdotool getwindowname "$w" 2>/dev/null)" &&
                { echo "$w"; return 0; }
        done
        sleep 0.1
    done
    return 1
}
gone() {
    for _ in $(seq 1 50); do
        window_of "$1" 1 >/dev/null || return 0
        sleep 0.1
    done
    return 1
}
main_window() {
    local w width widest=0 best=""
    for w in $(xdotool search --onlyvisible --pid "$program" 2>/dev/null || true); do
        width="$(xdotool getwindowgeometry --shell "$w" | sed -n 's/^WIDTH=//p')"
        ((width > widest)) && widest=$width && best=$w
    done
    echo "$best"
}
focus() {
    for _ in 1 2 3 4 5; do
        xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
        [[ "$(xdotool getactivewindow 2>/dev/null)" == "$1" ]] && return 0
        sleep 0.3
    done
    return 1
}
answer_box() {
    local box
    for _ in 1 2 3; do
        box="$(window_of "$1" 100)" || return 1
        focus "$box" || continue
        xdotool key Return
        gone "$1" && return 0
    done
    return 1
}
with_atspi() {
    /usr/bin/python3 - "$program" <<PY
import re, sys, time
import pyatspi

def walk(pid):
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is None or app.get_process_id() != pid:
                continue
        except Exception:
            continue
        stack = [app]
        while stack:
            node = stack.pop()
            yield node
            for i in range(node.childCount):
                try:
                    stack.append(node.getChildAtIndex(i))
                except Exception:
                    pass

pid = int(sys.argv[1])
$1
PY
}
verdicts='PRIMA !|OEPS ! FOUT !'
name_child() {
    local box
    for _ in 1 2 3 4 5; do
        # Up to 90 s: the first window of a sanitizer build on a busy machine comes late.
        box="$(window_of 'JE NAAM IS' 900)" || fail "no name box"
        sleep 2
        focus "$box" || true
        xdotool type --delay 100 "$1"
        xdotool key Return
        sleep 2
        window_of 'JE NAAM IS' 1 >/dev/null || return 0
        focus "$box" || true
        xdotool key ctrl+a BackSpace
    done
    fail "the name was not taken"
}
# One row at a child's pace (a row filled at once would look clicked at random). $1: right or
# wrong; the task seen goes to $row_task. The first row of each task is photographed.
row_task=""
play_one() {
    local seen keys
    sleep 2
    seen="$(/usr/bin/python3 "$here/tools/scripted-child.py" "$program" "$1")" || {
        /usr/bin/import -window root "$shots/unreadable-row.png"
        fail "the circles cannot be read"
    }
    row_task="${seen%% *}"
    keys="${seen#* }"
    [[ -e "$shots/task-$row_task.png" ]] || /usr/bin/import -window root "$shots/task-$row_task.png"
    for _ in 1 2 3; do
        focus "$(main_window)" || continue
        # shellcheck disable=SC2086
        xdotool key --delay 150 $keys
        sleep 0.3
        xdotool key Return
        if window_of "$verdicts" 100 >/dev/null; then
            answer_box "$verdicts" || fail "the verdict box stays"
            return 0
        fi
    done
    fail "no verdict box after $seen"
}
next_series() {
    answer_box 'EINDE VAN DE OEFENING' || fail "no end of the series"
    focus "$(main_window)" || fail "the main screen does not take the keyboard"
    xdotool key Return # "Nog eens"
    sleep 1
}
database() { echo "$work/$1/.local/share/zommel/zommel.sqlite"; }
tasks_of() { sqlite3 "$(database "$1")" "SELECT task FROM exercise ORDER BY checked_at, number"; }

# Kim: always right, four series of ten.
start_program kim
name_child Kim
for series in 1 2 3 4; do
    for _ in $(seq 1 10); do play_one right; done
    next_series
done
sleep 1
kim="$(tasks_of kim)"
families="$(sqlite3 "$(database kim)" "SELECT family FROM exercise ORDER BY checked_at, number")"
rights="$(sqlite3 "$(database kim)" "SELECT count(*) FROM exercise WHERE is_right = 1")"
kill "$program"
say "Kim, always right: $(wc -l <<<"$kim") rows, $rights right: $(tr '\n' ' ' <<<"$families")"
(($(wc -l <<<"$kim") == 40)) || fail "Kim's rows were not all kept"
((rights == 40)) || fail "an always-right child was judged wrong $((40 - rights)) times"
for task in nadoen verder anders stukje; do
    grep -qx "$task" <<<"$kim" || fail "an always-right child met no $task row in 40 rows"
    say "Kim's first $task row: row $(grep -nx "$task" <<<"$kim" | head -1 | cut -d: -f1)"
done

# Ruben: always wrong, one series of ten.
start_program ruben
name_child Ruben
for _ in $(seq 1 10); do play_one wrong; done
answer_box 'EINDE VAN DE OEFENING' || fail "no end of the series"
sleep 1
ruben="$(tasks_of ruben)"
kill "$program"
say "Ruben, always wrong: $(sort | uniq -c <<<"$ruben" | tr -s ' \n' ' ')"
(($(wc -l <<<"$ruben") == 10)) || fail "Ruben's rows were not all kept"
[[ "$(sort -u <<<"$ruben")" == nadoen ]] || fail "an always-wrong child got rows beyond copying"
say "passed"
