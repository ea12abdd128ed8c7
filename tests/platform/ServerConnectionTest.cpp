// Connections to a real PostgreSQL server of the test's own: the faults a school meets are
// told apart, the password comes only from the password file, and TLS is used when offered.
#include "platform/system/ServerConnection.h"

#include "support/PostgresTest.h"
#include "support/TempFolder.h"

#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sys/stat.h>

namespace {

// Gives the tests a role and a database, both called zommel, on the server that the whole suite
// shares. The file with the password lies in a folder that each test has for itself.
class ServerConnectionTest : public PostgresTest {
protected:
    static void SetUpTestSuite()
    {
        PostgresTest::SetUpTestSuite();
        prepare([] {
            s_server->sql("CREATE ROLE zommel LOGIN PASSWORD 'juist'");
            s_server->sql("CREATE DATABASE zommel");
        });
    }

    // libpq reads only a password file that nobody else may read.
    void usePassword(const std::string& password)
    {
        // The fields are host, port, database, role and password. The three stars let one line
        // serve TCP, the socket and the database "elders" alike, but the role is spelled out, so
        // "onbekend" finds no password here.
        const auto file = m_folder.write("pgpass", "*:*:*:zommel:" + password + "\n");
        ::chmod(file.c_str(), 0600);
        ::setenv("PGPASSFILE", file.c_str(), 1);
    }

    ServerAddress tcp(TlsMode tls = TlsMode::Prefer) const
    {
        return {"127.0.0.1", s_server->port(), "zommel", "zommel", "", tls};
    }

    TempFolder m_folder;
};

TEST_F(ServerConnectionTest, TellsTheFaultsASchoolMeetsApart)
{
    struct Case {
        const char* what;
        std::string password;
        ServerAddress address;
        ServerFault expected;
    };
    const Case cases[] = {
        {"right", "juist", tcp(), ServerFault::None},
        {"over the socket",
         "juist",
         {s_server->socketFolder(), s_server->port(), "zommel", "zommel", "", TlsMode::Prefer},
         ServerFault::None},
        {"wrong password", "fout", tcp(), ServerFault::WrongLogin},
        {"unknown role",
         "juist",
         {"127.0.0.1", s_server->port(), "zommel", "onbekend", "", TlsMode::Prefer},
         ServerFault::WrongLogin},
        {"unknown host",
         "juist",
         {"zommel-bestaat-niet.invalid", 5432, "zommel", "zommel", "", TlsMode::Prefer},
         ServerFault::UnknownHost},
        {"TLS required, not offered", "juist", tcp(TlsMode::Require), ServerFault::TlsRefused},
        {"no database",
         "juist",
         {"127.0.0.1", s_server->port(), "elders", "zommel", "", TlsMode::Prefer},
         ServerFault::NotSetUp},
    };
    // Counted up before use, so the connections are named case1 to case7 and no two cases share a
    // name.
    int name = 0;
    for (const Case& c : cases) {
        // Written before the connection opens, because libpq looks the password up while
        // connecting; the file of the case before is replaced.
        usePassword(c.password);
        ServerConnection connection(c.address, QString("case%1").arg(++name));
        EXPECT_EQ(connection.open(), c.expected)
            << c.what << ": " << connection.lastError().toStdString();
        // Only a fault that needs telling must have a text, so None is not asked for one.
        if (needsTelling(c.expected)) {
            EXPECT_FALSE(serverFaultMessage(c.expected, "s").empty()) << c.what;
        }
    }
}

TEST_F(ServerConnectionTest, AStoppedServerIsUnreachableAndComesBack)
{
    usePassword("juist");
    ServerConnection connection(tcp(), "restart");
    ASSERT_EQ(connection.open(), ServerFault::None);
    // Stopped only after a successful open, so that the failure strikes a connection that was
    // already in use.
    s_server->stop();
    QSqlQuery query(connection.database());
    EXPECT_FALSE(query.exec("SELECT 1"));
    // Here a query failed and not open(), so the fault has to be worked out from the text of the
    // query's own error.
    EXPECT_EQ(connection.faultOf(query.lastError().text()), ServerFault::Unreachable)
        << query.lastError().text().toStdString();
    connection.close();
    EXPECT_EQ(connection.open(), ServerFault::Unreachable) << connection.lastError().toStdString();
    // Besides proving that the same object can connect again, this leaves the shared server
    // running for the tests that follow.
    s_server->start();
    connection.close();
    EXPECT_EQ(connection.open(), ServerFault::None) << connection.lastError().toStdString();
}

TEST_F(ServerConnectionTest, UsesTlsWhenTheServerOffersIt)
{
    usePassword("juist");
    s_server->stop();
    s_server->start(true);
    for (const TlsMode mode : {TlsMode::Prefer, TlsMode::Require}) {
        ServerConnection connection(tcp(mode), QString("tls-%1").arg(static_cast<int>(mode)));
        ASSERT_EQ(connection.open(), ServerFault::None) << connection.lastError().toStdString();
        QSqlQuery query(connection.database());
        // With Prefer a connection without TLS would open just as well, so a successful open
        // proves nothing. The server is asked whether this very session is encrypted.
        ASSERT_TRUE(query.exec("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()"));
        ASSERT_TRUE(query.next());
        EXPECT_TRUE(query.value(0).toBool());
    }
    // The certificate is self-signed: a computer that must check it refuses it.
    ServerConnection checking(tcp(TlsMode::VerifyFull), "tls-verify");
    EXPECT_EQ(checking.open(), ServerFault::TlsRefused) << checking.lastError().toStdString();
    // Back to a server without TLS: the case "TLS required, not offered" expects a refusal from
    // the shared server.
    s_server->stop();
    s_server->start();
}

} // namespace
