#!/usr/bin/env bash
# Sets up a PostgreSQL server for a class of ZOMMEL computers: a database with the program's
# tables and a login role that may only add and read the program's rows (no change, no delete,
# no other table). Run it as a PostgreSQL superuser on the server, for instance
#
#     sudo -u postgres zommel-server-setup
#
# The usual libpq variables (PGHOST, PGPORT, PGUSER) choose another server or superuser.
# Running it again after an update of ZOMMEL brings the tables up to date; the rows stay.
#
#   zommel-server-setup [--no-password] [DATABASE [ROLE]]     (default: zommel zommel)
#
# The role's password is asked for and sent to the server already encrypted (psql's
# \password); it is never written to a file or a log here. --no-password leaves it unset.
set -euo pipefail

ask_password=1
if [[ "${1:-}" == "--no-password" ]]; then
    ask_password=0
    shift
fi
database="${1:-zommel}"
role="${2:-zommel}"
for name in "$database" "$role"; do
    if [[ ! "$name" =~ ^[a-z_][a-z0-9_]{0,62}$ ]]; then
        echo "zommel-server-setup: '$name' is not a plain name (a-z, 0-9, _)" >&2
        exit 2
    fi
done

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
schema="${ZOMMEL_SCHEMA_SQL:-}"
if [[ -z "$schema" ]]; then
    for candidate in "$here/server-schema.sql" /usr/share/zommel/server-schema.sql; do
        [[ -f "$candidate" ]] && schema="$candidate" && break
    done
fi
if [[ -z "$schema" || ! -f "$schema" ]]; then
    echo "zommel-server-setup: server-schema.sql not found (set ZOMMEL_SCHEMA_SQL)" >&2
    exit 2
fi

psql=(psql -X -q -v ON_ERROR_STOP=1 -v "db=$database" -v "role=$role")

# The role and the database, each only when missing.
"${psql[@]}" -d postgres <<'SQL'
SELECT NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = :'role') AS make_role \gset
\if :make_role
CREATE ROLE :"role" LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOINHERIT;
\endif
SELECT NOT EXISTS (SELECT 1 FROM pg_database WHERE datname = :'db') AS make_db \gset
\if :make_db
CREATE DATABASE :"db" ENCODING 'UTF8' TEMPLATE template0;
\endif
SQL

# The tables, in one transaction; then exactly the rights the program needs.
"${psql[@]}" -1 -d "$database" -f "$schema"
"${psql[@]}" -d "$database" <<'SQL'
REVOKE ALL ON DATABASE :"db" FROM PUBLIC;
GRANT CONNECT ON DATABASE :"db" TO :"role";
REVOKE CREATE ON SCHEMA public FROM PUBLIC;
GRANT USAGE ON SCHEMA public TO :"role";
REVOKE ALL ON ALL TABLES IN SCHEMA public FROM :"role";
GRANT SELECT, INSERT ON ALL TABLES IN SCHEMA public TO :"role";
SQL

if ((ask_password)); then
    echo "Het wachtwoord voor de rol $role (twee keer):"
    "${psql[@]}" -d postgres -c "\\password $role"
fi

cat <<TEXT

Klaar. Op elke computer van de klas, voor elke gebruiker die ZOMMEL speelt:
  1. ~/.config/zommel/zommel.ini (of /etc/xdg/zommel/zommel.ini voor iedereen):
         [server]
         uri=postgresql://$role@$(hostname -f 2>/dev/null || hostname)/$database
         tls=require
  2. ~/.pgpass (chmod 600), één regel:
         $(hostname -f 2>/dev/null || hostname):5432:$database:$role:HET-WACHTWOORD
Laat de server alleen de computers van de school toe (pg_hba.conf, hostssl ... scram-sha-256).
TEXT
