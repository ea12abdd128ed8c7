#include "classserver/PgConnection.h"

#include <libpq-fe.h>

#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;

int millisLeft(PgDeadline deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 60000));
}

bool waitOnSocket(int socket, short events, PgDeadline deadline)
{
    for (;;) {
        pollfd fd{socket, events, 0};
        const int ready = ::poll(&fd, 1, millisLeft(deadline));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// The SQLSTATE a failed connection was given by the server, from libpq's verbose message
// ("FATAL:  28P01: ..."); empty when the server never answered.
std::string connectSqlState(const char* message)
{
    const std::string text = message == nullptr ? "" : message;
    for (std::size_t at = text.find(":  "); at != std::string::npos;
         at = text.find(":  ", at + 1)) {
        const std::size_t code = at + 3;
        if (code + 6 <= text.size() && text.compare(code + 5, 2, ": ") == 0) {
            const std::string state = text.substr(code, 5);
            bool plain = true;
            for (const char c : state)
                plain = plain && ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'));
            if (plain)
                return state;
        }
    }
    return {};
}

std::string connInfoValue(PGconn* conn, const char* keyword)
{
    std::string value;
    if (PQconninfoOption* options = PQconninfo(conn)) {
        for (PQconninfoOption* o = options; o->keyword != nullptr; ++o)
            if (std::strcmp(o->keyword, keyword) == 0 && o->val != nullptr)
                value = o->val;
        PQconninfoFree(options);
    }
    return value;
}

enum class Offer { NoAnswer, Tls, NoTls, Garbage };

// Asks the server at host:port whether it speaks TLS, as libpq's first message does, without
// any login: 'S' or 'N' from PostgreSQL, anything else from something else.
Offer probeTls(const std::string& host, const std::string& port, PgDeadline deadline)
{
    int fd = -1;
    if (host.empty() || host.front() == '/') {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path =
            (host.empty() ? std::string("/var/run/postgresql") : host) + "/.s.PGSQL." + port;
        if (path.size() >= sizeof address.sun_path)
            return Offer::NoAnswer;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return Offer::NoAnswer;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 &&
            errno != EINPROGRESS) {
            ::close(fd);
            return Offer::NoAnswer;
        }
    } else {
        addrinfo hints{};
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || found == nullptr)
            return Offer::NoAnswer;
        // Each address in turn, as libpq does: "localhost" is often ::1 first while the server
        // listens on 127.0.0.1 only.
        for (addrinfo* a = found; a != nullptr && fd < 0; a = a->ai_next) {
            fd = ::socket(a->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (fd < 0)
                continue;
            int error = 0;
            socklen_t size = sizeof error;
            const bool connected =
                (::connect(fd, a->ai_addr, a->ai_addrlen) == 0 || errno == EINPROGRESS) &&
                waitOnSocket(fd, POLLOUT, deadline) &&
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
            if (!connected) {
                ::close(fd);
                fd = -1;
            }
        }
        ::freeaddrinfo(found);
        if (fd < 0)
            return Offer::NoAnswer;
    }
    Offer offer = Offer::NoAnswer;
    int error = 0;
    socklen_t size = sizeof error;
    // Length 8, then the code PostgreSQL gives the question for TLS.
    const unsigned char request[8] = {0, 0, 0, 8, 0x04, 0xd2, 0x16, 0x2f};
    if (waitOnSocket(fd, POLLOUT, deadline) &&
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0 &&
        ::send(fd, request, sizeof request, MSG_NOSIGNAL) == sizeof request &&
        waitOnSocket(fd, POLLIN, deadline)) {
        char answer = 0;
        const ssize_t got = ::recv(fd, &answer, 1, 0);
        if (got == 1)
            offer = answer == 'S' ? Offer::Tls : answer == 'N' ? Offer::NoTls : Offer::Garbage;
        else if (got == 0)
            offer = Offer::Garbage; // closed without a word: no PostgreSQL does that
    }
    ::close(fd);
    return offer;
}

bool hostIsUnknown(const std::string& host)
{
    if (host.empty() || host.front() == '/')
        return false;
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int result = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (found != nullptr)
        ::freeaddrinfo(found);
    // EAI_AGAIN too: where no name server answers (a computer off the school's network) the
    // name cannot be found either, and the adult should look at the same place.
    return result == EAI_NONAME || result == EAI_NODATA || result == EAI_FAIL ||
           result == EAI_AGAIN;
}
} // namespace

void PgResult::Clear::operator()(pg_result* result) const
{
    PQclear(result);
}

PgResult::PgResult(pg_result* result) : m_result(result) {}

int PgResult::rows() const
{
    return m_result ? PQntuples(m_result.get()) : 0;
}

bool PgResult::isNull(int row, int column) const
{
    return !m_result || PQgetisnull(m_result.get(), row, column) != 0;
}

const char* PgResult::value(int row, int column) const
{
    return PQgetvalue(m_result.get(), row, column);
}

