#!/usr/bin/env bash
# What a screen reader hears of a row of each task: shows it with the test-only
# zommel_task_screens under Xvfb and openbox, walks the AT-SPI tree and prints the task's line,
# its picture, the circles of both rows, the arrow and the choices that are there.
#
#   tools/task-screens-atspi.sh [--display :N] [BUILD_DIR]
#
# Needs Xvfb, openbox, dbus, at-spi2-core and python3-pyatspi.
set -euo pipefail
display=":47"
build="$(cd "$(dirname "$0")/.." && pwd)/build"
while (($#)); do
    case "$1" in
        --display) display="$2"; shift 2 ;;
        -h|--help) sed -n '2,8p' "$0"; exit 0 ;;
        *) build="$(realpath "$1")"; shift ;;
    esac
done
demo="$build/tests/exercise/zommel_task_screens"
work="$(mktemp -d)"
chmod 700 "$work"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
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
for task in nadoen verder anders stukje; do
    for phase in open fout; do
        QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=dummy \
            XDG_RUNTIME_DIR="$work" "$demo" "$task" "$phase" >"$work/spoken" 2>"$work/log" &
        program=$!
        sleep 3
        echo "== $task $phase"
        /usr/bin/python3 - "$program" <<'PY'
import sys
import pyatspi

pid = int(sys.argv[1])
for app in pyatspi.Registry.getDesktop(0):
    try:
        if app is None or app.get_process_id() != pid:
            continue
    except Exception:
        continue
    stack = [app]
    heard = []
    while stack:
        node = stack.pop()
        for i in range(node.childCount):
            try:
                stack.append(node.getChildAtIndex(i))
            except Exception:
                pass
        try:
            states = node.getState()
            if not states.contains(pyatspi.STATE_SHOWING):
                continue
            name = node.name
            role = node.getRoleName()
        except Exception:
            continue
        words = ("rondje", "onderste", "juiste", "pijltje", "voorbeeld", "Doe de", "Welk", "Maak",
                 "Let goed", "De juiste")
        colours = ("rood", "perzik", "geel", "groen", "lichtblauw", "lila", "lichtgroen",
                   "oranje", "blauw", "roze")
        if name and (name.startswith(words) or (role == "push button" and name in colours)):
            heard.append(f"{role}: {name}")
    print("\n".join(sorted(heard)))
PY
        kill "$program"
        wait "$program" 2>/dev/null || true
    done
done
