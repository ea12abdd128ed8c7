// Each fault a school meets is told once, truly, in Dutch, to the adults; the child plays on
// and the exercises wait on the computer.
#include "ClassServerFixture.h"

#include "classserver/ClassServer.h"
#include "classserver/PgConnection.h"
#include "progress/ProgressFixture.h"
#include "support/EventLoop.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// Something that is not PostgreSQL at an address: it answers every connection as a web server
// would and hangs up.
class NotAServer {
public:
    NotAServer()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(m_socket, 8) != 0 ||
            ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("no port for the stand-in");
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] {
            while (!m_stop) {
                pollfd fd{m_socket, POLLIN, 0};
                if (::poll(&fd, 1, 50) <= 0)
                    continue;
                const int client = ::accept(m_socket, nullptr, nullptr);
                if (client < 0)
                    continue;
                const char answer[] = "HTTP/1.1 400 Bad Request\r\n\r\n";
                ::send(client, answer, sizeof answer - 1, MSG_NOSIGNAL);
                ::close(client);
            }
        });
    }
    ~NotAServer()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_socket);
    }
    int port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

struct Case {
    std::string what;
    ServerAddress address;
    std::string messagePart;
    std::function<void()> before = [] {};
    std::function<void()> after = [] {};
};

TEST_F(ClassServerTest, EachFaultIsToldOnceAndTheExercisesWait)
{
    setUpDatabase("meldingen");
    const std::string pc = computerRole("meldingen", "groep3");
    // A database made by hand, without the setup script's tables and rights.
    s_server->sql("CREATE DATABASE leeg");
    s_server->sql("GRANT CONNECT ON DATABASE leeg TO meldingen_computers");
    // A second server that speaks TLS, with a certificate for "localhost".
    PostgresServer tlsServer;
    tlsServer.start(true);
    TempFolder certificates;
    std::filesystem::copy_file(tlsServer.folder() / "data" / "server.crt",
                               certificates.file("root.crt"));
    const auto withCa = [&] {
        ::setenv("PGSSLROOTCERT", certificates.file("root.crt").c_str(), 1);
    };
    const auto withoutCa = [&] {
        ::setenv("PGSSLROOTCERT", certificates.file("ontbreekt.crt").c_str(), 1);
    };
    const auto noCaSetting = [] { ::unsetenv("PGSSLROOTCERT"); };
    NotAServer web;
    auto tls = [&](const std::string& host, TlsMode mode) {
        return ServerAddress{host, tlsServer.port(), "meldingen", pc, "", mode};
    };

    const Case cases[] = {
        {"wrong password", address("meldingen"), "wachtwoord",
         [&] { s_server->sql("ALTER ROLE " + pc + " PASSWORD 'iets-anders'"); },
         [&] {
             s_server->sql("ALTER ROLE " + pc + " PASSWORD '" + computerPassword("groep3") + "'");
         }},
        {"no password for the login",
         {"127.0.0.1", s_server->port(), "meldingen", "meldingen_groep3_leerkracht", "",
          TlsMode::Prefer},
         "wachtwoord"},
        {"unknown host",
         {"zommel-bestaat-niet.invalid", 5432, "meldingen", pc, "", TlsMode::Prefer},
         "kent de naam"},
        {"TLS required, not offered", address("meldingen", TlsMode::Require), "TLS"},
        {"certificate for another host", tls("127.0.0.1", TlsMode::VerifyFull), "servernaam",
         withCa, noCaSetting},
        {"CA missing", tls("localhost", TlsMode::VerifyCa), "CA-certificaat", withoutCa,
         noCaSetting},
        {"too many connections", address("meldingen"), "te veel verbindingen",
         [&] { s_server->sql("ALTER ROLE " + pc + " CONNECTION LIMIT 0"); },
         [&] { s_server->sql("ALTER ROLE " + pc + " CONNECTION LIMIT -1"); }},
        {"not set up",
         {"127.0.0.1", s_server->port(), "leeg", pc, "", TlsMode::Prefer},
         "ingericht"},
        {"set up by a newer program", address("meldingen"), "werk ZOMMEL bij",
         [&] { s_server->sql("UPDATE zommel_server SET version = 99", "meldingen"); },
         [&] { s_server->sql("UPDATE zommel_server SET version = 1", "meldingen"); }},
        {"something else answers",
         {"127.0.0.1", web.port(), "meldingen", pc, "", TlsMode::Prefer},
         "iets anders dan een PostgreSQL-server"},
    };
    for (const Case& c : cases) {
        c.before();
        StoreFixture local;
        std::vector<std::string> notes;
        {
            ClassServer server(
                c.address, *local.store, local.file,
                [&](const std::string& note) { notes.push_back(note); }, isoUtc(at(kMorningMs)),
                20ms);
            SeriesRecord series = seriesOf("Mila", at(kMorningMs));
            for (int n = 1; n <= 3; ++n) {
                EXPECT_TRUE(server.store().recordExercise(
                    series, exerciseOf(n, at(kMorningMs + n * 5000), true)))
                    << c.what;
                runEventsFor(50); // the sender tries again and again meanwhile
            }
            EXPECT_TRUE(waitFor([&] { return !notes.empty(); }, 20000)) << c.what;
            runEventsFor(300);
        }
        c.after();
        ASSERT_EQ(notes.size(), 1u) << c.what;
        EXPECT_NE(notes[0].find(c.messagePart), std::string::npos) << c.what << ": " << notes[0];
        EXPECT_EQ(notes[0].find(computerPassword("groep3")), std::string::npos);
        EXPECT_NE(notes[0].find("op deze computer bewaard"), std::string::npos) << c.what;
        EXPECT_EQ(scalar(local.file, "SELECT count(*) FROM exercise").toInt(), 3) << c.what;
    }
    EXPECT_EQ(count("meldingen", "SELECT count(*) FROM exercise"), 0);
}

// A server that is simply away, or that restarts, is nothing to tell anyone about.
TEST_F(ClassServerTest, AServerAwayOrRestartingIsNoMessage)
{
    setUpDatabase("weg");
    StoreFixture local;
    std::vector<std::string> notes;
    ClassServer server(
        address("weg"), *local.store, local.file,
        [&](const std::string& note) { notes.push_back(note); }, isoUtc(at(kMorningMs)), 50ms);
    SeriesRecord series = seriesOf("Mila", at(kMorningMs));
    ASSERT_TRUE(server.store().recordExercise(series, exerciseOf(1, at(kMorningMs + 5000), true)));
    ASSERT_TRUE(server.sender().waitUntilSent(60s));
    s_server->stop();
    ASSERT_TRUE(server.store().recordExercise(series, exerciseOf(2, at(kMorningMs + 9000), true)));
    runEventsFor(500);
    s_server->start();
    ASSERT_TRUE(server.sender().waitUntilSent(60s));
    runEventsFor(100);
    EXPECT_TRUE(notes.empty()) << notes.front();
    EXPECT_EQ(count("weg", "SELECT count(*) FROM exercise"), 2);
}

} // namespace
