#!/usr/bin/env bash
# Two classes on one server, under Xvfb: three installed copies of ZOMMEL, two computers of
# groep 3 and one of groep 5, each with its own home, database, zommel.ini and ~/.pgpass as
# the setup script prints them, share a PostgreSQL 15 of this script's own. Noor and Lars
# (groep 3) and another Noor (groep 5) play a series of ten each by keys; the server is dumped
# after five, stopped in the middle of the play and started again, then restored from the
# dump (the rows since are lost) and the copies started again. Passes when:
# - the server holds every exercise exactly once, the same ids as each computer, after the
#   restart and again after the restore;
# - each teacher's view ("Voortgang", behind the parents' question, her login; read through
#   AT-SPI) shows only her class, and the two Noors stay two;
# - a child erased in the view of groep 3 is gone from the server (asked as the
#   administrator), and stays gone when its computer starts again and checks its rows;
# - neither the server's log nor the copies' output holds a child's name.
# Screenshots and a log of the checks (class-demo-checks.txt) go to the shots folder.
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
checks="$shots/class-demo-checks.txt"
: >"$checks"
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
say() { echo "class-demo: $*" | tee -a "$checks"; }
fail() { echo "class-demo: FAILED: $*" | tee -a "$checks" >&2; exit 1; }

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
printf '%s\n' admin=demo-beheer groep3=juf-drie-demo groep3.computers=klas-3b-demo \
    groep5=meester-vijf-demo groep5.computers=klas-5a-demo >"$work/passwords"
ZOMMEL_SCHEMA_SQL="$build/server-schema.sql" "$here/packaging/zommel-server-setup.sh" \
    --passwords "$work/passwords" --host 127.0.0.1 groep3 groep5 >"$work/setup.log"
sql() { psql -X -q -A -t -d zommel -c "$1"; }
say "server on port $port, set up with groep3 and groep5"

# Three computers: computers 1 and 2 of groep 3, computer 3 of groep 5; each its own program
# folder and home, set up as the setup script prints for its class.
class_of() { [[ $1 == 3 ]] && echo groep5 || echo groep3; }
child_of() { [[ $1 == 2 ]] && echo Lars || echo Noor; }
teacher_password() { sed -n "s/^$1=//p" "$work/passwords"; }
for pc in 1 2 3; do
    cmake --install "$build" --prefix "$work/pc$pc" >/dev/null
    class="$(class_of "$pc")"
    mkdir -p "$work/home$pc/run" "$work/home$pc/.config/zommel"
    chmod 700 "$work/home$pc/run"
    # The setup's lines for the class, with this server's port and no TLS (a local test).
    uri="$(sed -n "/=== Klas $class ===/,/=== Klas/s/^ *uri=//p" "$work/setup.log" | head -1)"
    [[ "$uri" == "postgresql://zommel_${class}_pc@127.0.0.1/zommel" ]] ||
        fail "the setup printed no address for $class"
    printf '[server]\nuri=%s\ntls=prefer\n' "${uri/127.0.0.1/127.0.0.1:$port}" \
        >"$work/home$pc/.config/zommel/zommel.ini"
    sed -n "/=== Klas $class ===/,/=== Klas/s/^ *127.0.0.1:5432:/127.0.0.1:$port:/p" \
        "$work/setup.log" | head -1 >"$work/home$pc/.pgpass"
    grep -q "zommel_${class}_pc:" "$work/home$pc/.pgpass" || fail "the setup printed no login for $class"
    chmod 600 "$work/home$pc/.pgpass"
done

