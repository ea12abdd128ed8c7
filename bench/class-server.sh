#!/usr/bin/env bash
# A class server as large as a district's: CHILDREN children in classes of 30 with EXERCISES
# exercises in all (10,000 and 20,000,000 by default), on a PostgreSQL 15 of this script's own,
# set up by the setup script. Then measures, with bench_teacher_view, how long the teacher's
# view of one class takes to open (her class copied from the server), and how long a computer
# takes from start to its class's kinds (what "vanzelf" reads of the server).
#
#   bench/class-server.sh [BUILD_DIR] [CHILDREN] [EXERCISES]
#
# Making 20 M rows takes a while (about a minute per million here) and some 8 GB of disk.
# KEEP=1 leaves the server running afterwards (its folder and port are printed) so that
# bench_teacher_view can be run against it again.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath "${1:-$here/build}")"
children="${2:-10000}"
exercises="${3:-20000000}"
bin=/usr/lib/postgresql/15/bin
work="$(mktemp -d)"
chmod 755 "$work"
mkdir -p "$work/pg"
as_server() { "$@"; }
if [[ $(id -u) -eq 0 ]]; then
    chown postgres "$work/pg"
    as_server() { runuser -u postgres -- "$@"; }
fi
cleanup() {
    if [[ -n "${KEEP:-}" ]]; then
        echo "class-server: kept the server in $work on port $port"
        return
    fi
    as_server "$bin/pg_ctl" -D "$work/pg/data" -m immediate -w stop >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
port=$((20000 + RANDOM % 20000))
as_server "$bin/initdb" -D "$work/pg/data" -U admin -A trust --no-sync >/dev/null
as_server tee "$work/pg/data/pg_hba.conf" >/dev/null <<'HBA'
local all admin trust
host all all 127.0.0.1/32 scram-sha-256
HBA
as_server "$bin/pg_ctl" -D "$work/pg/data" -l "$work/pg/log" -w \
    -o "-p $port -k $work/pg -c listen_addresses=127.0.0.1 -c fsync=off -c shared_buffers=512MB" \
    start >/dev/null
export PGHOST="$work/pg" PGPORT="$port" PGUSER=admin
classes=$(((children + 29) / 30))
printf 'admin=bank-beheer\ngroep0=bank-leerkracht\ngroep0.computers=bank-klas\n' >"$work/passwords"
ZOMMEL_SCHEMA_SQL="$build/server-schema.sql" "$here/packaging/zommel-server-setup.sh" \
    --passwords "$work/passwords" --host 127.0.0.1 groep0 >/dev/null
echo "class-server: $children children in $classes classes, $exercises exercises"
# The rows as the computers would have sent them: per child series of 20, each child its
# share of the exercises; answers right two times in three, abilities spread as children's.
psql -X -q -d zommel -v children="$children" -v exercises="$exercises" <<'SQL'
SET client_min_messages = warning;
INSERT INTO class (id, school_id, name)
    SELECT 'groep' || c, 'school', 'groep' || c
    FROM generate_series(1, (:children + 29) / 30 - 1) c ON CONFLICT DO NOTHING;
INSERT INTO child (class_id, child_key, name)
    SELECT 'groep' || (k / 30), 'kind ' || k, 'Kind ' || k FROM generate_series(0, :children - 1) k;
INSERT INTO series (class_id, id, child_key, started_at, ended_at, finished, colours, exercises,
                    time_limit, speech, shapes, points)
    SELECT 'groep' || (k / 30), 's-' || k || '-' || s, 'kind ' || k,
           to_char(timestamp '2026-09-01' + s * interval '1 hour', 'YYYY-MM-DD"T"HH24:MI:SS.MS"Z"'),
           to_char(timestamp '2026-09-01' + s * interval '1 hour' + interval '5 minutes',
                   'YYYY-MM-DD"T"HH24:MI:SS.MS"Z"'), 1, 3, 20, 0, 0, 0, 14
    FROM generate_series(0, :children - 1) k,
         generate_series(0, :exercises / :children / 20 - 1) s;
INSERT INTO exercise (class_id, id, series_id, child_key, number, checked_at, utc_offset_minutes,
                      local_day, unit, colours, is_right, right_circles, corrections,
                      duration_ms, timed_out, points, ability_before)
    SELECT 'groep' || (k / 30), 'e-' || k || '-' || n, 's-' || k || '-' || (n / 20), 'kind ' || k,
           n % 20 + 1,
           to_char(timestamp '2026-09-01' + (n / 20) * interval '1 hour' + (n % 20) * interval '10 s',
                   'YYYY-MM-DD"T"HH24:MI:SS.MS"Z"'),
           60, to_char(date '2026-09-01' + (n / 20 / 24), 'YYYY-MM-DD'),
           (ARRAY['AB', 'AAB', 'ABC', 'ABB', 'AABB'])[1 + (n * 7 + k) % 5], 3,
           CASE WHEN (n * 13 + k) % 3 = 0 THEN 0 ELSE 1 END, 6, 0, 3000 + (n * 37 % 5000), 0, 1,
           round(((k % 41) - 20) / 10.0 + ((n * 17) % 11 - 5) / 20.0, 2)
    FROM generate_series(0, :children - 1) k,
         generate_series(0, :exercises / :children - 1) n;
ANALYZE;
SQL
echo "class-server: made; the database takes $(psql -X -A -t -d zommel -c "SELECT pg_size_pretty(pg_database_size('zommel'))")"
if [[ -n "${EXPLAIN:-}" ]]; then
    PGPASSWORD=bank-leerkracht psql -X -h 127.0.0.1 -U zommel_groep0_leerkracht -d zommel \
        -c "EXPLAIN ANALYZE SELECT * FROM exercise" -c "EXPLAIN ANALYZE SELECT * FROM series"
fi
"$build/bench/bench_teacher_view" 127.0.0.1 "$port" zommel zommel_groep0_leerkracht \
    bank-leerkracht zommel_groep0_pc bank-klas
