#!/usr/bin/env bash
# Sets up (or brings up to date) a PostgreSQL server for the classes of a school that play
# ZOMMEL. Run it as a PostgreSQL superuser on the server, for instance
#
#     sudo -u postgres zommel-server-setup --passwords /root/zommel-wachtwoorden groep3 groep5
#
# The usual libpq variables (PGHOST, PGPORT, PGUSER) choose another server or superuser.
#
#   zommel-server-setup [options] CLASS...
#     --database NAME     the database (zommel)
#     --school NAME       the school the classes belong to (school)
#     --admin ROLE        the administrator's role, which owns everything (DATABASE_admin)
#     --passwords FILE    lines NAME=PASSWORD: "admin", CLASS (its teacher's login) and
#                         CLASS.computers (its computers' login; made up here when missing).
#                         Any other password needed is asked for. Never on the command line.
#     --old-rows CLASS    on a server set up before classes: the class its rows belong to
#     --retention MONTHS  rows older than this go (24: two school years)
#     --host NAME         the server's name as the computers know it (this host's name)
#     --new-computer-password  a new computers' password for each CLASS given
#
# Per class there are two logins: CLASS's computers (DATABASE_CLASS_pc) may only add their
# class's rows and read what play needs; its teacher (DATABASE_CLASS_leerkracht) may read and
# erase her class's rows. Run again after an update of ZOMMEL, it brings the tables up to
# date and keeps every row. A password is sent to the server in a session that logs no
# statements, and never written to a file here.
set -euo pipefail

die() {
    echo "zommel-server-setup: $*" >&2
    exit 2
}

database=zommel
school=school
admin=
password_file=
old_rows=
retention=24
host_name="$(hostname -f 2>/dev/null || hostname)"
new_computer_password=0
classes=()
while (($#)); do
    case "$1" in
    --database) database="${2:?}"; shift 2 ;;
    --school) school="${2:?}"; shift 2 ;;
    --admin) admin="${2:?}"; shift 2 ;;
    --passwords) password_file="${2:?}"; shift 2 ;;
    --old-rows) old_rows="${2:?}"; shift 2 ;;
    --retention) retention="${2:?}"; shift 2 ;;
    --host) host_name="${2:?}"; shift 2 ;;
    --new-computer-password) new_computer_password=1; shift ;;
    --*) die "unknown option $1" ;;
    *) classes+=("$1"); shift ;;
    esac
