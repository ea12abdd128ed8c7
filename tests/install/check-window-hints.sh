#!/usr/bin/env bash
# Starts the built program under Xvfb with real window managers (openbox and xfwm4, those that
# are installed; none at all when neither is) and reads what the window manager made of it:
# every caption is exactly the program's own text, the main screen's frame and client area lie
# inside the screen, the window manager allows no minimise, no window menu is asked for, and
# the about screen opens in the main screen's mode and place, which the main screen keeps, and
# F11 gives the whole screen and gives the place back.
#
#   tests/install/check-window-hints.sh BUILD_DIR
set -euo pipefail
build="$(realpath "${1:-build}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat >"$work/session.sh" <<'INNER'
#!/usr/bin/env bash
# session.sh WM MODE(maximised|window): one run of the program under one window manager.
set -euo pipefail
wm=$1 mode=$2
case "$wm" in
    openbox) openbox >"$WORK/wm.log" 2>&1 & wmpid=$! ;;
    xfwm4) dbus-launch --exit-with-session xfwm4 --compositor=off >"$WORK/wm.log" 2>&1 & wmpid=$! ;;
    none) wmpid="" ;;
esac
sleep 1.5
args=(); [[ $mode == window ]] && args=(--window)
mkdir -p -m 700 "$WORK/run-$wm-$mode"
QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$WORK/run-$wm-$mode" HOME="$WORK" SDL_AUDIODRIVER=dummy \
    "$BUILD/zommel" "${args[@]}" >"$WORK/program.log" 2>&1 &
pid=$!
fail() {
    echo "check-window-hints ($wm, $mode): $*" >&2
    kill "$pid" ${wmpid:+"$wmpid"} 2>/dev/null
    exit 1
}
# The first visible window whose name matches $2, waited for up to $1 seconds. xdotool itself
# dies (BadWindow) when a window closes while it walks the tree: it is asked again.
window_named() {
    local deadline=$((SECONDS + $1)) found
    while ((SECONDS < deadline)); do
        found="$({ xdotool search --onlyvisible --name "$2" 2>/dev/null || true; } | sed -n 1p)"
        [[ -n "$found" ]] && { echo "$found"; return 0; }
        sleep 0.2
    done
    return 1
}
title() { xprop -id "$1" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
# Client area on the screen: x y width height.
client() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
}
viewable() { xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }
# The frame around it, from what the window manager says it drew: left right top bottom.
extents() {
    xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ',' | grep . || echo 0 0 0 0
}
read -r screen_w screen_h < <(xwininfo -root | awk '/^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print w, h}')
inside() {   # window name: frame and client area within the screen
    local x y w h l r t b
    read -r x y w h < <(client "$1")
    read -r l r t b < <(extents "$1")
    ((x >= 0 && y >= 0 && x + w <= screen_w && y + h <= screen_h)) ||
        fail "$2: client area ${w}x${h}+${x}+${y} leaves the ${screen_w}x${screen_h} screen"
    ((x - l >= 0 && y - t >= 0 && x + w + r <= screen_w && y + h + b <= screen_h)) ||
        fail "$2: frame around ${w}x${h}+${x}+${y} (extents $l $r $t $b) leaves the screen"
}
unhideable() {   # window name
    local actions
    actions="$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null || true)"
    [[ $wm == none || $actions != *MINIMIZE* ]] ||
        fail "$2 may be minimised: $actions; $(xprop -id "$1" _NET_WM_WINDOW_TYPE _NET_WM_STATE WM_STATE 2>&1 | tr '\n' ' ')"
    # _MOTIF_WM_HINTS: flags, functions, decorations. Functions given: no "all" (1), no
    # minimise (8), no close (0x20). Decorations given: a title (8), no menu (0x10), no
    # minimise button (0x20).
    read -r flags functions decorations _ < <(xprop -id "$1" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')
    (((flags & 3) == 3)) || fail "$2: functions or decorations left to the window manager (flags $flags)"
    (((functions & 0x29) == 0)) || fail "$2 offers minimise or close (functions $functions)"
    (((decorations & 0x30) == 0 && (decorations & 0x8) != 0)) ||
        fail "$2: window menu or minimise asked for, or no title (decorations $decorations)"
}

box="$(window_named 30 "JE NAAM IS")" ||
    fail "the name box did not appear"
[[ "$(title "$box")" == "JE NAAM IS ..." ]] || fail "name box caption: '$(title "$box")'"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool type --delay 30 Anna
xdotool key Return
main=""
for _ in $(seq 50); do
    # The widest visible window of the program; several may match while the name box closes.
    main="$({ xdotool search --onlyvisible --classname zommel 2>/dev/null || true; } | while read -r w; do
        # Not the start-up screen, which has no caption and is closing.
        [[ -n "$(title "$w" 2>/dev/null)" ]] || continue
        width="$(xdotool getwindowgeometry --shell "$w" 2>/dev/null | sed -n 's/^WIDTH=//p')"
        if [[ "${width:-0}" -ge 390 ]]; then echo "$width $w"; fi
    done | sort -rn | sed -n '1s/.* //p')"
    [[ -n "$main" ]] && break
    sleep 0.2
