// The class server's address: the URI forms a school will write, the ones that must be
// refused, and which of environment, user file and system file wins.
#include "classserver/ServerAddress.h"

#include <gtest/gtest.h>

namespace {

ServerAddress address(std::string host, int port, std::string database, std::string user,
                      TlsMode tls = TlsMode::Prefer, std::string service = {})
{
    return {std::move(host), port, std::move(database), std::move(user), std::move(service), tls};
}

struct UriCase {
    const char* uri;
    ServerAddress expected;
};

TEST(ServerAddress, ReadsTheUriFormsASchoolWrites)
{
    const UriCase cases[] = {
        {"postgresql://zommel@school-server/zommel",
         address("school-server", 0, "zommel", "zommel")},
        {"postgres://juf@10.0.0.5:6543/klas3", address("10.0.0.5", 6543, "klas3", "juf")},
        {"postgresql://school-server", address("school-server", 0, "zommel", "zommel")},
        {"postgresql://[fe80::1]:5433/z", address("fe80::1", 5433, "z", "zommel")},
        {"postgresql://%2Fvar%2Frun%2Fpostgresql/zommel",
         address("/var/run/postgresql", 0, "zommel", "zommel")},
        {"postgresql:///zommel?host=/tmp/s&port=7000&user=a%20b",
         address("/tmp/s", 7000, "zommel", "a b")},
        {"postgresql://s/z?sslmode=verify-full",
         address("s", 0, "z", "zommel", TlsMode::VerifyFull)},
        // A service leaves user and database to the service file.
        {"postgresql://?service=zommel-klas",
         address("", 0, "", "", TlsMode::Prefer, "zommel-klas")},
        // Keys libpq knows but we do not pass on are ignored.
        {"postgresql://s/z?application_name=x&connect_timeout=1", address("s", 0, "z", "zommel")},
    };
    for (const UriCase& c : cases) {
        const ServerAddressResult result = parseServerUri(c.uri);
        ASSERT_TRUE(result.address) << c.uri << ": " << result.error;
        EXPECT_EQ(*result.address, c.expected) << c.uri;
        EXPECT_TRUE(result.error.empty()) << c.uri;
    }
}

TEST(ServerAddress, DropsAPasswordUnread)
{
    const ServerAddressResult result = parseServerUri("postgresql://zommel:geheim@server/zommel");
    ASSERT_TRUE(result.address);
    EXPECT_EQ(*result.address, address("server", 0, "zommel", "zommel"));
}

TEST(ServerAddress, RefusesWhatCannotBeUsedSafely)
{
    const char* const refused[] = {
        "mysql://server/zommel",
        "school-server",
        "postgresql://server:99999/z",
        "postgresql://server:5x/z",
        "postgresql://a,b/z",
        "postgresql://server/z%4",
        "postgresql://server/z%00x",
        "postgresql://server/z?sslmode=disable",
        "postgresql://server/z?sslmode=allow",
        // A service name that would add settings of its own to the connection.
        "postgresql://?service=x%20sslmode%3Ddisable",
        "postgresql://?service=",
    };
    for (const char* uri : refused) {
        const ServerAddressResult result = parseServerUri(uri);
        EXPECT_FALSE(result.address) << uri;
        EXPECT_NE(result.error.find("De serverinstelling klopt niet"), std::string::npos) << uri;
    }
}

TEST(ServerAddress, EnvironmentOverridesUserOverridesSystemAndTlsOnlyRises)
{
    ServerSettingSources sources;
    EXPECT_FALSE(chooseServerAddress(sources).address);
    EXPECT_TRUE(chooseServerAddress(sources).error.empty());

    sources.systemUri = "postgresql://systeem/z";
    EXPECT_EQ(chooseServerAddress(sources).address->host, "systeem");
    sources.userUri = "";
    EXPECT_EQ(chooseServerAddress(sources).address->host, "systeem");
    sources.userUri = "postgresql://gebruiker/z";
    EXPECT_EQ(chooseServerAddress(sources).address->host, "gebruiker");
    sources.environment = "postgresql://omgeving/z?sslmode=verify-ca";
    EXPECT_EQ(chooseServerAddress(sources).address->host, "omgeving");

    // The system's "require" holds whoever names the server, but never lowers verify-ca.
    sources.systemTls = "require";
    EXPECT_EQ(chooseServerAddress(sources).address->tls, TlsMode::VerifyCa);
    sources.environment.reset();
    EXPECT_EQ(chooseServerAddress(sources).address->tls, TlsMode::Require);
    sources.userTls = "verify-full";
    EXPECT_EQ(chooseServerAddress(sources).address->tls, TlsMode::VerifyFull);

    sources.userTls = "uit";
    const ServerAddressResult bad = chooseServerAddress(sources);
    EXPECT_FALSE(bad.address);
    EXPECT_FALSE(bad.error.empty());
}

} // namespace