done
admin="${admin:-${database}_admin}"
((${#classes[@]})) || die "name at least one class (for instance groep3)"
plain='^[a-z_][a-z0-9_]{0,29}$'
for name in "$database" "$school" "$admin" "${classes[@]}" ${old_rows:+"$old_rows"}; do
    [[ "$name" =~ $plain ]] || die "'$name' is not a plain name (a-z, 0-9, _; at most 30)"
done
[[ "$retention" =~ ^[1-9][0-9]{0,2}$ ]] || die "--retention wants a number of months"
if [[ -n "$old_rows" && ! " ${classes[*]} " =~ " $old_rows " ]]; then
    die "--old-rows must name one of the classes given"
fi
[[ -z "$password_file" || -r "$password_file" ]] || die "cannot read $password_file"

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
find_sql() {
    local candidate
    for candidate in "$@"; do
        [[ -f "$candidate" ]] && { echo "$candidate"; return; }
    done
}
schema="${ZOMMEL_SCHEMA_SQL:-$(find_sql "$here/server-schema.sql" /usr/share/zommel/server-schema.sql)}"
classes_sql="${ZOMMEL_CLASSES_SQL:-$(find_sql "$here/class-server.sql" \
    "$here/../src/classserver/sql/class-server.sql" /usr/share/zommel/class-server.sql)}"
[[ -n "$schema" && -f "$schema" ]] || die "server-schema.sql not found (set ZOMMEL_SCHEMA_SQL)"
[[ -n "$classes_sql" && -f "$classes_sql" ]] ||
    die "class-server.sql not found (set ZOMMEL_CLASSES_SQL)"

computers="${database}_computers"
teachers="${database}_teachers"
psql=(psql -X -q -v ON_ERROR_STOP=1)

# A password from the file, else asked for (twice) on the terminal.
password_for() {
    local key="$1" what="$2" line value="" again
    if [[ -n "$password_file" ]]; then
        while IFS= read -r line || [[ -n "$line" ]]; do
            [[ "${line%%=*}" == "$key" && "$line" == *=* ]] && value="${line#*=}"
        done <"$password_file"
    fi
    if [[ -z "$value" ]]; then
        [[ "$key" == *.computers ]] && { echo ""; return; }
        [[ -r /dev/tty ]] || die "no password for $what in the file and no terminal to ask"
        read -r -s -p "Wachtwoord voor $what: " value </dev/tty
        echo >&2
        read -r -s -p "Nog een keer: " again </dev/tty
        echo >&2
        [[ "$value" == "$again" ]] || die "the two passwords differ"
        [[ -n "$value" ]] || die "an empty password"
    fi
    [[ "$value" != *$'\n'* && ${#value} -ge 8 ]] || die "the password for $what is too short"
    printf '%s' "$value"
}

sql_text() {
    printf "'%s'" "${1//\'/\'\'}"
}

role_exists() {
    [[ "$("${psql[@]}" -At -d postgres -v "r=$1" <<<"SELECT count(*) FROM pg_roles WHERE rolname = :'r'")" == 1 ]]
}

# Sets a role's password in a session that logs none of its statements.
set_password() {
    local role="$1" password="$2"
    "${psql[@]}" -d postgres <<SQL
SET log_statement = 'none';
SET log_min_error_statement = 'panic';
SET log_min_duration_statement = -1;
ALTER ROLE "$role" PASSWORD $(sql_text "$password");
SQL
}

# The roles, each only when missing. The groups hold the rights; the logins only belong.
"${psql[@]}" -d postgres -v "db=$database" -v "admin=$admin" -v "computers=$computers" \
    -v "teachers=$teachers" <<'SQL'
SELECT NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = :'admin') AS make \gset
\if :make
CREATE ROLE :"admin" LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE BYPASSRLS;
\endif
SELECT NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = :'computers') AS make \gset
\if :make
CREATE ROLE :"computers" NOLOGIN;
\endif
SELECT NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = :'teachers') AS make \gset
\if :make
CREATE ROLE :"teachers" NOLOGIN;
\endif
SELECT NOT EXISTS (SELECT 1 FROM pg_database WHERE datname = :'db') AS make \gset
\if :make
CREATE DATABASE :"db" ENCODING 'UTF8' TEMPLATE template0 OWNER :"admin";
\endif
SQL

if ! "${psql[@]}" -At -d postgres -v "r=$admin" <<<"SELECT rolpassword IS NOT NULL FROM pg_authid WHERE rolname = :'r'" | grep -q t; then
    set_password "$admin" "$(password_for admin "de beheerder ($admin)")"
fi

made_passwords=()
for class in "${classes[@]}"; do
    pc="${database}_${class}_pc"
    teacher="${database}_${class}_leerkracht"
    if ! role_exists "$pc" || ((new_computer_password)); then
        role_exists "$pc" || "${psql[@]}" -d postgres -c \
            "CREATE ROLE \"$pc\" LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE INHERIT IN ROLE \"$computers\" CONNECTION LIMIT 200"
        secret="$(password_for "$class.computers" "")"
        [[ -n "$secret" ]] || secret="$(head -c 18 /dev/urandom | base64 | tr '+/' 'xy')"
        set_password "$pc" "$secret"
        made_passwords+=("$class=$secret")
    fi
    if ! role_exists "$teacher"; then
        "${psql[@]}" -d postgres -c \
            "CREATE ROLE \"$teacher\" LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE INHERIT IN ROLE \"$teachers\""
        set_password "$teacher" "$(password_for "$class" "de leerkracht van $class ($teacher)")"
    fi
done

# The tables and the rights, in one transaction; a server from before classes is changed in
# place and keeps its rows.
{
    echo "SET client_min_messages = warning;"
    cat "$schema"
    echo
    cat "$classes_sql"
    echo
    echo "INSERT INTO school (id, name) VALUES ($(sql_text "$school"), $(sql_text "$school")) ON CONFLICT DO NOTHING;"
    for class in "${classes[@]}"; do
        echo "INSERT INTO class (id, school_id, name) VALUES ($(sql_text "$class"), $(sql_text "$school"), $(sql_text "$class")) ON CONFLICT DO NOTHING;"
        echo "INSERT INTO class_role VALUES ($(sql_text "${database}_${class}_pc"), $(sql_text "$class"), 'computer') ON CONFLICT DO NOTHING;"
        echo "INSERT INTO class_role VALUES ($(sql_text "${database}_${class}_leerkracht"), $(sql_text "$class"), 'teacher') ON CONFLICT DO NOTHING;"
    done
    echo "DELETE FROM retention; INSERT INTO retention (months) VALUES ($retention);"
    echo "SELECT zommel_apply_retention() AS zommel_removed \\gset"
} | "${psql[@]}" -1 -d "$database" -v "admin=$admin" -v "computers=$computers" \
    -v "teachers=$teachers" -v "school=$school" -v "old_class=$old_rows"

"${psql[@]}" -d "$database" -v "db=$database" -v "admin=$admin" -v "computers=$computers" \
    -v "teachers=$teachers" <<'SQL'
REVOKE ALL ON DATABASE :"db" FROM PUBLIC;
GRANT CONNECT ON DATABASE :"db" TO :"computers", :"teachers";
-- Where a school turns statement logging on, the values sent (children's names and results)
-- still stay out of the server's log.
ALTER DATABASE :"db" SET log_parameter_max_length = 0;
ALTER DATABASE :"db" SET log_parameter_max_length_on_error = 0;
SQL

# The one login every computer of an older server shared: its password sits in every pupil's
# ~/.pgpass, so it may do nothing here any more.
if [[ "$database" == zommel ]] && role_exists zommel; then
    "${psql[@]}" -d "$database" <<'SQL'
REVOKE ALL ON ALL TABLES IN SCHEMA public FROM zommel;
REVOKE ALL ON DATABASE zommel FROM zommel;
ALTER ROLE zommel NOLOGIN;
SQL
fi

echo
echo "Klaar: database $database op $host_name; rijen ouder dan $retention maanden zijn weg."
for class in "${classes[@]}"; do
    pc="${database}_${class}_pc"
    secret=
    for made in "${made_passwords[@]}"; do
        [[ "${made%%=*}" == "$class" ]] && secret="${made#*=}"
    done
    cat <<TEXT

=== Klas $class ===
Op elke computer van $class, voor elke gebruiker die ZOMMEL speelt:
  1. ~/.config/zommel/zommel.ini (of /etc/xdg/zommel/zommel.ini voor iedereen):
         [server]
         uri=postgresql://$pc@$host_name/$database
         tls=verify-full
  2. ~/.pgpass (chmod 600), één regel:
TEXT
    if [[ -n "$secret" ]]; then
        echo "         $host_name:5432:$database:$pc:$secret"
    else
        echo "         (ongewijzigd: het wachtwoord van eerder; --new-computer-password maakt een nieuw)"
    fi
    cat <<TEXT
  3. ~/.postgresql/root.crt: het CA-certificaat van de server.
De leerkracht meldt zich in het ouderscherm aan als ${database}_${class}_leerkracht.
TEXT
done
cat <<TEXT

Laat de server alleen de computers van de school toe (pg_hba.conf: hostssl $database ... scram-sha-256).
Elke nacht de bewaartermijn toepassen (crontab van postgres):
  17 3 * * *  psql -X -q -d $database -c 'SELECT zommel_apply_retention()'
TEXT
