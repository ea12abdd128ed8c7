#include "classserver/TeacherClass.h"

#include "classserver/PgConnection.h"
#include "classserver/ServerSender.h"
#include "progress/ProgressSchema.h"
#include "progress/system/SqlProgressStore.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace {
constexpr auto kConnectTime = std::chrono::seconds(5);
constexpr auto kCopyTime = std::chrono::seconds(20);
// How long the copy waits for a read of the view's to end, as the view's connection waits.
constexpr int kBusyWaitMs = 5000;

// The copy's tables, parents first; the columns are the ones this program's database has.
const char* const kTables[] = {"child", "series", "exercise", "ability_history"};

QString memoryName()
{
    static QAtomicInteger<quint64> counter;
    return QString("file:zommel-klas-%1?mode=memory&cache=shared")
        .arg(counter.fetchAndAddRelaxed(1));
}

bool execute(sqlite3* db, const std::string& sql)
{
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The first column of every row the statement gives.
std::vector<std::string> texts(sqlite3* db, const std::string& sql)
{
    std::vector<std::string> out;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) == SQLITE_OK)
        while (sqlite3_step(raw) == SQLITE_ROW)
            if (const unsigned char* text = sqlite3_column_text(raw, 0))
                out.emplace_back(reinterpret_cast<const char*>(text));
    sqlite3_finalize(raw);
    return out;
}

SqlEngine memoryEngine(const QString& name)
{
    SqlEngine engine;
    engine.driver = "QSQLITE";
    engine.name = [name](QSqlDatabase& db) {
        db.setDatabaseName(name);
        db.setConnectOptions("QSQLITE_OPEN_URI");
    };
    engine.prepare = [](QSqlDatabase& db) {
        QSqlQuery q(db);
        return q.exec("PRAGMA foreign_keys = OFF") ? QString() : QString("no settings");
    };
    return engine;
}
} // namespace

// What the worker thread needs, kept alive by it as long as it runs.
struct TeacherClass::Worker {
    ServerAddress address;
    std::string password;
    QString memoryName;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    bool stopping = false;
    bool busy = false; // a job is running

    // Posts to the screens' thread unless the owner has gone; under the mutex, so that
    // nothing is posted once the destructor has returned.
    void tell(std::function<void()> onScreensThread)
    {
        const std::lock_guard lock(mutex);
        if (!stopping)
            QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(onScreensThread),
                                      Qt::QueuedConnection);
    }

    void post(std::function<void()> job)
    {
        {
            const std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
        }
        wake.notify_all();
    }
    ServerFault copyClass();
};

// Reads the copy; erasing goes to the copy, this computer and the server.
class TeacherClass::CopyStore final : public ProgressStore {
public:
    CopyStore(TeacherClass& owner, SqlProgressStore& copy) : m_owner(owner), m_copy(copy) {}

    bool recordExercise(const SeriesRecord&, const ExerciseRecord&) override { return false; }
    bool endSeries(const SeriesRecord&) override { return false; }
    std::optional<std::vector<ChildSummary>> children() override { return m_copy.children(); }
    std::optional<std::vector<DayTotals>> days(const std::string& childKey,
                                               const std::string& fromDay) override
    {
        return m_copy.days(childKey, fromDay);
    }
    std::optional<std::vector<PatternTotals>> patterns(const std::string& childKey,
                                                       const std::string& fromDay) override
    {
        return m_copy.patterns(childKey, fromDay);
    }
    std::optional<std::vector<SeriesSummary>> recentSeries(const std::string& childKey,
                                                           int limit) override
    {
        return m_copy.recentSeries(childKey, limit);
    }
    bool forEachExercise(const std::string& childKey,
                         const std::function<void(const ExerciseRow&)>& row) override
    {
        return m_copy.forEachExercise(childKey, row);
    }
    // Gone from the view at once; the server's erasure follows in the worker, and a failure
    // there is told.
    bool deleteChild(const std::string& childKey) override
    {
        const bool here = m_copy.deleteChild(childKey);
        m_owner.m_local.deleteChild(childKey);
        m_owner.erase(childKey);
        return here;
    }
    // How hard "vanzelf" is stays a choice of this computer's: it is not kept on the server.
    std::optional<ladder::Challenge> challenge(const std::string& child) override
    {
        return m_owner.m_local.challenge(child);
    }
    bool setChallenge(const std::string& child, ladder::Challenge challenge) override
    {
        return m_owner.m_local.setChallenge(child, challenge);
    }
    // The teacher's login may erase but not rewrite the class's rows: two names of one child
    // are merged on the computer where they were played, not in the class's copy.
    bool mergeChild(const std::string&, const std::string&) override { return false; }
    std::optional<Rating> ability(const std::string& child) override
    {
        return m_owner.m_local.ability(child);
    }
    std::optional<std::vector<AbilityPoint>> abilityHistory(const std::string& child) override
    {
        return m_copy.abilityHistory(child);
    }
    bool setAbility(const std::string&, const Rating&, const std::vector<AbilityPoint>&) override
    {
        return false;
    }
    std::optional<std::vector<KindDifficulty>> difficulties() override
    {
        return m_owner.m_local.difficulties();
    }
    bool setDifficulty(const std::string&, const Rating&) override { return false; }

private:
    TeacherClass& m_owner;
    SqlProgressStore& m_copy;
};