Xvfb "$display" -screen 0 2560x900x24 -nolisten tcp >/dev/null 2>&1 &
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
        PATH=/usr/bin:/bin LANG=C.UTF-8 SDL_AUDIODRIVER=dummy \
        DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        "$work/pc$1/bin/zommel" --window --scale 1 >>"$work/pc$1.log" 2>&1 &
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
# Noor of groep 3 answers every other exercise right, Lars the first three of each half, Noor
# of groep 5 all but every third.
played=0
play() {
    local n
    for n in $(seq 1 "$1"); do
        played=$((played + 1))
        play_one "${copy[1]}" "$((played % 2))"
        play_one "${copy[2]}" "$(((played - 1) % 5 < 3))"
        play_one "${copy[3]}" "$((played % 3 != 0))"
    done
}
# Runs a Python part with the copy's accessible objects: walk(pid) gives them all.
with_atspi() {
    local pid="$1" part="$2"
    shift 2
    /usr/bin/python3 - "$pid" "$@" <<PY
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
# The teacher's view on a copy: F9, the parents' question answered, her login, the view shown.
open_view() {
    local pid="$1" password="$2" class="$3" box answer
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
    xdotool type --delay 60 "$password"
    /usr/bin/import -window "$box" "$shots/class-demo-login-$class.png" || true
    xdotool key Return
    window_of "$pid" 'Voortgang' >/dev/null || fail "no teacher's view on copy $pid"
    sleep 2
}

# The names of the children in a copy's open view (its table and heading).
view_names() {
    with_atspi "$1" '
names = set()
for _ in range(50):
    for node in walk(pid):
        try:
            if node.name in ("Noor", "Lars"):
                names.add(node.name)
        except Exception:
            pass
    if names:
        break
    time.sleep(0.2)
print(" ".join(sorted(names)))
'
}
# Presses a copy's button whose text (without its "&") is one of the given ones.
press() {
    local pid="$1"
    shift
    with_atspi "$pid" '
wanted = {w.lower() for w in sys.argv[2:]}
for _ in range(50):
    for node in walk(pid):
        try:
            button = node.getRole() == pyatspi.ROLE_PUSH_BUTTON
            text = (node.name or "").replace("&", "").lower()
            if button and text in wanted and node.getState().contains(pyatspi.STATE_SHOWING):
                node.queryAction().doAction(0)
                sys.exit(0)
        except Exception:
            continue
    time.sleep(0.2)
sys.exit(1)
' "$@"
}
# The child a box asks about ("Wil je alles wissen wat van Lars bewaard is ?").
asked_child() {
    with_atspi "$1" '
for _ in range(50):
    for node in walk(pid):
        try:
            found = re.search(r"wissen wat van (\w+) bewaard", node.name or "")
        except Exception:
            continue
        if found:
            print(found.group(1))
            sys.exit(0)
    time.sleep(0.2)
sys.exit(1)
'
}
# Starts a copy and types its child's name. One copy after the other: a new window takes the
# keyboard when it shows, so the next starts only once this one's main screen is up.
start_and_name() {
    local pc="$1" named="" box
    start_pc "$pc"
    for _ in 1 2 3 4 5; do
        box="$(window_of "${copy[$pc]}" 'JE NAAM IS')" || fail "no name box on computer $pc"
        sleep 2
        focus "$box" || true
        xdotool type --delay 100 "$(child_of "$pc")"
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
}
# Ends a copy as the desktop would at logout, and waits until it has gone.
stop_pc() {
    kill -TERM "${copy[$1]}" 2>/dev/null || true
    for _ in $(seq 1 100); do
        kill -0 "${copy[$1]}" 2>/dev/null || return 0
        sleep 0.1
    done
    fail "computer $1 did not end"
}
for pc in 1 2 3; do start_and_name "$pc"; done
say "Noor plays on computer 1 and Lars on computer 2 (groep3), Noor on computer 3 (groep5)"
play 5
# Each exercise goes as it is played.
for _ in $(seq 1 100); do
    [[ "$(count_exercises)" == 15 ]] && break
    sleep 0.2
done
say "on the server after five each: $(count_exercises) exercises"
[[ "$(count_exercises)" == 15 ]] || fail "the exercises did not go as they were played"
# Last night's backup, as the school's IT person makes it.
pg_dump -Fc -d zommel -f "$work/backup.dump"
say "server dumped with 15 exercises"
/usr/bin/import -window root "$shots/class-demo-playing.png"
server_stop
say "server stopped half-way"
play 5
answer_box "${copy[1]}" 'EINDE VAN DE OEFENING' || fail "no end of series on computer 1"
answer_box "${copy[2]}" 'EINDE VAN DE OEFENING' || fail "no end of series on computer 2"
answer_box "${copy[3]}" 'EINDE VAN DE OEFENING' || fail "no end of series on computer 3"
/usr/bin/import -window root "$shots/class-demo-played.png"
sleep 2
server_start
say "server started again"
# Every exercise on the server once, the same ids as on each computer, per class and child.
check_once() {
    local when="$1" pc name class here_ids there_ids rows waited=$SECONDS
    for _ in $(seq 1 120); do
        [[ "$(count_exercises)" == 30 && "$(sql 'SELECT count(*) FROM series WHERE ended_at IS NOT NULL')" == 3 ]] && break
        sleep 1
    done
    rows="$(sql "SELECT c.class_id, c.name, count(*), count(DISTINCT e.id), sum(e.is_right) FROM exercise e JOIN child c USING (class_id, child_key) GROUP BY 1, 2 ORDER BY 1, 2")"
    say "$when, on the server (class|name|exercises|distinct|right): $(tr '\n' ';' <<<"$rows")"
    [[ "$(cut -d'|' -f1-4 <<<"$rows")" == $'groep3|Lars|10|10\ngroep3|Noor|10|10\ngroep5|Noor|10|10' ]] ||
        fail "$when: the server does not hold each exercise once"
    [[ "$(sql "SELECT count(*) FROM series WHERE ended_at IS NOT NULL AND exercises = 10")" == 3 ]] ||
        fail "$when: the series are not there ended"
    for pc in 1 2 3; do
        name="$(child_of "$pc")"
        class="$(class_of "$pc")"
        here_ids="$(sqlite3 "$work/home$pc/.local/share/zommel/zommel.sqlite" \
            "SELECT id FROM exercise ORDER BY id" | LC_ALL=C sort)"
        there_ids="$(sql "SELECT e.id FROM exercise e JOIN child c USING (class_id, child_key) WHERE c.class_id = '$class' AND c.name = '$name'" |
            LC_ALL=C sort)"
        [[ -n "$here_ids" && "$here_ids" == "$there_ids" ]] ||
            fail "$when: computer $pc and the server hold different exercises"
    done
    say "$when: each computer's 10 exercises are on the server, each once, the same ids" \
        "(waited $((SECONDS - waited)) s)"
}
check_once "after the restart"
[[ "$(sql "SELECT count(*) FROM child WHERE name = 'Noor'")" == 2 ]] || fail "the two Noors are one"
say "two Noors on the server, one in each class"

