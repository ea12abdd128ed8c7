#!/usr/bin/env bash
# Two computers of a class on one server, under Xvfb: two installed copies of ZOMMEL, each
# with its own database, share a PostgreSQL 15 of this script's own (set up by the setup
# script). Two children play a series of ten each by keys; the server is stopped in the middle
# of the play and started again. Passes when the server then holds every exercise of both
# children exactly once, the same as each computer, and the teacher's view ("Voortgang",
# behind the parents' question, read through AT-SPI) has been opened on each copy. Screenshots
# of the play and of the view on each copy go to the shots folder.
#
#   tools/class-demo.sh [--shots DIR] [--display :N] [BUILD_DIR]
#
# Needs Xvfb, openbox, xdotool, ImageMagick's import, sqlite3, Debian's postgresql, and
# at-spi2-core, dbus and python3-pyatspi for the parents' question.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build"
shots="/tmp/zommel-class-demo"
display=":26"
while (($#)); do
    case "$1" in
        --shots) shots="$(realpath -m "$2")"; shift 2 ;;
        --display) display="$2"; shift 2 ;;
        -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
        *) build="$(realpath "$1")"; shift ;;
    esac
done
bin=/usr/lib/postgresql/15/bin
mkdir -p "$shots"
work="$(mktemp -d)"
chmod 755 "$work"
pids=()
xvfb=""
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
    as_server "$bin/pg_ctl" -D "$work/pg/data" -m immediate -w stop >/dev/null 2>&1 || true
    if [[ -n "${KEEP:-}" ]]; then echo "class-demo: kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
say() { echo "class-demo: $*"; }
fail() { echo "class-demo: $*" >&2; exit 1; }

# PostgreSQL refuses root: the server then runs as the unprivileged postgres user.
mkdir -p "$work/pg"
as_server() { "$@"; }
if [[ $(id -u) -eq 0 ]]; then
    chown postgres "$work/pg"
    as_server() { runuser -u postgres -- "$@"; }
fi
port=$((20000 + RANDOM % 20000))
as_server "$bin/initdb" -D "$work/pg/data" -U admin -A trust --no-sync >/dev/null
as_server tee "$work/pg/data/pg_hba.conf" >/dev/null <<'HBA'
local all admin trust
host all all 127.0.0.1/32 scram-sha-256
HBA
server_start() {
    as_server "$bin/pg_ctl" -D "$work/pg/data" -l "$work/pg/log" -w \
        -o "-p $port -k $work/pg -c listen_addresses=127.0.0.1" start >/dev/null
}
server_stop() { as_server "$bin/pg_ctl" -D "$work/pg/data" -m fast -w stop >/dev/null; }
server_start
export PGHOST="$work/pg" PGPORT="$port" PGUSER=admin
printf 'admin=demo-beheer\ngroep3=demo-leerkracht\ngroep3.computers=klas-3b-demo\n' \
    >"$work/passwords"
ZOMMEL_SCHEMA_SQL="$build/server-schema.sql" "$here/packaging/zommel-server-setup.sh" \
    --passwords "$work/passwords" --host 127.0.0.1 groep3 >"$work/setup.log"
sql() { psql -X -q -A -t -d zommel -c "$1"; }
printf '127.0.0.1:%s:zommel:zommel_groep3_pc:klas-3b-demo\n' "$port" >"$work/pgpass"
chmod 600 "$work/pgpass"
say "server on port $port, set up"

# Two computers: two program folders (each keeps its database beside the program).
for pc in 1 2; do
    cmake --install "$build" --prefix "$work/pc$pc" >/dev/null
    mkdir -p "$work/home$pc/run"
    chmod 700 "$work/home$pc/run"
done