TeacherClass::TeacherClass(ServerAddress address, std::string password, ProgressStore& local,
                           ServerNotes notes, QObject* parent)
    : QObject(parent), m_address(address), m_local(local), m_notes(std::move(notes)),
      m_worker(std::make_shared<Worker>())
{
    m_worker->address = std::move(address);
    m_worker->password = std::move(password);
    m_worker->memoryName = memoryName();
    m_copy = std::make_unique<SqlProgressStore>(memoryEngine(m_worker->memoryName));
    m_store = std::make_unique<CopyStore>(*this, *m_copy);
    // The tables in memory, made here and held open by this connection for the copy's life.
    m_copy->schemaVersion();
    m_thread = std::thread([worker = m_worker] {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(worker->mutex);
                worker->busy = false;
                worker->wake.wait(lock, [&] { return worker->stopping || !worker->jobs.empty(); });
                if (worker->stopping)
                    return;
                job = std::move(worker->jobs.front());
                worker->jobs.pop_front();
                worker->busy = true;
            }
            job();
        }
    });
}

TeacherClass::~TeacherClass()
{
    bool idle = false;
    {
        const std::lock_guard lock(m_worker->mutex);
        m_worker->stopping = true;
        m_worker->jobs.clear();
        idle = !m_worker->busy;
    }
    m_worker->wake.notify_all();
    // An idle worker ends at once. One waiting on the server is let go, so that closing the
    // view never waits on the network: it holds no Qt object and tells nobody any more.
    if (idle)
        m_thread.join();
    else
        m_thread.detach();
}

ProgressStore& TeacherClass::store()
{
    return *m_store;
}

void TeacherClass::load()
{
    if (m_loading)
        return;
    m_loading = true;
    QPointer<TeacherClass> self(this);
    m_worker->post([worker = m_worker.get(), self] {
        const ServerFault fault = worker->copyClass();
        // Back on the screens' thread, if the view is still there.
        worker->tell([self, fault] {
            if (self)
                self->onLoaded(fault);
        });
    });
}

void TeacherClass::onLoaded(ServerFault fault)
{
    m_loading = false;
    if (needsTelling(fault) && m_notes)
        m_notes(serverFaultMessage(fault,
                                   m_address.host.empty() || m_address.host.front() == '/'
                                       ? std::string()
                                       : m_address.host,
                                   false));
    Q_EMIT loaded(fault);
}

