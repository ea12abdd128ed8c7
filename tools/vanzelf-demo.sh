#!/usr/bin/env bash
# "vanzelf" played by keys under Xvfb with openbox, as a child plays it. Two children, each on
# a fresh computer: Kim is always right for 40 rows (four series of ten) and must meet at least
# six kinds of pattern, four of them in the 30 rows after the climb, never one kind three times
# running; Ruben is right four times and then makes a mistake, on which the star beside the
# bear must fall a tenth of the ladder at most. Rows are read off the circles the screen reader
# hears and answered at a child's pace. Screenshots of the star after the climb and after the
# early mistake go to the shots folder.
#
#   tools/vanzelf-demo.sh [--shots DIR] [--display :N|auto] [BUILD_DIR]
#
# Needs Xvfb, openbox, xdotool, ImageMagick's import, sqlite3, dbus, at-spi2-core and
# python3-pyatspi.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build"
shots="/tmp/zommel-vanzelf-demo"
display=":27"
while (($#)); do
    case "$1" in
        --shots) shots="$(realpath -m "$2")"; shift 2 ;;
        --display) display="$2"; shift 2 ;;
        -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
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
    if [[ -n "${KEEP:-}" ]]; then echo "vanzelf-demo: kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
say() { echo "vanzelf-demo: $*"; }
fail() { echo "vanzelf-demo: $*" >&2; exit 1; }

# "auto": a display no other Xvfb holds, so that runs side by side do not meet.
if [[ "$display" == auto ]]; then
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
    [[ -s "$work/display" ]] || fail "Xvfb did not start"
    display=":$(head -1 "$work/display")"
else
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
fi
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
# The keys of the right answer, for the row's task, as the screen reader hears the row.
right_keys() {
    local seen
    seen="$(/usr/bin/python3 "$here/tools/scripted-child.py" "$program" right)" || return 1
    echo "${seen#* }"
}
verdicts='PRIMA !|OEPS ! FOUT !'
# One row at a child's pace (a row filled at once would look clicked at random): right, or
# ten different colours and more, which no pattern has.
play_one() {
    local keys="1 2 3 4 5 6 7 8 9 0 1 2 3 4"
    if [[ "$1" == 1 ]]; then
        keys="$(right_keys)" || fail "the circles cannot be read"
    fi
    sleep 2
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
    fail "no verdict box"
}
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
# The star's place as the screen reader hears the ladder, 0 at the foot and 100 at the top.
star() {
    with_atspi '
for node in walk(pid):
    try:
        if node.name != "Hoe ver je al geklommen bent":
            continue
        found = round(node.queryValue().currentValue)
    except Exception:
        continue
    print(found)
    sys.exit(0)
sys.exit(1)
'
}
next_series() {
    answer_box 'EINDE VAN DE OEFENING' || fail "no end of the series"
    focus "$(main_window)" || fail "the main screen does not take the keyboard"
    xdotool key Return # "Nog eens"
    sleep 1
}
database() { echo "$work/$1/.local/share/zommel/zommel.sqlite"; }

# Kim: always right, four series of ten.
start_program kim
name_child Kim
for series in 1 2 3 4; do
    for row in $(seq 1 10); do
        play_one 1
        if [[ $series == 1 && $row == 8 ]]; then
            /usr/bin/import -window root "$shots/vanzelf-star-after-climb.png"
            say "Kim after 8 rows right: the star at $(star || echo '?')%"
        fi
    done
    next_series
done
/usr/bin/import -window root "$shots/vanzelf-star-after-40-right.png"
sleep 1
kinds="$(sqlite3 "$(database kim)" "SELECT family FROM exercise ORDER BY checked_at, number")"
met="$(sort -u <<<"$kinds" | wc -l)"
rows="$(wc -l <<<"$kinds")"
say "Kim, always right: $rows rows, $met kinds: $(tr '\n' ' ' <<<"$kinds")"
kill "$program"
((rows == 40)) || fail "Kim's rows were not all kept ($rows)"
((met >= 6)) || fail "an always-right child met only $met kinds in 40 rows"
# Once at the top, still more than the hardest one or two, and never one three times running.
late="$(tail -n 30 <<<"$kinds" | sort -u | wc -l)"
((late >= 4)) || fail "after the climb an always-right child met only $late kinds in 30 rows"
awk 'NR > 2 && $0 == a && $0 == b { exit 1 } { b = a; a = $0 }' <<<"$kinds" ||
    fail "one kind three times running"

# Ruben: right four times, then a mistake.
start_program ruben
name_child Ruben
for _ in 1 2 3 4; do play_one 1; done
before="$(star)" || fail "the ladder cannot be read"
/usr/bin/import -window root "$shots/vanzelf-star-before-mistake.png"
play_one 0
after="$(star)" || fail "the ladder cannot be read"
/usr/bin/import -window root "$shots/vanzelf-star-after-early-mistake.png"
say "Ruben: the star at $before% after four right, at $after% after the mistake"
((before - after <= 10)) || fail "one mistake dropped the star from $before% to $after%"
((before > 0)) || fail "four right rows did not move the star"
say "passed"