int PgResult::length(int row, int column) const
{
    return PQgetlength(m_result.get(), row, column);
}

std::string PgResult::errorState() const
{
    if (!m_result)
        return "08006";
    const ExecStatusType status = PQresultStatus(m_result.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return {};
    const char* state = PQresultErrorField(m_result.get(), PG_DIAG_SQLSTATE);
    return state != nullptr && *state != '\0' ? std::string(state) : std::string("XX000");
}

std::string PgResult::text(int row, int column) const
{
    if (isNull(row, column))
        return {};
    return {PQgetvalue(m_result.get(), row, column),
            static_cast<std::size_t>(PQgetlength(m_result.get(), row, column))};
}

PgConnection::PgConnection(ServerAddress address, std::string password)
    : m_address(std::move(address)), m_password(std::move(password))
{
}

PgConnection::~PgConnection()
{
    close();
}

bool PgConnection::isOpen() const
{
    return m_conn != nullptr;
}

void PgConnection::close()
{
    if (m_conn != nullptr)
        PQfinish(m_conn);
    m_conn = nullptr;
    m_prepared.clear();
}

pg_conn* PgConnection::start(const ServerAddress& address, const char* sslModeOverride)
{
    // Our own words; the address's fields are values, never parsed as options.
    const std::string port = address.port != 0 ? std::to_string(address.port) : std::string();
    std::vector<const char*> keys;
    std::vector<const char*> values;
    std::deque<std::string> kept; // the values' text lives until libpq has copied it
    auto add = [&](const char* key, std::string value) {
        if (!value.empty()) {
            keys.push_back(key);
            values.push_back(kept.emplace_back(std::move(value)).c_str());
        }
    };
    const std::string sslmode = sslModeOverride ? sslModeOverride : sslModeName(address.tls);
    add("service", address.service);
    add("host", address.host);
    add("port", port);
    add("dbname", address.database);
    add("user", address.user);
    add("password", m_password);
    add("sslmode", sslmode);
    add("application_name", "zommel");
    // A network that drops without a word is noticed within seconds.
    add("keepalives_idle", "20");
    add("keepalives_interval", "5");
    add("keepalives_count", "3");
    add("tcp_user_timeout", "15000");
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PGconn* conn = PQconnectStartParams(keys.data(), values.data(), 0);
    if (conn != nullptr)
        PQsetErrorVerbosity(conn, PQERRORS_VERBOSE);
    return conn;
}

namespace {
// Drives a started connection until it is made, fails, or the deadline passes.
bool finishConnect(PGconn* conn, PgDeadline deadline)
{
    if (conn == nullptr || PQstatus(conn) == CONNECTION_BAD)
        return false;
    PostgresPollingStatusType state = PGRES_POLLING_WRITING;
    for (;;) {
        if (state == PGRES_POLLING_OK)
            return true;
        if (state == PGRES_POLLING_FAILED)
            return false;
        const int socket = PQsocket(conn);
        if (socket < 0 ||
            !waitOnSocket(socket, state == PGRES_POLLING_READING ? POLLIN : POLLOUT, deadline))
            return false;
        state = PQconnectPoll(conn);
    }
}
} // namespace

ServerFault PgConnection::open(PgDeadline deadline)
{
    if (m_conn != nullptr && PQstatus(m_conn) == CONNECTION_OK)
        return ServerFault::None;
    close();
    PGconn* conn = start(m_address, nullptr);
    if (finishConnect(conn, deadline)) {
        m_conn = conn;
        return ServerFault::None;
    }
    const ServerFault fault = conn == nullptr ? ServerFault::Other : diagnose(conn, deadline);
    if (conn != nullptr)
        PQfinish(conn);
    return fault;
}

ServerFault PgConnection::faultOfSqlState(const std::string& state)
{
    if (state.empty())
        return ServerFault::Unreachable;
    const std::string group = state.substr(0, 2);
    if (group == "08" || state == "57P01" || state == "57P02" || state == "57P03" ||
        state == "57014" || group == "40")
        return ServerFault::Unreachable;
    if (group == "28")
        return ServerFault::WrongLogin;
    if (state == "53300")
        return ServerFault::TooManyConnections;
    if (state == "3D000" || state == "42P01" || state == "42883" || state == "42703" ||
        state == "3F000" || state == "42501")
        return ServerFault::NotSetUp;
    return ServerFault::Other;
}

// Why a connection failed, from what the server said (its SQLSTATE) or, when it said nothing,
// from asking it ourselves; never from the words of a message.
ServerFault PgConnection::diagnose(pg_conn* failed, PgDeadline deadline)
{
    const std::string state = connectSqlState(PQerrorMessage(failed));
    if (!state.empty()) {
        // Without CONNECT on the database the role is not one of this server's.
        if (state == "42501")
            return ServerFault::WrongLogin;
        return faultOfSqlState(state);
    }
    if (PQconnectionNeedsPassword(failed))
        return ServerFault::WrongLogin;
    const std::string host = connInfoValue(failed, "host");
    std::string port = connInfoValue(failed, "port");
    if (port.empty())
        port = "5432";
    if (hostIsUnknown(host))
        return ServerFault::UnknownHost;
    // The probe gets a moment even when the connection used up the time.
    const PgDeadline probeBy = std::max(deadline, Clock::now() + std::chrono::seconds(2));
    switch (probeTls(host, port, probeBy)) {
    case Offer::NoAnswer:
        return ServerFault::Unreachable;
    case Offer::Garbage:
        return ServerFault::NotPostgres;
    case Offer::NoTls:
        return m_address.tls == TlsMode::Prefer ? ServerFault::Unreachable
                                                : ServerFault::TlsRefused;
    case Offer::Tls:
        break;
    }
    if (m_address.tls != TlsMode::VerifyCa && m_address.tls != TlsMode::VerifyFull)
        return ServerFault::Unreachable;
    std::string rootCert = connInfoValue(failed, "sslrootcert");
    if (rootCert.empty()) {
        const char* home = std::getenv("HOME");
        rootCert = std::string(home ? home : "") + "/.postgresql/root.crt";
    }
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(rootCert, ignored))
        return ServerFault::CaMissing;
    if (m_address.tls == TlsMode::VerifyFull) {
        // Trusted but for another name: the same CA check passes without the name's.
        PGconn* again = start(m_address, "verify-ca");
        const bool made = finishConnect(again, probeBy);
        const bool answered = made || !connectSqlState(PQerrorMessage(again)).empty();
        PQfinish(again);
        if (answered)
            return ServerFault::CertificateNotForHost;
    }
    return ServerFault::CaMissing;
}