done
[[ -n "$main" ]] || fail "no main screen"
sleep 1.5 # the window manager's last word on the place
# The caption scrolls every 600 ms: each one seen is a turn of "<30 blanks>ZOMMEL" (or "-").
for _ in 1 2 3; do
    caption="$(title "$main")"
    [[ "$caption" == "-" || ( ${#caption} -eq 36 && "$(tr -d ' ' <<<"$caption")" =~ ^[ZOMEL]+$ ) ]] ||
        fail "main screen caption: '$caption'"
    sleep 0.7
done
inside "$main" "main screen"
unhideable "$main" "main screen"
read -r mx my mw mh < <(client "$main")
# A maximised main screen fills the free area, frame and all.
if [[ $mode == maximised && $wm != none ]]; then
    read -r l r t b < <(extents "$main")
    ((mw + l + r == screen_w && mh + t + b == screen_h)) ||
        fail "maximised main screen ${mw}x${mh} with frame $l $r $t $b does not fill ${screen_w}x${screen_h}"
fi

# The about screen: click "Over VELUNO" in the tool bar of the centred box of controls.
scale=$(awk -v w="$mw" -v h="$mh" 'BEGIN { s = w / 800; if (h / 560 < s) s = h / 560; print s }')
read -r ix iy < <(awk -v w="$mw" -v h="$mh" -v s="$scale" 'BEGIN {
    ox = (w - 800 * s) / 2; oy = (h - 560 * s) / 2; if (ox < 0) ox = 0; if (oy < 0) oy = 0;
    printf "%d %d\n", ox + 45 * s, oy + 525 * s }')
xdotool mousemove --window "$main" "$ix" "$iy" click 1
about="$(window_named 10 "VELUNO")" ||
    fail "the about screen did not open"
sleep 1.5
inside "$about" "about screen"
unhideable "$about" "about screen"
read -r ax ay aw ah < <(client "$about")
[[ "$ax $ay $aw $ah" == "$mx $my $mw $mh" ]] ||
    fail "about screen at ${aw}x${ah}+${ax}+${ay}, main screen at ${mw}x${mh}+${mx}+${my}"
xdotool windowfocus --sync "$about" 2>/dev/null || true
xdotool key alt+a
sleep 1.5
read -r bx by bw bh < <(client "$main")
[[ "$bx $by $bw $bh" == "$mx $my $mw $mh" ]] ||
    fail "back from the about screen at ${bw}x${bh}+${bx}+${by}, was ${mw}x${mh}+${mx}+${my}"
# F11: full screen, the whole screen; again: back to the place it had, as hard to hide as before.
if [[ $wm != none ]]; then
    # A busy machine may take a few seconds to unmap, map and place the window again.
    within() { for _ in $(seq 50); do eval "$1" && return 0; sleep 0.2; done; return 1; }
    xdotool windowfocus --sync "$main" 2>/dev/null || true
    xdotool key F11
    within '[[ "$(xprop -id "$main" _NET_WM_STATE)" == *FULLSCREEN* ]]' || fail "F11 gave no full screen"
    within '[[ "$(client "$main")" == "0 0 $screen_w $screen_h" ]]' ||
        fail "full screen at $(client "$main"), not the whole ${screen_w}x${screen_h} screen"
    xdotool windowfocus --sync "$main" 2>/dev/null || true
    xdotool key F11
    # Unmapped on the way back, the window already has its place; what the window manager
    # allowed it while full screen stays on it until the window manager takes it on again.
    within '[[ "$(client "$main")" == "$mx $my $mw $mh" ]] && viewable "$main"' ||
        fail "back from full screen at $(client "$main"), was ${mw}x${mh}+${mx}+${my}"
    within '[[ "$(xprop -id "$main" _NET_WM_ALLOWED_ACTIONS 2>/dev/null)" != *MINIMIZE* ]]' || true
    unhideable "$main" "main screen after full screen"
fi
kill "$pid" ${wmpid:+"$wmpid"} 2>/dev/null || true
echo "check-window-hints ($wm, $mode): inside the screen, no minimise, about screen and full screen in place"
INNER
chmod +x "$work/session.sh"

managers=()
command -v openbox >/dev/null && managers+=(openbox)
command -v xfwm4 >/dev/null && command -v dbus-launch >/dev/null && managers+=(xfwm4)
((${#managers[@]})) || managers=(none)
for wm in "${managers[@]}"; do
    for mode in maximised window; do
        WORK="$work" BUILD="$build" xvfb-run -a -s "-screen 0 1366x768x24" \
            "$work/session.sh" "$wm" "$mode"
    done
done