ServerFault TeacherClass::Worker::copyClass()
{
    PgConnection server(address, password);
    if (const ServerFault fault = server.open(std::chrono::steady_clock::now() + kConnectTime);
        fault != ServerFault::None)
        return fault;
    const PgDeadline deadline = std::chrono::steady_clock::now() + kCopyTime;
    const PgResult version = server.run("version", "SELECT zommel_server_version()", {}, deadline);
    if (!version)
        return server.fault();
    const int found = QString::fromStdString(version.text(0, 0)).toInt();
    if (found != kClassServerVersion)
        return found > kClassServerVersion ? ServerFault::ServerNewer : ServerFault::NotSetUp;

    // The copy is written through SQLite's own interface, not through Qt's: a Qt SQL
    // connection made on this thread would sit in Qt's list of connections for as long as a
    // slow server keeps the thread, and Qt tears that list down at the program's end.
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(memoryName.toUtf8().constData(), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close_v2);
    if (opened != SQLITE_OK)
        return ServerFault::LocalUnreadable;
    // As long as Qt's own connections wait for the view's reads.
    sqlite3_busy_timeout(db.get(), kBusyWaitMs);
    // The whole copy in one transaction: the view sees the old copy or the new one.
    if (!execute(db.get(), "BEGIN"))
        return ServerFault::LocalUnreadable;
    ServerFault fault = ServerFault::None;
    for (const char* table : kTables) {
        execute(db.get(), std::string("DELETE FROM ") + table);
        const std::vector<std::string> fields =
            texts(db.get(), std::string("SELECT name FROM pragma_table_info('") + table + "')");
        QStringList columns;
        QStringList marks;
        for (const std::string& field : fields) {
            columns << '"' + QString::fromStdString(field) + '"';
            marks << "?";
        }
        // Row-level security gives her class's rows only.
        const PgResult rows =
            server.run(std::string("copy_") + table,
                       QString("SELECT %1 FROM %2").arg(columns.join(", "), table).toStdString(),
                       {}, deadline);
        if (!rows) {
            fault = server.fault();
            break;
        }
        // The indexes made once after, and the rows bound straight from libpq's buffers: the
        // copy of a class of 30 is tens of thousands of rows, copied while the teacher waits.
        const std::string ofTable = std::string(" FROM sqlite_master WHERE type = 'index'"
                                                " AND sql IS NOT NULL AND tbl_name = '") +
                                    table + "'";
        const std::vector<std::string> names = texts(db.get(), "SELECT name" + ofTable);
        const std::vector<std::string> indexes = texts(db.get(), "SELECT sql" + ofTable);
        for (const std::string& name : names)
            execute(db.get(), "DROP INDEX \"" + name + "\"");
        const std::string insertSql = QString("INSERT INTO %1 (%2) VALUES (%3)")
                                          .arg(table, columns.join(", "), marks.join(", "))
                                          .toStdString();
        sqlite3_stmt* prepared = nullptr;
        if (sqlite3_prepare_v2(db.get(), insertSql.c_str(), -1, &prepared, nullptr) != SQLITE_OK) {
            sqlite3_finalize(prepared);
            fault = ServerFault::LocalUnreadable;
            break;
        }
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> insert(prepared,
                                                                           sqlite3_finalize);
        const int total = rows.rows();
        const int width = static_cast<int>(fields.size());
        for (int row = 0; row < total && fault == ServerFault::None; ++row) {
            for (int i = 0; i < width; ++i) {
                if (rows.isNull(row, i))
                    sqlite3_bind_null(insert.get(), i + 1);
                else
                    sqlite3_bind_text(insert.get(), i + 1, rows.value(row, i), rows.length(row, i),
                                      SQLITE_STATIC);
            }
            if (sqlite3_step(insert.get()) != SQLITE_DONE)
                fault = ServerFault::LocalUnreadable;
            sqlite3_reset(insert.get());
        }
        for (const std::string& index : indexes)
            execute(db.get(), index);
        if (fault != ServerFault::None)
            break;
    }
    // The server sends rows, not the totals this program keeps beside them.
    if (fault == ServerFault::None &&
        (!execute(db.get(), "DELETE FROM child_summary") || !execute(db.get(), childSummaryFill())))
        fault = ServerFault::LocalUnreadable;
    if (fault == ServerFault::None && !execute(db.get(), "COMMIT"))
        fault = ServerFault::LocalUnreadable;
    if (fault != ServerFault::None)
        execute(db.get(), "ROLLBACK");
    return fault;
}

void TeacherClass::erase(const std::string& childKey)
{
    QPointer<TeacherClass> self(this);
    m_worker->post([worker = m_worker.get(), self, childKey] {
        PgConnection server(worker->address, worker->password);
        bool ok = server.open(std::chrono::steady_clock::now() + kConnectTime) == ServerFault::None;
        if (ok)
            ok = static_cast<bool>(server.run("erase", "SELECT zommel_erase_child($1)", {childKey},
                                              std::chrono::steady_clock::now() + kCopyTime));
        worker->tell([self, ok] {
            if (!self)
                return;
            if (!ok && self->m_notes)
                self->m_notes("Het wissen op de klassenserver is niet gelukt; probeer het "
                              "later opnieuw.");
            Q_EMIT self->erased(ok);
        });
    });
}
