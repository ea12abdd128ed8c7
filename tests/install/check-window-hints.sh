#!/usr/bin/env bash
# Starts the built program under Xvfb and reads what a window manager is told: every caption is
# exactly the program's own text (nothing appended), and the main screen has a title bar but no
# window menu and no minimise, maximise or close button.
#
#   tests/install/check-window-hints.sh BUILD_DIR
set -euo pipefail
build="$(realpath "${1:-build}")"
work="$(mktemp -d)"
trap 'kill "${pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -m 700 "$work/run"

cat >"$work/session.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$WORK/run" HOME="$WORK" SDL_AUDIODRIVER=dummy "$BUILD/zommel" >"$WORK/program.log" 2>&1 &
pid=$!
fail() { echo "check-window-hints: $*" >&2; kill "$pid" 2>/dev/null; exit 1; }
title() { xprop -id "$1" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }

box="$(timeout 20 xdotool search --sync --onlyvisible --name "JE NAAM IS" | sed -n 1p)" ||
    fail "the name box did not appear"
[[ "$(title "$box")" == "JE NAAM IS ..." ]] || fail "name box caption: '$(title "$box")'"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool type --delay 30 Anna
xdotool key Return
main=""
for _ in $(seq 50); do
    # The widest visible window of the program; several may match while the name box closes.
    main="$(xdotool search --onlyvisible --classname zommel 2>/dev/null | while read -r w; do
        width="$(xdotool getwindowgeometry --shell "$w" 2>/dev/null | sed -n 's/^WIDTH=//p')"
        [[ "${width:-0}" -ge 700 ]] && echo "$width $w"; done | sort -rn | sed -n '1s/.* //p')"
    [[ -n "$main" ]] && break
    sleep 0.2
done
[[ -n "$main" ]] || fail "no main screen"
# The caption scrolls every 600 ms: each one seen is a turn of "<30 blanks>ZOMMEL" (or "-").
for _ in 1 2 3 4 5; do
    caption="$(title "$main")"
    [[ "$caption" == "-" || ( ${#caption} -eq 36 && "$(tr -d ' ' <<<"$caption")" =~ ^[ZOMEL]+$ ) ]] ||
        fail "main screen caption: '$caption'"
    sleep 0.7
done
# _MOTIF_WM_HINTS: flags, functions, decorations, ... The functions must be given (flag 1)
# and be no more than move and resize (no 1 = all, no 8 minimise, 0x10 maximise, 0x20 close).
# Decorations left to the window manager (no flag 2) give a title bar whose buttons follow
# the functions; given, they must hold the title and no menu or buttons.
read -r flags functions decorations _ < <(xprop -id "$main" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')
(( (flags & 1) != 0 )) || fail "the functions are left to the window manager (flags $flags)"
(( (functions & ~0x6) == 0 )) || fail "the main screen offers more than move and resize (functions $functions)"
if (( (flags & 2) != 0 )); then
    (( (decorations & 0x70) == 0 )) || fail "window menu or buttons drawn (decorations $decorations)"
    (( (decorations & 0x8) != 0 )) || fail "no title bar (decorations $decorations)"
fi
kill "$pid"
INNER
chmod +x "$work/session.sh"
WORK="$work" BUILD="$build" xvfb-run -a -s "-screen 0 1280x1024x24" "$work/session.sh"
echo "check-window-hints: captions exact, no window menu or buttons"
