#pragma once

#include "classserver/ServerAddress.h"
#include "classserver/ServerFault.h"

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;

// One answer of the server; empty when the statement failed.
class PgResult {
public:
    PgResult() = default;
    explicit PgResult(pg_result* result);

    explicit operator bool() const { return m_result != nullptr; }
    int rows() const;
    bool isNull(int row, int column) const;
    std::string text(int row, int column) const;
    // The value's bytes in place, valid while the result lives.
    const char* value(int row, int column) const;
    int length(int row, int column) const;
    // The SQLSTATE of a failed statement; empty when it succeeded.
    std::string errorState() const;

private:
    struct Clear {
        void operator()(pg_result* result) const;
    };
    std::unique_ptr<pg_result, Clear> m_result;
};

using PgValues = std::vector<std::optional<std::string>>;
using PgDeadline = std::chrono::steady_clock::time_point;

// A connection to the class server over libpq, for the one worker thread that uses it: never
// the screens'. Connecting and every statement wait at most until a deadline, on the socket,
// so that a hung server or network costs a known time. Values always travel as parameters of
// a prepared statement, never in its text, so the server's log never holds them.
class PgConnection {
public:
    // password: only for a login typed by an adult (the teacher's); otherwise libpq's own
    // password file is used. It is kept in memory only, for this connection.
    explicit PgConnection(ServerAddress address, std::string password = {});
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Connects if not connected; None when usable.
    ServerFault open(PgDeadline deadline);
    void close();
    bool isOpen() const;

    // Runs a statement prepared once per connection under `name`. A fault leaves the
    // connection closed when it is no longer usable.
    PgResult run(const std::string& name, const std::string& sql, const PgValues& values,
                 PgDeadline deadline);
    // The last statement's fault (None after success) and its SQLSTATE ("" when none).
    ServerFault fault() const { return m_fault; }
    const std::string& sqlState() const { return m_sqlState; }

    // The fault a SQLSTATE stands for.
    static ServerFault faultOfSqlState(const std::string& state);

private:
    ServerFault diagnose(pg_conn* failed, PgDeadline deadline);
    bool waitFor(int events, PgDeadline deadline);
    PgResult finishOne(PgDeadline deadline);
    PgResult fail(ServerFault fault, std::string state = {});
    pg_conn* start(const ServerAddress& address, const char* sslModeOverride);

    const ServerAddress m_address;
    const std::string m_password;
    pg_conn* m_conn = nullptr;
    std::set<std::string> m_prepared;
    ServerFault m_fault = ServerFault::None;
    std::string m_sqlState;
};
