#!/usr/bin/env bash
# Two computers of a class on one server, under Xvfb: two installed copies of ZOMMEL, each
# with its own database, share a PostgreSQL 15 of this script's own (set up by the setup
# script). Two children play a series of ten each; the server is stopped in the middle of
# the play and started again. Passes when the server then holds every exercise of both
# children exactly once. Screenshots of the play (and of the teacher's view on each copy,
# when SHOW_VIEW is given: a command run with the copy's window id) go to the shots folder.
#
#   tools/class-demo.sh [--shots DIR] [--display :N] [BUILD_DIR]
#
# Needs Xvfb, openbox, xdotool, ImageMagick's import and Debian's postgresql.
# Not yet dependable: on a busy machine the keys can reach the other copy and the script then
# waits for a verdict box that does not come (the timeout ends it).
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build"
shots="/tmp/zommel-class-demo"
display=":26"
while (($#)); do
    case "$1" in
        --shots) shots="$(realpath -m "$2")"; shift 2 ;;
        --display) display="$2"; shift 2 ;;
        -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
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
ZOMMEL_SCHEMA_SQL="$build/server-schema.sql" "$here/packaging/zommel-server-setup.sh" \
    --no-password >"$work/setup.log"
psql -X -q -d postgres -c "ALTER ROLE zommel PASSWORD 'klas-3b'"
sql() { psql -X -q -A -t -d zommel -c "$1"; }
printf '127.0.0.1:%s:zommel:zommel:klas-3b\n' "$port" >"$work/pgpass"
chmod 600 "$work/pgpass"
say "server on port $port, set up"

# Two computers: two program folders (each keeps its database beside the program).
for pc in 1 2; do
    cmake --install "$build" --prefix "$work/pc$pc" >/dev/null
    mkdir -p "$work/home$pc/run"
    chmod 700 "$work/home$pc/run"
done

Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY="$display"
# A window manager gives the keyboard to the window that is activated, as on a desktop.
openbox >/dev/null 2>&1 &
pids[0]=$!
sleep 1
start_pc() {
    env -i HOME="$work/home$1" XDG_RUNTIME_DIR="$work/home$1/run" DISPLAY="$display" \
        PATH=/usr/bin:/bin LANG=C.UTF-8 SDL_AUDIODRIVER=dummy PGPASSFILE="$work/pgpass" \
        ZOMMEL_SERVER="postgresql://zommel@127.0.0.1:$port/zommel" \
        "$work/pc$1/bin/zommel" --window >"$work/pc$1.log" 2>&1 &
    pids[$1]=$!
}
# The visible window of a copy whose title matches, waited for.
window_of() {
    local pid="$1" name="$2" w
    for _ in $(seq 1 600); do
        # A window can match while it is being made under another title: read it again.
        for w in $(xdotool search --all --onlyvisible --pid "$pid" --name "$name" 2>/dev/null || true); do
            grep -Eq "^($name)" <<<"$(xdotool getwindowname "$w" 2>/dev/null)" &&
                { echo "$w"; return 0; }
        done
        sleep 0.1
    done
    return 1
}
main_window() {
    local pid="$1" w widest=0 best=""
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true); do
        width="$(xdotool getwindowgeometry --shell "$w" | sed -n 's/^WIDTH=//p')"
        ((width > widest)) && widest=$width && best=$w
    done
    echo "$best"
}
# One exercise by keys: a colour for every grey circle, "Juist ?", then the verdict's OK
# (and the box gone before the next).
play_one() {
    local pid="$1" main box
    main="$(main_window "$pid")"
    xdotool windowactivate --sync "$main"
    xdotool key --delay 100 1 1 1 1 1 1
    sleep 0.3
    xdotool key Return
    box="$(window_of "$pid" 'PRIMA|FOUT')" || fail "no verdict box on copy $pid"
    xdotool windowactivate --sync "$box"
    xdotool key Return
    for _ in $(seq 1 50); do
        xdotool search --all --onlyvisible --pid "$pid" --name 'PRIMA|FOUT' >/dev/null 2>&1 || break
        sleep 0.1
    done
}
end_box() {
    local box
    box="$(window_of "$1" 'EINDE VAN DE OEFENING')" || fail "no end of series on copy $1"
    xdotool windowactivate --sync "$box"
    xdotool key Return
}

# One copy after the other: a new window takes the keyboard when it shows, so the second
# starts only once the first one's main screen is up.
for pc in 1 2; do
    start_pc "$pc"
    named=""
    for _ in 1 2 3 4 5; do
        box="$(window_of "${pids[$pc]}" 'JE NAAM IS')" || fail "no name box on computer $pc"
        sleep 2
        xdotool windowactivate --sync "$box" 2>/dev/null || true
        xdotool type --delay 100 "$([[ $pc == 1 ]] && echo Noor || echo Lars)"
        xdotool key Return
        sleep 2
        if ! xdotool search --all --onlyvisible --pid "${pids[$pc]}" --name 'JE NAAM IS' >/dev/null 2>&1; then
            named=yes
            break
        fi
        # The box was not ready for the keys: empty it and try again.
        xdotool windowactivate --sync "$box" 2>/dev/null || true
        xdotool key ctrl+a BackSpace
    done
    [[ -n "$named" ]] || fail "computer $pc did not take the name"
    sleep 2
done
say "Noor plays on computer 1, Lars on computer 2"
for _ in 1 2 3 4 5; do play_one "${pids[1]}"; play_one "${pids[2]}"; done
/usr/bin/import -window root "$shots/class-demo-halfway.png"
server_stop
say "server stopped half-way"
for _ in 1 2 3 4 5; do play_one "${pids[1]}"; play_one "${pids[2]}"; done
end_box "${pids[1]}"
end_box "${pids[2]}"
/usr/bin/import -window root "$shots/class-demo-played.png"
sleep 2
server_start
say "server started again"
for _ in $(seq 1 120); do
    [[ "$(sql 'SELECT count(*) FROM exercise')" == 20 ]] && break
    sleep 1
done
rows="$(sql "SELECT c.name, count(*), count(DISTINCT e.id) FROM exercise e JOIN child c USING (child_key) GROUP BY c.name ORDER BY c.name")"
say "on the server: $(tr '\n' ';' <<<"$rows")"
[[ "$rows" == $'Lars|10|10\nNoor|10|10' ]] || fail "the server does not hold each exercise once"

if [[ -n "${SHOW_VIEW:-}" ]]; then
    for pc in 1 2; do
        $SHOW_VIEW "${pids[$pc]}" "$(main_window "${pids[$pc]}")"
        /usr/bin/import -window root "$shots/class-demo-view-pc$pc.png"
    done
fi
say "every exercise of both children arrived exactly once"
