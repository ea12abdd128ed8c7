#include "progress/system/PostgresEngine.h"

#include "platform/system/ServerConnection.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {
// The parent's view waits on these in its own thread of the screens, so they are short; a
// server that is slower counts as away and this computer's rows are shown meanwhile.
constexpr int kConnectSeconds = 3;
} // namespace

SqlEngine postgresEngine(const ServerAddress& address)
{
    SqlEngine engine;
    engine.driver = "QPSQL";
    engine.name = [address](QSqlDatabase& db) {
        configureServerDatabase(db, address, kConnectSeconds);
    };
    engine.prepare = [](QSqlDatabase& db) {
        QSqlQuery query(db);
        return query.exec("SET statement_timeout = '10s'") ? QString() : query.lastError().text();
    };
    engine.beginWrite = "BEGIN";
    return engine;
}
