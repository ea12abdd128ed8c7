#!/usr/bin/env bash
# The program's own command line: help on stdout with status 0, a bad or missing scale a
# Dutch message on stderr with status 2, no screen at all a Dutch message with status 1.
# Nothing here needs a display.
set -u
program=$1
failures=0
expect() {   # status pattern stream -- command...
    local status=$1 pattern=$2 stream=$3; shift 4
    local out err rc
    out=$(mktemp); err=$(mktemp)
    timeout 20 "$@" >"$out" 2>"$err"; rc=$?
    local text; text=$(cat "$([[ $stream == stdout ]] && echo "$out" || echo "$err")")
    if [[ $rc -ne $status || $text != *"$pattern"* ]]; then
        echo "FAIL: $* -> status $rc, $stream: $text" >&2
        failures=$((failures + 1))
    fi
    rm -f "$out" "$err"
}
expect 0 "Gebruik: zommel" stdout -- "$program" --help
expect 2 "is geen geldige schaal" stderr -- "$program" --scale groot
expect 2 "bij --scale hoort een getal" stderr -- "$program" --scale
expect 2 "ZOMMEL_SCALE \"0\" is geen geldige schaal" stderr -- env ZOMMEL_SCALE=0 "$program"
expect 0 "Gebruik: zommel" stdout -- env ZOMMEL_SCALE=groot "$program" --help
expect 2 "de optie \"--windwo\" bestaat niet" stderr -- "$program" --windwo
expect 2 "de optie \"-window\" bestaat niet" stderr -- "$program" -window
expect 2 "\"window\" is geen optie" stderr -- "$program" window
expect 0 "zommel 1.1" stdout -- "$program" --version
# No screen at all, or one that cannot be reached: a Dutch message and status 1, not Qt's
# English abort.
for display in "" ":4097"; do
    expect 1 "geen beeldscherm" stderr -- env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" \
        HOME="$(mktemp -d)" "$program"
    if env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$program" 2>&1 | grep -q "qt.qpa\|Aborted\|Qt platform plugin"; then
        echo "FAIL: Qt's own message without a screen (DISPLAY=$display)" >&2
        failures=$((failures + 1))
    fi
done
# Without a sound card the program is silent, the terminal too: ALSA's own complaints about
# the missing card stay out of it.
if [[ ! -e /dev/snd ]]; then
    home=$(mktemp -d)
    env QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=alsa HOME="$home" XDG_CONFIG_HOME="$home/.config" \
        XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home" timeout 5 "$program" >/dev/null 2>"$home/err"
    if grep -q "ALSA" "$home/err"; then
        echo "FAIL: ALSA's lines on the terminal: $(head -n 3 "$home/err")" >&2
        failures=$((failures + 1))
    fi
    rm -rf "$home"
fi
exit $((failures > 0))
