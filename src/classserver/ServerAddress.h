#pragma once

#include <optional>
#include <string>
#include <string_view>

// How the connection to the class server uses TLS; the names are libpq's sslmode values.
// There is no mode without TLS: a server that offers it is always used with it.
enum class TlsMode { Prefer, Require, VerifyCa, VerifyFull };

// Where the class server is. Empty fields are left to libpq (and to a service file).
// There is deliberately no password here: libpq finds it in ~/.pgpass or the service's
// password file, so it is never kept in zommel.ini nor passed around the program.
struct ServerAddress {
    std::string host; // a name, an address or a socket folder (starting with '/')
    int port = 0;     // 0: libpq's default
    std::string database;
    std::string user;
    std::string service; // a section of pg_service.conf
    TlsMode tls = TlsMode::Prefer;

    bool operator==(const ServerAddress&) const = default;
};

struct ServerAddressResult {
    std::optional<ServerAddress> address; // empty when the text is not a usable address
    std::string error;                    // why not, in Dutch, for the adult who set it
};

// Reads a PostgreSQL connection URI:
// postgresql://[user[:password]@][host][:port][/database][?key=value&...]
// Recognised keys: host, port, dbname, user, service, sslmode. A password in the text is
// dropped unread; other keys are ignored. Without a service, database and user default to
// "zommel", the names the setup script creates.
ServerAddressResult parseServerUri(std::string_view uri);

std::optional<TlsMode> tlsModeFromText(std::string_view text);
const char* sslModeName(TlsMode mode);

// The address in force: the environment variable, else the user's setting, else the
// system's. Each is a URI (an empty one means "not set"). A tls setting ("require", ...) in
// either file raises the TLS mode of whichever address is used, never lowers it.
struct ServerSettingSources {
    std::optional<std::string> environment;
    std::optional<std::string> userUri;
    std::optional<std::string> userTls;
    std::optional<std::string> systemUri;
    std::optional<std::string> systemTls;
};
// No address and no error: the program keeps its progress on this computer only.
ServerAddressResult chooseServerAddress(const ServerSettingSources& sources);
