-- The class server's own tables of ZOMMEL: schools, classes, the roles that belong to them, and
-- the rights that keep each class to itself. For psql, after server-schema.sql, in the same
-- transaction, as a superuser; zommel-server-setup runs it. Variables: admin (the role that
-- owns everything), computers and teachers (the groups of the classes' logins), school and
-- old_class (the class that rows of a server without classes belong to; may be empty).
-- Run again, it changes nothing but the functions and the rights, and keeps every row.

CREATE TABLE IF NOT EXISTS zommel_server (version INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS school (
    id TEXT PRIMARY KEY,
    name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS class (
    id TEXT PRIMARY KEY,
    school_id TEXT NOT NULL REFERENCES school (id),
    name TEXT NOT NULL);
-- Which login belongs to which class, as its computers' or as its teacher's.
CREATE TABLE IF NOT EXISTS class_role (
    role_name NAME PRIMARY KEY,
    class_id TEXT NOT NULL REFERENCES class (id) ON DELETE CASCADE,
    kind TEXT NOT NULL CHECK (kind IN ('computer', 'teacher')));
-- Children their teacher erased, and when: rows of theirs from before that time that a
-- computer sends again (it does not know) are dropped, so that an erased child stays gone.
CREATE TABLE IF NOT EXISTS erased_child (
    class_id TEXT NOT NULL REFERENCES class (id) ON DELETE CASCADE,
    child_key TEXT NOT NULL,
    erased_at TEXT NOT NULL,
    PRIMARY KEY (class_id, child_key));
-- The ids of the rows erased with them: a computer that asks after them is told they are
-- held, and does not send them again.
CREATE TABLE IF NOT EXISTS erased_row (
    class_id TEXT NOT NULL REFERENCES class (id) ON DELETE CASCADE,
    table_name TEXT NOT NULL,
    id TEXT NOT NULL,
    PRIMARY KEY (class_id, table_name, id));
-- How long rows are kept: rows older than this many months go (zommel_apply_retention).
CREATE TABLE IF NOT EXISTS retention (months INTEGER NOT NULL CHECK (months > 0));

-- The class of the logged-in role, by kind. session_user: inside the functions below the
-- current user is their owner.
CREATE OR REPLACE FUNCTION zommel_class_of(wanted TEXT) RETURNS TEXT
    LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS
$$ SELECT class_id FROM class_role WHERE role_name = session_user AND kind = wanted $$;

CREATE OR REPLACE FUNCTION zommel_server_version() RETURNS INTEGER
    LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS
$$ SELECT max(version) FROM zommel_server $$;

-- A server from before classes: its rows get the class old_class, the keys take the class in.
SELECT NOT EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = 'public'
    AND table_name = 'child' AND column_name = 'class_id') AS zommel_add_classes \gset
\if :zommel_add_classes
SELECT set_config('zommel.old_class', :'old_class', true);
SELECT set_config('zommel.school', :'school', true);
DO $$
DECLARE
    old TEXT := current_setting('zommel.old_class');
    t TEXT;
    link RECORD;
BEGIN
    IF old = '' AND EXISTS (SELECT 1 FROM child) THEN
        RAISE EXCEPTION 'rows without a class: name the class they belong to (--old-rows)';
    END IF;
    IF old <> '' THEN
        INSERT INTO school (id, name) VALUES (current_setting('zommel.school'),
            current_setting('zommel.school')) ON CONFLICT DO NOTHING;
        INSERT INTO class (id, school_id, name)
            VALUES (old, current_setting('zommel.school'), old) ON CONFLICT DO NOTHING;
    END IF;
    FOR link IN SELECT conrelid::regclass AS tab, conname FROM pg_constraint
            WHERE contype = 'f' AND confrelid = 'child'::regclass LOOP
        EXECUTE format('ALTER TABLE %s DROP CONSTRAINT %I', link.tab, link.conname);
    END LOOP;
    FOREACH t IN ARRAY ARRAY['child', 'series', 'exercise', 'ability_history'] LOOP
        EXECUTE format('ALTER TABLE %I ADD COLUMN class_id TEXT', t);
        EXECUTE format('UPDATE %I SET class_id = %L', t, old);
        EXECUTE format('ALTER TABLE %I ALTER COLUMN class_id SET NOT NULL', t);
        EXECUTE format('ALTER TABLE %I DROP CONSTRAINT %I', t, t || '_pkey');
    END LOOP;
    ALTER TABLE child ADD PRIMARY KEY (class_id, child_key);
    ALTER TABLE child ADD FOREIGN KEY (class_id) REFERENCES class (id) ON DELETE CASCADE;
    FOREACH t IN ARRAY ARRAY['series', 'exercise', 'ability_history'] LOOP
        EXECUTE format('ALTER TABLE %I ADD PRIMARY KEY (class_id, id)', t);
        EXECUTE format('ALTER TABLE %I ADD FOREIGN KEY (class_id, child_key)'
                       ' REFERENCES child (class_id, child_key) ON DELETE CASCADE', t);
    END LOOP;
    -- The ratings stay on the computers; the server never had any in these.
    DROP TABLE IF EXISTS ability;
    DROP TABLE IF EXISTS difficulty;
END $$;
\endif

-- A row's class is the class of the computer that sends it.
ALTER TABLE child ALTER COLUMN class_id SET DEFAULT zommel_class_of('computer');
ALTER TABLE series ALTER COLUMN class_id SET DEFAULT zommel_class_of('computer');
ALTER TABLE exercise ALTER COLUMN class_id SET DEFAULT zommel_class_of('computer');
ALTER TABLE ability_history ALTER COLUMN class_id SET DEFAULT zommel_class_of('computer');

-- A teacher erases a child of her class with all its rows, for good.
CREATE OR REPLACE FUNCTION zommel_erase_child(child_key TEXT) RETURNS BIGINT
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS
$$
DECLARE
    mine TEXT := zommel_class_of('teacher');
    gone BIGINT;
BEGIN
    IF mine IS NULL THEN
        RAISE EXCEPTION 'not a teacher of a class' USING ERRCODE = '42501';
    END IF;
    INSERT INTO erased_row
        SELECT mine, 'series', s.id FROM series s
            WHERE s.class_id = mine AND s.child_key = zommel_erase_child.child_key
        UNION ALL SELECT mine, 'exercise', x.id FROM exercise x
            WHERE x.class_id = mine AND x.child_key = zommel_erase_child.child_key
        UNION ALL SELECT mine, 'ability_history', a.id FROM ability_history a
            WHERE a.class_id = mine AND a.child_key = zommel_erase_child.child_key
        ON CONFLICT DO NOTHING;
    DELETE FROM child c WHERE c.class_id = mine AND c.child_key = zommel_erase_child.child_key;
    GET DIAGNOSTICS gone = ROW_COUNT;
    INSERT INTO erased_child AS e VALUES (mine, zommel_erase_child.child_key,
        to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.MS"Z"'))
        ON CONFLICT ON CONSTRAINT erased_child_pkey DO UPDATE SET erased_at = EXCLUDED.erased_at;
    RETURN gone;
END
$$;

-- Rows of an erased child from before the erasure are dropped on arrival; a later row (the
-- child plays again) brings the child back, under its key.
CREATE OR REPLACE FUNCTION zommel_keep_erased() RETURNS TRIGGER
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS
$$
DECLARE
    erased TEXT := (SELECT e.erased_at FROM erased_child e
                    WHERE e.class_id = NEW.class_id AND e.child_key = NEW.child_key);
    stamp TEXT;
BEGIN
    IF erased IS NULL THEN
        RETURN NEW;
    END IF;
    -- Each on its own: a row has only its own table's fields.
    IF TG_TABLE_NAME = 'exercise' THEN
        stamp := NEW.checked_at;
    ELSIF TG_TABLE_NAME = 'series' THEN
        stamp := NEW.started_at;
    ELSE
        stamp := NEW.at;
    END IF;
    IF stamp < erased THEN
        RETURN NULL;
    END IF;
    DELETE FROM erased_child e WHERE e.class_id = NEW.class_id AND e.child_key = NEW.child_key;
    INSERT INTO child (class_id, child_key, name) VALUES (NEW.class_id, NEW.child_key,
        NEW.child_key) ON CONFLICT DO NOTHING;
    RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS keep_erased ON series;
DROP TRIGGER IF EXISTS keep_erased ON exercise;
DROP TRIGGER IF EXISTS keep_erased ON ability_history;
CREATE TRIGGER keep_erased BEFORE INSERT ON series FOR EACH ROW
    EXECUTE FUNCTION zommel_keep_erased();
CREATE TRIGGER keep_erased BEFORE INSERT ON exercise FOR EACH ROW
    EXECUTE FUNCTION zommel_keep_erased();
CREATE TRIGGER keep_erased BEFORE INSERT ON ability_history FOR EACH ROW
    EXECUTE FUNCTION zommel_keep_erased();

-- A computer adds its class's child, or its new spelling.
CREATE OR REPLACE FUNCTION zommel_put_child(child_key TEXT, name TEXT) RETURNS VOID
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS
$$
DECLARE
    mine TEXT := zommel_class_of('computer');
BEGIN
    IF mine IS NULL THEN
        RAISE EXCEPTION 'not a computer of a class' USING ERRCODE = '42501';
    END IF;
    -- An erased child comes back only with a row played after the erasure.
    IF EXISTS (SELECT 1 FROM erased_child e WHERE e.class_id = mine
               AND e.child_key = zommel_put_child.child_key) THEN
        RETURN;
    END IF;
    INSERT INTO child AS c (class_id, child_key, name)
        VALUES (mine, zommel_put_child.child_key, zommel_put_child.name)
        ON CONFLICT ON CONSTRAINT child_pkey DO UPDATE SET name = EXCLUDED.name;
END
$$;

-- Which of the given ids (of rows a computer noted as sent) its class's table holds. For the
-- child, an id is the key, a line break and the name; the key alone counts.
CREATE OR REPLACE FUNCTION zommel_held(which TEXT, ids TEXT[]) RETURNS SETOF TEXT
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS
$$
DECLARE
    mine TEXT := zommel_class_of('computer');
BEGIN
    IF mine IS NULL THEN
        RAISE EXCEPTION 'not a computer of a class' USING ERRCODE = '42501';
    END IF;
    -- An erased child and its rows from before count as held: they are not to come back.
    IF which = 'child' THEN
        RETURN QUERY SELECT i FROM unnest(ids) i WHERE EXISTS (SELECT 1 FROM child c
            WHERE c.class_id = mine AND c.child_key = split_part(i, E'\n', 1))
            OR EXISTS (SELECT 1 FROM erased_child e
            WHERE e.class_id = mine AND e.child_key = split_part(i, E'\n', 1));
        RETURN;
    END IF;
    RETURN QUERY SELECT i FROM unnest(ids) i WHERE EXISTS (SELECT 1 FROM erased_row r
        WHERE r.class_id = mine AND r.table_name = which AND r.id = i);
    IF which = 'series' THEN
        RETURN QUERY SELECT s.id FROM series s WHERE s.class_id = mine AND s.id = ANY (ids);
    ELSIF which = 'exercise' THEN
        RETURN QUERY SELECT e.id FROM exercise e WHERE e.class_id = mine AND e.id = ANY (ids);
    ELSIF which = 'ability_history' THEN
        RETURN QUERY SELECT a.id FROM ability_history a
            WHERE a.class_id = mine AND a.id = ANY (ids);
    END IF;
END
$$;

-- What play reads of the class: its answers in "vanzelf", summed per kind and the ability
-- (to a hundredth) the child had, from which each kind's difficulty follows.
CREATE OR REPLACE FUNCTION zommel_class_answers()
    RETURNS TABLE (unit TEXT, ability DOUBLE PRECISION, rights BIGINT, answers BIGINT)
    LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS
$$
    SELECT e.unit, round(e.ability_before::numeric, 2)::double precision,
           sum(e.is_right), count(*)
    FROM exercise e
    WHERE e.class_id = zommel_class_of('computer') AND e.ability_before IS NOT NULL
    GROUP BY 1, 2
$$;

-- And each of the class's children's last ability.
CREATE OR REPLACE FUNCTION zommel_class_ratings()
    RETURNS TABLE (child_key TEXT, value DOUBLE PRECISION)
    LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS
$$
    SELECT DISTINCT ON (a.child_key) a.child_key, a.value
    FROM ability_history a
    WHERE a.class_id = zommel_class_of('computer')
    ORDER BY a.child_key, a.at DESC
$$;

-- Removes what is older than the retention: series, exercises and ability points, then
-- children with nothing left. Gives the number of rows removed. For the administrator.
CREATE OR REPLACE FUNCTION zommel_apply_retention() RETURNS BIGINT
    LANGUAGE plpgsql SET search_path = public, pg_temp AS
$$
DECLARE
    months INTEGER := (SELECT min(r.months) FROM retention r);
    before TEXT;
    gone BIGINT := 0;
    n BIGINT;
BEGIN
    IF months IS NULL THEN
        RETURN 0;
    END IF;
    -- Times are ISO 8601 UTC text, which sorts as time.
    before := to_char((now() AT TIME ZONE 'UTC') - make_interval(months => months),
                      'YYYY-MM-DD"T"HH24:MI:SS');
    DELETE FROM exercise WHERE checked_at < before;
    GET DIAGNOSTICS n = ROW_COUNT; gone := gone + n;
    DELETE FROM series s WHERE s.started_at < before
        AND NOT EXISTS (SELECT 1 FROM exercise e WHERE e.class_id = s.class_id
                        AND e.series_id = s.id);
    GET DIAGNOSTICS n = ROW_COUNT; gone := gone + n;
    DELETE FROM ability_history WHERE at < before;
    GET DIAGNOSTICS n = ROW_COUNT; gone := gone + n;
    DELETE FROM erased_child WHERE erased_at < before;
    DELETE FROM erased_row r WHERE NOT EXISTS (SELECT 1 FROM erased_child e
        WHERE e.class_id = r.class_id);
    DELETE FROM child c WHERE NOT EXISTS (SELECT 1 FROM series s
            WHERE s.class_id = c.class_id AND s.child_key = c.child_key)
        AND NOT EXISTS (SELECT 1 FROM exercise e
            WHERE e.class_id = c.class_id AND e.child_key = c.child_key);
    GET DIAGNOSTICS n = ROW_COUNT; gone := gone + n;
    RETURN gone;
END
$$;

-- Everything belongs to the administrator's role, which alone sees every class.
ALTER TABLE zommel_server OWNER TO :"admin";
ALTER TABLE school OWNER TO :"admin";
ALTER TABLE class OWNER TO :"admin";
ALTER TABLE class_role OWNER TO :"admin";
ALTER TABLE retention OWNER TO :"admin";
ALTER TABLE schema_version OWNER TO :"admin";
ALTER TABLE child OWNER TO :"admin";
ALTER TABLE series OWNER TO :"admin";
ALTER TABLE exercise OWNER TO :"admin";
ALTER TABLE ability_history OWNER TO :"admin";
ALTER FUNCTION zommel_class_of(TEXT) OWNER TO :"admin";
ALTER FUNCTION zommel_server_version() OWNER TO :"admin";
ALTER FUNCTION zommel_put_child(TEXT, TEXT) OWNER TO :"admin";
ALTER FUNCTION zommel_held(TEXT, TEXT[]) OWNER TO :"admin";
ALTER FUNCTION zommel_class_answers() OWNER TO :"admin";
ALTER FUNCTION zommel_class_ratings() OWNER TO :"admin";
ALTER FUNCTION zommel_apply_retention() OWNER TO :"admin";
ALTER FUNCTION zommel_erase_child(TEXT) OWNER TO :"admin";
ALTER FUNCTION zommel_keep_erased() OWNER TO :"admin";
ALTER TABLE erased_child OWNER TO :"admin";
ALTER TABLE erased_row OWNER TO :"admin";

-- Nobody gets anything by default; the two groups get exactly what they need.
REVOKE ALL ON ALL TABLES IN SCHEMA public FROM PUBLIC;
REVOKE ALL ON ALL FUNCTIONS IN SCHEMA public FROM PUBLIC;
REVOKE CREATE ON SCHEMA public FROM PUBLIC;
REVOKE ALL ON ALL TABLES IN SCHEMA public FROM :"computers", :"teachers";
REVOKE ALL ON ALL FUNCTIONS IN SCHEMA public FROM :"computers", :"teachers";
GRANT USAGE ON SCHEMA public TO :"computers", :"teachers";
GRANT EXECUTE ON FUNCTION zommel_server_version(), zommel_class_of(TEXT)
    TO :"computers", :"teachers";
-- Computers: add rows of their own class, read only the answers above.
GRANT INSERT ON series, exercise, ability_history TO :"computers";
GRANT EXECUTE ON FUNCTION zommel_put_child(TEXT, TEXT), zommel_held(TEXT, TEXT[]),
    zommel_class_answers(), zommel_class_ratings() TO :"computers";
-- Teachers: read their class's rows, and erase a child through the function (which keeps
-- it erased), nothing else.
GRANT SELECT ON child, series, exercise, ability_history TO :"teachers";
GRANT EXECUTE ON FUNCTION zommel_erase_child(TEXT) TO :"teachers";

-- Row-level security keeps each class to itself for everyone but the administrator.
ALTER TABLE child ENABLE ROW LEVEL SECURITY;
ALTER TABLE series ENABLE ROW LEVEL SECURITY;
ALTER TABLE exercise ENABLE ROW LEVEL SECURITY;
ALTER TABLE ability_history ENABLE ROW LEVEL SECURITY;
DROP POLICY IF EXISTS computer_adds ON child;
DROP POLICY IF EXISTS teacher_reads ON child;
DROP POLICY IF EXISTS teacher_erases ON child;
CREATE POLICY computer_adds ON child FOR INSERT TO :"computers"
    WITH CHECK (class_id = zommel_class_of('computer'));
CREATE POLICY teacher_reads ON child FOR SELECT TO :"teachers"
    USING (class_id = zommel_class_of('teacher'));
CREATE POLICY teacher_erases ON child FOR DELETE TO :"teachers"
    USING (class_id = zommel_class_of('teacher'));
DROP POLICY IF EXISTS computer_adds ON series;
DROP POLICY IF EXISTS teacher_reads ON series;
DROP POLICY IF EXISTS teacher_erases ON series;
CREATE POLICY computer_adds ON series FOR INSERT TO :"computers"
    WITH CHECK (class_id = zommel_class_of('computer'));
CREATE POLICY teacher_reads ON series FOR SELECT TO :"teachers"
    USING (class_id = zommel_class_of('teacher'));
CREATE POLICY teacher_erases ON series FOR DELETE TO :"teachers"
    USING (class_id = zommel_class_of('teacher'));
DROP POLICY IF EXISTS computer_adds ON exercise;
DROP POLICY IF EXISTS teacher_reads ON exercise;
DROP POLICY IF EXISTS teacher_erases ON exercise;
CREATE POLICY computer_adds ON exercise FOR INSERT TO :"computers"
    WITH CHECK (class_id = zommel_class_of('computer'));
CREATE POLICY teacher_reads ON exercise FOR SELECT TO :"teachers"
    USING (class_id = zommel_class_of('teacher'));
CREATE POLICY teacher_erases ON exercise FOR DELETE TO :"teachers"
    USING (class_id = zommel_class_of('teacher'));
DROP POLICY IF EXISTS computer_adds ON ability_history;
DROP POLICY IF EXISTS teacher_reads ON ability_history;
DROP POLICY IF EXISTS teacher_erases ON ability_history;
CREATE POLICY computer_adds ON ability_history FOR INSERT TO :"computers"
    WITH CHECK (class_id = zommel_class_of('computer'));
CREATE POLICY teacher_reads ON ability_history FOR SELECT TO :"teachers"
    USING (class_id = zommel_class_of('teacher'));
CREATE POLICY teacher_erases ON ability_history FOR DELETE TO :"teachers"
    USING (class_id = zommel_class_of('teacher'));

DELETE FROM zommel_server;
INSERT INTO zommel_server (version) VALUES (1);