Xvfb "$display" -screen 0 1700x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY="$display"
# A window manager gives the keyboard to the window that is activated, as on a desktop.
openbox >/dev/null 2>&1 &
pids[0]=$!
# A session bus with the accessibility bus, through which the parents' question is read.
bus="$(dbus-daemon --session --fork --print-address=1 --print-pid=1)"
export DBUS_SESSION_BUS_ADDRESS="$(head -1 <<<"$bus")"
pids+=("$(tail -1 <<<"$bus")")
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
sleep 1

declare -A copy
start_pc() {
    env -i HOME="$work/home$1" XDG_RUNTIME_DIR="$work/home$1/run" DISPLAY="$display" \
        PATH=/usr/bin:/bin LANG=C.UTF-8 SDL_AUDIODRIVER=dummy PGPASSFILE="$work/pgpass" \
        DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        ZOMMEL_SERVER="postgresql://zommel_groep3_pc@127.0.0.1:$port/zommel" \
        "$work/pc$1/bin/zommel" --window --scale 1 >"$work/pc$1.log" 2>&1 &
    copy[$1]=$!
    pids+=($!)
}
# The visible window of a copy whose title starts with one of `names` (an extended regular
# expression), waited for at most `tenths` tenths of a second.
window_of() {
    local pid="$1" names="$2" tenths="${3:-300}" w
    for _ in $(seq 1 "$tenths"); do
        # A window can match while it is being made under another title: read it again.
        for w in $(xdotool search --all --onlyvisible --pid "$pid" --name "$names" 2>/dev/null || true); do
            grep -Eq "^($names)" <<<"$(xdotool getwindowname "$w" 2>/dev/null)" &&
                { echo "$w"; return 0; }
        done
        sleep 0.1
    done
    return 1
}
gone() {
    local pid="$1" names="$2"
    for _ in $(seq 1 50); do
        window_of "$pid" "$names" 1 >/dev/null || return 0
        sleep 0.1
    done
    return 1
}
main_window() {
    local pid="$1" w width widest=0 best=""
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true); do
        width="$(xdotool getwindowgeometry --shell "$w" | sed -n 's/^WIDTH=//p')"
        ((width > widest)) && widest=$width && best=$w
    done
    echo "$best"
}
# Gives the keyboard to a window and waits until it has it.
focus() {
    local w="$1"
    for _ in 1 2 3 4 5; do
        xdotool windowactivate --sync "$w" >/dev/null 2>&1 || true
        [[ "$(xdotool getactivewindow 2>/dev/null)" == "$w" ]] && return 0
        sleep 0.3
    done
    return 1
}
# Answers a box of the copy with Enter (its only button) and waits until it has closed.
answer_box() {
    local pid="$1" names="$2" box
    for _ in 1 2 3; do
        box="$(window_of "$pid" "$names" 100)" || return 1
        focus "$box" || continue
        xdotool key Return
        gone "$pid" "$names" && return 0
    done
    return 1
}
# One exercise by keys: a colour for every circle to fill, Enter for "Juist ?", then Enter on
# the verdict box. `right`: the right colours; otherwise ten different ones and more (no
# pattern of the program has that many; the last circle takes any further one). Tried again
# when the keys did not reach the copy.
verdicts='PRIMA !|OEPS ! FOUT !'
play_one() {
    local pid="$1" right="$2" keys="1 2 3 4 5 6 7 8 9 0 1 2 3 4"
    if [[ "$right" == 1 ]]; then
        keys="$(right_keys "$pid")" || fail "the circles of copy $pid cannot be read"
    fi
    for _ in 1 2 3; do
        focus "$(main_window "$pid")" || continue
        # shellcheck disable=SC2086
        xdotool key --delay 40 $keys
        sleep 0.2
        xdotool key Return
        if window_of "$pid" "$verdicts" 100 >/dev/null; then
            answer_box "$pid" "$verdicts" || fail "the verdict box of copy $pid stays"
            return 0
        fi
    done
    fail "no verdict box on copy $pid"
}
# Noor answers every other exercise right, Lars the first three of each half.
played=0
play() {
    local n
    for n in $(seq 1 "$1"); do
        played=$((played + 1))
        play_one "${copy[1]}" "$((played % 2))"
        play_one "${copy[2]}" "$(((played - 1) % 5 < 3))"
    done
}
# Runs a Python part with the copy's accessible objects: walk(pid) gives them all.
with_atspi() {
    local pid="$1" part="$2"
    /usr/bin/python3 - "$pid" <<PY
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
$part
PY
}
# The keys of the right answer, read off the circles the screen reader hears ("rondje 3:
# rood"): the given colours repeat their shortest unit, the rest of the row continues it.
right_keys() {
    with_atspi "$1" '
keys = {"rood": 1, "perzik": 2, "geel": 3, "groen": 4, "lichtblauw": 5, "lila": 6,
        "lichtgroen": 7, "oranje": 8, "blauw": 9, "roze": 0}
circles = {}
for node in walk(pid):
    try:
        found = re.fullmatch(r"rondje (\d+): (\w+)", node.name or "")
    except Exception:
        continue
    if found:
        circles[int(found.group(1))] = found.group(2)
row = [circles[n] for n in sorted(circles)]
given = row[:row.index("leeg")] if "leeg" in row else []
if len(row) != 14 or not given:
    sys.exit(1)
unit = next(p for p in range(1, len(given) + 1)
            if all(given[i] == given[i - p] for i in range(p, len(given))))
print(" ".join(str(keys[given[i % unit]]) for i in range(len(given), 14)))
'
}
count_exercises() { sql 'SELECT count(*) FROM exercise'; }
# Reads the parents' question off the box through AT-SPI and prints its answer.
gate_answer() {
    with_atspi "$1" '
for _ in range(100):
    for node in walk(pid):
        try:
            found = re.search(r"Hoeveel is (\d+) x (\d+)", node.name or "")
        except Exception:
            continue
        if found:
            print(int(found.group(1)) * int(found.group(2)))
            sys.exit(0)
    time.sleep(0.2)
sys.exit(1)
'
}
# The teacher's view on a copy: F9, the parents' question answered, the view shown.
open_view() {
    local pid="$1" box answer
    focus "$(main_window "$pid")" || fail "copy $pid does not take the keyboard"
    xdotool key F9
    box="$(window_of "$pid" 'VOOR DE OUDERS')" || fail "no parents' question on copy $pid"
    answer="$(gate_answer "$pid")" || fail "the parents' question of copy $pid cannot be read"
    focus "$box" || fail "the parents' question of copy $pid does not take the keyboard"
    xdotool type --delay 60 "$answer"
    xdotool key Return
    # The teacher's own login of the class; her class is copied from the server meanwhile.
    box="$(window_of "$pid" 'Aanmelden bij de klassenserver')" || fail "no teacher's login on copy $pid"
    focus "$box" || fail "the teacher's login of copy $pid does not take the keyboard"
    xdotool type --delay 60 "demo-leerkracht"
    logins=$((${logins:-0} + 1))
    /usr/bin/import -window "$box" "$shots/class-demo-login-pc$logins.png" || true
    xdotool key Return
    window_of "$pid" 'Voortgang' >/dev/null || fail "no teacher's view on copy $pid"
    sleep 2
}

