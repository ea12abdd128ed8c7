#include "progress/system/SqliteEngine.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <thread>

namespace {

// Turning a new file to the write-ahead log needs the file to itself, and SQLite answers "locked"
// at once there instead of waiting: try again until the wait is up.
bool execWithin(QSqlQuery& q, const QString& sql, std::chrono::milliseconds wait)
{
    const auto until = std::chrono::steady_clock::now() + wait;
    while (!q.exec(sql)) {
        if (q.lastError().nativeErrorCode() != "5" || std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace

SqlEngine sqliteEngine(const std::filesystem::path& file, std::chrono::milliseconds busyWait)
{
    SqlEngine engine;
    engine.driver = "QSQLITE";
    engine.name = [file](QSqlDatabase& db) {
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
        db.setDatabaseName(QString::fromStdString(file.string()));
    };
    engine.prepare = [busyWait](QSqlDatabase& db) {
        QSqlQuery q(db);
        // The wait first: changing the journal needs the lock another program may hold.
        const QString settings[] = {
            QString("PRAGMA busy_timeout = %1").arg(busyWait.count()),
            "PRAGMA foreign_keys = ON",
            "PRAGMA journal_mode = WAL",
            "PRAGMA synchronous = NORMAL",
            // A deleted child's rows are overwritten, not only unlinked.
            "PRAGMA secure_delete = ON",
        };
        for (const QString& setting : settings)
            if (!execWithin(q, setting, busyWait))
                return q.lastError().text();
        return QString();
    };
    engine.beginWrite = "BEGIN IMMEDIATE";
    engine.afterDelete = [](QSqlDatabase& db) {
        // The old pages leave the log as well.
        QSqlQuery(db).exec("PRAGMA wal_checkpoint(TRUNCATE)");
    };
    return engine;
}
