#!/usr/bin/env bash
# Pictures of the main screen with a row of each task (nadoen, verder, anders, stukje), half
# answered and answered wrong, at 1280 x 1024 and 3840 x 2160 under Xvfb with openbox, each
# also with the voice's instruction written under it. Uses the test-only zommel_task_screens.
#
#   tools/task-screens.sh [--display :N] [BUILD_DIR] OUT_DIR
#
# Needs Xvfb, openbox, ImageMagick (/usr/bin/import, /usr/bin/convert) and fonts-dejavu-core.
set -euo pipefail
display=":47"
args=()
while (($#)); do
    case "$1" in
        --display) display="$2"; shift 2 ;;
        -h|--help) sed -n '2,8p' "$0"; exit 0 ;;
        *) args+=("$1"); shift ;;
    esac
done
if ((${#args[@]} == 1)); then
    build="$(cd "$(dirname "$0")/.." && pwd)/build"
    out="${args[0]}"
elif ((${#args[@]} == 2)); then
    build="${args[0]}"
    out="${args[1]}"
else
    sed -n '2,8p' "$0" >&2
    exit 2
fi
demo="$build/tests/exercise/zommel_task_screens"
[[ -x "$demo" ]] || { echo "task-screens: no $demo (build zommel_task_screens)" >&2; exit 1; }
mkdir -p "$out"
work="$(mktemp -d)"
chmod 700 "$work"
xvfb=""
wm=""
cleanup() {
    [[ -n "$wm" ]] && kill "$wm" 2>/dev/null || true
    [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

for size in 1280x1024 3840x2160; do
    Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    DISPLAY="$display" openbox >/dev/null 2>&1 &
    wm=$!
    sleep 1
    width="${size%x*}"
    for task in nadoen verder anders stukje; do
        for phase in open fout; do
            name="$task-$phase-$size"
            DISPLAY="$display" QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$work" \
                "$demo" "$task" "$phase" >"$work/spoken" 2>"$work/log" &
            program=$!
            sleep 3
            /usr/bin/import -display "$display" -window root "$out/$name.png"
            kill "$program"
            wait "$program" 2>/dev/null || true
            spoken="$(head -1 "$work/spoken")"
            /usr/bin/convert "$out/$name.png" \
                \( -size "${width}x$((width / 16))" -background white -fill '#000080' \
                   -font DejaVu-Sans -pointsize $((width / 50)) -gravity west \
                   caption:"  De stem zegt: “$spoken”" \) -append "$out/$name-met-stem.png"
            echo "task-screens: $name"
        done
    done
    kill "$wm" "$xvfb"
    wait "$wm" "$xvfb" 2>/dev/null || true
    wm=""
    xvfb=""
done