# One copy after the other: a new window takes the keyboard when it shows, so the second
# starts only once the first one's main screen is up. Side by side, as two screens of a class.
for pc in 1 2; do
    start_pc "$pc"
    named=""
    for _ in 1 2 3 4 5; do
        box="$(window_of "${copy[$pc]}" 'JE NAAM IS')" || fail "no name box on computer $pc"
        sleep 2
        focus "$box" || true
        xdotool type --delay 100 "$([[ $pc == 1 ]] && echo Noor || echo Lars)"
        xdotool key Return
        sleep 2
        if ! window_of "${copy[$pc]}" 'JE NAAM IS' 1 >/dev/null; then
            named=yes
            break
        fi
        # The box was not ready for the keys: empty it and try again.
        focus "$box" || true
        xdotool key ctrl+a BackSpace
    done
    [[ -n "$named" ]] || fail "computer $pc did not take the name"
    sleep 2
    xdotool windowmove "$(main_window "${copy[$pc]}")" $(((pc - 1) * 850)) 0
done
say "Noor plays on computer 1, Lars on computer 2"
play 5
# Each exercise goes as it is played.
for _ in $(seq 1 100); do
    [[ "$(count_exercises)" == 10 ]] && break
    sleep 0.2
done
say "on the server after five each: $(count_exercises) exercises"
[[ "$(count_exercises)" == 10 ]] || fail "the exercises did not go as they were played"
/usr/bin/import -window root "$shots/class-demo-playing.png"
server_stop
say "server stopped half-way"
play 5
answer_box "${copy[1]}" 'EINDE VAN DE OEFENING' || fail "no end of series on computer 1"
answer_box "${copy[2]}" 'EINDE VAN DE OEFENING' || fail "no end of series on computer 2"
/usr/bin/import -window root "$shots/class-demo-played.png"
sleep 2
server_start
say "server started again"
for _ in $(seq 1 120); do
    [[ "$(count_exercises)" == 20 && "$(sql 'SELECT count(*) FROM series')" == 2 ]] && break
    sleep 1
