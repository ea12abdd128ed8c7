#pragma once

#include "classserver/ServerAddress.h"
#include "support/PostgresTest.h"
#include "support/TempFolder.h"

#include <QStringList>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>

// A class server as a school sets it up: the setup script run against a PostgreSQL of the
// test's own for two classes, groep3 and groep5, with the passwords of their computers in a
// password file that libpq reads (PGPASSFILE), as on a pupil's account. Each test asks for a
// database of its own.
class ClassServerTest : public PostgresTest {
protected:
    static void SetUpTestSuite()
    {
        PostgresTest::SetUpTestSuite();
        prepare([] {
            s_passwords = std::make_unique<TempFolder>();
            s_pgpass = s_passwords->write("pgpass", "");
            ::chmod(s_pgpass.c_str(), 0600);
            ::setenv("PGPASSFILE", s_pgpass.c_str(), 1);
            s_setupPasswords = s_passwords->write(
                "wachtwoorden", "admin=beheer-wachtwoord\n"
                                "groep3=" +
                                    teacherPassword("groep3") + "\n" +
                                    "groep5=" + teacherPassword("groep5") + "\n" +
                                    "groep3.computers=" + computerPassword("groep3") + "\n" +
                                    "groep5.computers=" + computerPassword("groep5") + "\n");
        });
    }
    static void TearDownTestSuite()
    {
        PostgresTest::TearDownTestSuite();
        s_passwords.reset();
        s_madeDatabases.clear();
    }

    static std::string computerPassword(const std::string& group)
    {
        return "pc-" + group + "-geheim";
    }
    static std::string teacherPassword(const std::string& group)
    {
        return "juf-" + group + "-geheim";
    }
    static std::string computerRole(const std::string& database, const std::string& group)
    {
        return database + "_" + group + "_pc";
    }
    static std::string teacherRole(const std::string& database, const std::string& group)
    {
        return database + "_" + group + "_leerkracht";
    }

    // Runs the setup script for `database` and both classes; gives what it printed. The
    // computers' passwords go into the pupils' password file. schema: the progress tables'
    // script, by default this program's.
    static std::string setUpDatabase(const std::string& database, const QStringList& extra = {},
                                     const std::string& schema = ZOMMEL_SCHEMA_SQL)
    {
        QStringList command{"env",
                            QString::fromStdString("ZOMMEL_SCHEMA_SQL=" + schema),
                            "ZOMMEL_CLASSES_SQL=" ZOMMEL_CLASSES_SQL,
                            "bash",
                            ZOMMEL_SOURCE_DIR "/packaging/zommel-server-setup.sh",
                            "--database",
                            QString::fromStdString(database),
                            "--passwords",
                            QString::fromStdString(s_setupPasswords.string()),
                            "--host",
                            "127.0.0.1"};
        command << extra << "groep3"
                << "groep5";
        const std::string printed = s_server->runWithServerEnvironment(command);
        if (s_madeDatabases.insert(database).second) {
            std::ofstream pgpass(s_pgpass, std::ios::app);
            for (const std::string group : {"groep3", "groep5"})
                pgpass << "*:*:*:" << computerRole(database, group) << ":"
                       << computerPassword(group) << "\n";
        }
        return printed;
    }

    static ServerAddress address(const std::string& database, TlsMode tls = TlsMode::Prefer,
                                 const std::string& group = "groep3")
    {
        return {"127.0.0.1", s_server->port(), database, computerRole(database, group), "", tls};
    }

    // One number asked of the server as its superuser.
    static long count(const std::string& database, const std::string& sql)
    {
        return std::stol(s_server->sql(sql, database));
    }

    // The ids of the server's exercises, sorted, with commas between.
    static std::string serverIds(const std::string& database, const std::string& where = "true")
    {
        std::string ids = s_server->sql(
            "SELECT string_agg(id, ',' ORDER BY id COLLATE \"C\") FROM exercise WHERE " + where,
            database);
        while (!ids.empty() && ids.back() == '\n')
            ids.pop_back();
        return ids;
    }

    static inline std::unique_ptr<TempFolder> s_passwords;
    static inline std::filesystem::path s_pgpass;
    static inline std::filesystem::path s_setupPasswords;
    static inline std::set<std::string> s_madeDatabases;
};