# The restore: the database dropped and made again from the backup; what was played since is
# lost on the server. The computers see it when they start and check what the server holds.
dropdb --force zommel
pg_restore -d postgres --create "$work/backup.dump"
say "server restored from the backup: $(count_exercises) exercises, $(sql 'SELECT count(*) FROM series WHERE ended_at IS NOT NULL') series ended"
[[ "$(count_exercises)" == 15 ]] || fail "the restore did not lose the rows since the backup"
for pc in 1 2 3; do stop_pc "$pc"; done
for pc in 1 2 3; do start_and_name "$pc"; done
say "the three copies started again"
check_once "after the restore"

# Each teacher's view: groep 3's on computer 1, groep 5's on computer 3.
open_view "${copy[1]}" "$(teacher_password groep3)" groep3
open_view "${copy[3]}" "$(teacher_password groep5)" groep5
/usr/bin/import -window root "$shots/class-demo-views.png"
for pc in 1 3; do
    /usr/bin/import -window "$(main_window "${copy[$pc]}")" "$shots/class-demo-view-$(class_of "$pc")-pc$pc.png"
done
seen1="$(view_names "${copy[1]}")"
seen3="$(view_names "${copy[3]}")"
say "groep3's teacher's view on computer 1 shows: $seen1"
say "groep5's teacher's view on computer 3 shows: $seen3"
[[ "$seen1" == "Lars Noor" ]] || fail "groep3's view does not show its class"
[[ "$seen3" == "Noor" ]] || fail "groep5's view shows another class's child"
three="$(sql "SELECT count(*) FROM exercise WHERE class_id = 'groep3'")"
[[ "$(PGPASSWORD="$(teacher_password groep5)" psql -X -A -t -h 127.0.0.1 -U zommel_groep5_leerkracht \
    -d zommel -c "SELECT count(*) FROM exercise")" == 10 ]] ||
    fail "groep5's teacher's login reads more than her class"
say "groep5's teacher's login reads 10 exercises of the server's 30 (groep3 has $three)"

# "Wis dit kind" in groep 3's view, for the child it shows.
focus "$(main_window "${copy[1]}")" || true
press "${copy[1]}" "Wis dit kind" || fail "no \"Wis dit kind\" on computer 1"
erased="$(asked_child "${copy[1]}")" || fail "no question before the erasure"
press "${copy[1]}" Ja Yes || fail "the erasure's question cannot be answered"
erased_pc=1
[[ "$erased" == Lars ]] && erased_pc=2
for _ in $(seq 1 100); do
    [[ "$(sql "SELECT count(*) FROM child WHERE class_id = 'groep3' AND name = '$erased'")" == 0 ]] && break
    sleep 0.2
done
left="$(sql "SELECT (SELECT count(*) FROM child WHERE class_id = 'groep3' AND name = '$erased'), (SELECT count(*) FROM exercise e JOIN child c USING (class_id, child_key) WHERE c.name = '$erased'), (SELECT count(*) FROM exercise)")"
say "$erased (groep3) erased in the view; on the server (child|exercises named so|all exercises): $left"
/usr/bin/import -window "$(main_window "${copy[1]}")" "$shots/class-demo-view-groep3-erased.png"
if [[ "$erased" == Noor ]]; then
    [[ "$left" == "0|10|20" ]] || fail "the erased child is not gone from the server"
else
    [[ "$left" == "0|0|20" ]] || fail "the erased child is not gone from the server"
fi
# Its computer still has the rows; started again it checks what the server holds, and sends
# nothing of an erased child.
stop_pc "$erased_pc"
start_and_name "$erased_pc"
# Longer than the computers took above to send again what the restore lost.
sleep 20
[[ "$(sql "SELECT count(*) FROM exercise")" == 20 ]] || fail "the erased child's rows came back"
say "computer $erased_pc started again and checked its rows: the server still holds 20 exercises"

# No child's name in the server's log, nor in what the copies wrote.
for pc in 1 2 3; do stop_pc "$pc"; done
cp "$work/pg/log" "$shots/class-demo-server.log"
for name in Noor Lars; do
    grep -q "$name" "$work/pg/log" && fail "the server's log holds a child's name"
    grep -q "$name" "$work"/pc?.log && fail "a copy's output holds a child's name"
done
say "the server's log ($(wc -l <"$work/pg/log") lines) and the copies' output hold no child's name"
say "all checks passed"