done
rows="$(sql "SELECT c.name, count(*), count(DISTINCT e.id), sum(e.is_right) FROM exercise e JOIN child c USING (child_key) GROUP BY c.name ORDER BY c.name")"
say "on the server (name|exercises|distinct|right): $(tr '\n' ';' <<<"$rows")"
sql "SELECT c.name, s.exercises, s.finished, s.ended_at IS NOT NULL, s.points FROM series s JOIN child c USING (child_key) ORDER BY c.name" >"$work/series"
say "series on the server (name|length|finished|ended|points): $(tr '\n' ';' <<<"$(cat "$work/series")")"
[[ "$(cut -d'|' -f1-3 <<<"$rows")" == $'Lars|10|10\nNoor|10|10' ]] ||
    fail "the server does not hold each exercise once"
[[ "$(cut -d'|' -f1-4 "$work/series")" == $'Lars|10|1|t\nNoor|10|1|t' ]] ||
    fail "the series did not arrive ended"
# The same exercises as each computer's own database.
for pc in 1 2; do
    name="$([[ $pc == 1 ]] && echo Noor || echo Lars)"
    here_ids="$(sqlite3 "$work/home$pc/.local/share/zommel/zommel.sqlite" \
        "SELECT id FROM exercise ORDER BY id" | LC_ALL=C sort)"
    there_ids="$(sql "SELECT e.id FROM exercise e JOIN child c USING (child_key) WHERE c.name = '$name'" |
        LC_ALL=C sort)"
    [[ -n "$here_ids" && "$here_ids" == "$there_ids" ]] ||
        fail "computer $pc and the server hold different exercises"
    here_right="$(sqlite3 "$work/home$pc/.local/share/zommel/zommel.sqlite" \
        "SELECT sum(is_right) FROM exercise")"
    there_right="$(sql "SELECT sum(e.is_right) FROM exercise e JOIN child c USING (child_key) WHERE c.name = '$name'")"
    [[ "$here_right" == "$there_right" ]] || fail "computer $pc and the server differ in right answers"
    say "$name: $there_right of 10 right, here and on the server"
done
say "each computer's exercises are on the server, each once"

for pc in 1 2; do
    open_view "${copy[$pc]}"
    /usr/bin/import -window root "$shots/class-demo-view-pc$pc.png"
    /usr/bin/import -window "$(main_window "${copy[$pc]}")" "$shots/class-demo-view-pc$pc-window.png"
    say "teacher's view on computer $pc: $shots/class-demo-view-pc$pc.png"
done
say "every exercise of both children arrived exactly once"
