#pragma once

#include "classserver/ServerAddress.h"
#include "support/PostgresTest.h"
#include "support/TempFolder.h"

#include <QStringList>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

// A class server as a school sets it up: the setup script run against a PostgreSQL of the
// test's own, the program's role "zommel" with its password in a password file that libpq
// reads (PGPASSFILE). Each test asks for a database of its own.
class ClassServerTest : public PostgresTest {
protected:
    static constexpr const char* kPassword = "klas-wachtwoord";

    static void SetUpTestSuite()
    {
        PostgresTest::SetUpTestSuite();
        prepare([] {
            s_passwords = std::make_unique<TempFolder>();
            const auto file =
                s_passwords->write("pgpass", std::string("*:*:*:zommel:") + kPassword + "\n");
            ::chmod(file.c_str(), 0600);
            ::setenv("PGPASSFILE", file.c_str(), 1);
            setUpDatabase("zommel");
            s_server->sql(std::string("ALTER ROLE zommel PASSWORD '") + kPassword + "'");
        });
    }
    static void TearDownTestSuite()
    {
        PostgresTest::TearDownTestSuite();
        s_passwords.reset();
    }

    // Runs the setup script for `database`; gives what it printed.
    static std::string setUpDatabase(const std::string& database)
    {
        return s_server->runWithServerEnvironment(
            {"env", "ZOMMEL_SCHEMA_SQL=" ZOMMEL_SCHEMA_SQL, "bash",
             ZOMMEL_SOURCE_DIR "/packaging/zommel-server-setup.sh", "--no-password",
             QString::fromStdString(database), "zommel"});
    }

    static ServerAddress address(const std::string& database, TlsMode tls = TlsMode::Prefer)
    {
        return {"127.0.0.1", s_server->port(), database, "zommel", "", tls};
    }

    static std::string uri(const std::string& database)
    {
        return "postgresql://zommel@127.0.0.1:" + std::to_string(s_server->port()) + "/" + database;
    }

    // One number asked of the server as its superuser.
    static long count(const std::string& database, const std::string& sql)
    {
        return std::stol(s_server->sql(sql, database));
    }

    // The ids of the server's exercises, sorted, with commas between.
    static std::string serverIds(const std::string& database)
    {
        std::string ids = s_server->sql(
            "SELECT string_agg(id, ',' ORDER BY id COLLATE \"C\") FROM exercise", database);
        while (!ids.empty() && ids.back() == '\n')
            ids.pop_back();
        return ids;
    }

    static inline std::unique_ptr<TempFolder> s_passwords;
};
