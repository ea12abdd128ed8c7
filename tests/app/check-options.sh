#!/usr/bin/env bash
# The program's own command line: help on stdout with status 0, a bad or missing scale a
# Dutch message on stderr with status 2. Nothing here needs a display.
set -u
program=$1
failures=0
expect() {   # status pattern stream -- command...
    local status=$1 pattern=$2 stream=$3; shift 4
    local out err rc
    out=$(mktemp); err=$(mktemp)
    "$@" >"$out" 2>"$err"; rc=$?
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
expect 0 "zommel 1." stdout -- "$program" --version
exit $((failures > 0))