PgResult PgConnection::fail(ServerFault fault, std::string state)
{
    m_fault = fault;
    m_sqlState = std::move(state);
    if (m_conn != nullptr &&
        (PQstatus(m_conn) != CONNECTION_OK || m_fault == ServerFault::Unreachable))
        close();
    return {};
}

bool PgConnection::waitFor(int events, PgDeadline deadline)
{
    return waitOnSocket(PQsocket(m_conn), static_cast<short>(events), deadline);
}

// Reads every result of the statement sent; the last one counts.
PgResult PgConnection::finishOne(PgDeadline deadline)
{
    while (PQflush(m_conn) == 1) {
        if (!waitFor(POLLOUT | POLLIN, deadline) || PQconsumeInput(m_conn) == 0)
            return fail(ServerFault::Unreachable);
    }
    {
        while (PQisBusy(m_conn) != 0) {
            if (!waitFor(POLLIN, deadline)) {
                // Too long: the server is asked to stop, and the connection is given up.
                if (PGcancel* cancel = PQgetCancel(m_conn)) {
                    char error[128];
                    PQcancel(cancel, error, sizeof error);
                    PQfreeCancel(cancel);
                }
                return fail(ServerFault::Unreachable, "57014");
            }
            if (PQconsumeInput(m_conn) == 0)
                return fail(ServerFault::Unreachable);
        }
        PgResult result(PQgetResult(m_conn));
        if (!result)
            return fail(ServerFault::Unreachable);
        // Drain up to the end marker; a statement here gives one result. The marker may
        // come in a later packet than the result: left unread, the next statement would be
        // refused ("another command is already in progress") and the connection dropped.
        for (;;) {
            while (PQisBusy(m_conn) != 0) {
                if (!waitFor(POLLIN, deadline) || PQconsumeInput(m_conn) == 0)
                    return fail(ServerFault::Unreachable);
            }
            PGresult* more = PQgetResult(m_conn);
            if (more == nullptr)
                break;
            PQclear(more);
        }
        return result;
    }
}

PgResult PgConnection::run(const std::string& name, const std::string& sql, const PgValues& values,
                           PgDeadline deadline)
{
    if (m_conn == nullptr)
        return fail(ServerFault::Unreachable);
    std::vector<const char*> raw;
    raw.reserve(values.size());
    for (const auto& value : values)
        raw.push_back(value ? value->c_str() : nullptr);
    const int count = static_cast<int>(raw.size());

    if (!m_prepared.contains(name)) {
        if (PQsendPrepare(m_conn, name.c_str(), sql.c_str(), count, nullptr) == 0)
            return fail(ServerFault::Unreachable);
        PgResult prepared = finishOne(deadline);
        if (!prepared)
            return prepared;
        if (const std::string state = prepared.errorState(); !state.empty())
            return fail(faultOfSqlState(state), state);
        m_prepared.insert(name);
    }
    if (PQsendQueryPrepared(m_conn, name.c_str(), count, raw.data(), nullptr, nullptr, 0) == 0)
        return fail(ServerFault::Unreachable);
    PgResult result = finishOne(deadline);
    if (!result)
        return result;
    if (const std::string state = result.errorState(); !state.empty())
        return fail(faultOfSqlState(state), state);
    m_fault = ServerFault::None;
    m_sqlState.clear();
    return result;
}
