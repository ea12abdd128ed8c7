#pragma once

#include "platform/UniqueId.h"
#include "progress/ProgressRecords.h"
#include "progress/system/SqliteEngine.h"
#include "support/TempFolder.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <memory>
#include <set>
#include <string>

// 2026-12-16T10:00:00Z, a Wednesday; the local clock an hour ahead as in Dutch winter.
constexpr std::int64_t kMorningMs = 1797415200000;
constexpr std::int64_t kDayMs = 86'400'000;

inline Moment at(std::int64_t utcMs, int offsetMinutes = 60)
{
    return Moment{utcMs, offsetMinutes};
}

inline SeriesRecord seriesOf(const std::string& child, const Moment& started,
                             SeriesSettings settings = {})
{
    SeriesRecord series;
    series.id = newUniqueId();
    series.child = child;
    series.started = started;
    series.settings = settings;
    return series;
}

// An exercise of a two-colour pattern, right or wrong, taking `seconds`.
inline ExerciseRecord exerciseOf(int number, const Moment& checked, bool right, int seconds = 5,
                                 const std::string& unit = "AB")
{
    ExerciseRecord e;
    e.id = newUniqueId();
    e.number = number;
    e.checked = checked;
    e.unit = unit;
    e.colours = static_cast<int>(std::set<char>(unit.begin(), unit.end()).size());
    e.right = right;
    e.rightCircles = right ? 6 : 3;
    e.durationMs = seconds * 1000;
    e.points = right ? 1 : 0;
    return e;
}

// A real SQLite file in a fresh folder, opened by the store as the program opens it.
struct StoreFixture {
    TempFolder folder;
    std::filesystem::path file = folder.file("Data/zommel.sqlite");
    std::unique_ptr<SqlProgressStore> store = open();

    std::unique_ptr<SqlProgressStore>
    open(std::chrono::milliseconds busy = std::chrono::seconds(10))
    {
        return std::make_unique<SqlProgressStore>(sqliteEngine(file, busy));
    }
    void reopen() { store = open(); }
};

// Reads one value with a connection of its own, as another program would.
inline QVariant scalar(const std::filesystem::path& file, const QString& sql)
{
    QVariant value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "zommel-test-peek");
        db.setDatabaseName(QString::fromStdString(file.string()));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                value = q.value(0);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("zommel-test-peek");
    return value;
}

// Another program's connection holding the write lock, as `sqlite3 zommel.sqlite 'BEGIN
// EXCLUSIVE;'` does, until it goes out of scope.
class WriteLock {
public:
    explicit WriteLock(const std::filesystem::path& file)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", kName);
        db.setDatabaseName(QString::fromStdString(file.string()));
        m_held = db.open() && QSqlQuery(db).exec("BEGIN EXCLUSIVE");
    }
    ~WriteLock() { release(); }
    bool held() const { return m_held; }
    void release()
    {
        if (!QSqlDatabase::contains(kName))
            return;
        {
            QSqlDatabase db = QSqlDatabase::database(kName, false);
            QSqlQuery(db).exec("ROLLBACK");
            db.close();
        }
        QSqlDatabase::removeDatabase(kName);
        m_held = false;
    }

private:
    static constexpr const char* kName = "zommel-test-other-program";
    bool m_held = false;
};
