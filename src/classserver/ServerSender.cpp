#include "classserver/ServerSender.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

namespace {
// Rows per server transaction: large enough that a class's backlog goes in a few
// round trips, small enough that a dropped connection costs little.
constexpr int kBatchRows = 200;
// Noted ids asked about in one question when checking what the server holds.
constexpr int kRecheckIds = 1000;
// How long a local write by the program may hold the database before the sender gives up
// for this pass.
constexpr int kLocalBusyMs = 5000;
// How long connecting and each statement may take before the server counts as away.
constexpr auto kConnectTime = std::chrono::seconds(5);
constexpr auto kStatementTime = std::chrono::seconds(10);

QString uniqueName(const char* kind)
{
    static QAtomicInteger<quint64> counter;
    return QString("zommel-%1-%2").arg(kind).arg(counter.fetchAndAddRelaxed(1));
}

PgDeadline statementDeadline()
{
    return std::chrono::steady_clock::now() + kStatementTime;
}

std::optional<std::string> serverValue(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 17).toStdString();
    return value.toString().toStdString();
}

// A text[] literal of PostgreSQL: every element quoted, quotes and backslashes escaped.
std::string arrayLiteral(const std::vector<std::string>& items)
{
    std::string out = "{";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += ',';
        out += '"';
        for (const char c : items[i]) {
            if (c == '"' || c == '\\')
                out += '\\';
            out += c;
        }
        out += '"';
    }
    return out + "}";
}

QString sentKeyOf(const SentTable& table, const QString& alias)
{
    QString key = table.sentKey.isEmpty() ? "t." + table.idColumn : table.sentKey;
    return key.replace("t.", alias + ".");
}
} // namespace

ServerSender::ServerSender(ServerAddress server, QString localFile, std::vector<SentTable> tables,
                           std::chrono::milliseconds retry, std::chrono::milliseconds recheck,
                           QObject* parent)
    : QThread(parent), m_address(std::move(server)), m_localFile(std::move(localFile)),
      m_tables(std::move(tables)), m_retry(retry), m_recheck(recheck),
      // Looked at now, not when the thread starts: by then the store may be making the file.
      m_localMade(QFileInfo::exists(m_localFile))
{
}

ServerSender::~ServerSender()
{
    {
        const QMutexLocker lock(&m_mutex);
        m_stopping = true;
        m_wakeUp.wakeAll();
    }
    wait();
}

void ServerSender::wake()
{
    const QMutexLocker lock(&m_mutex);
    m_woken = true;
    m_localMade = true;
    m_wakeUp.wakeAll();
}

void ServerSender::recheckSoon()
{
    const QMutexLocker lock(&m_mutex);
    m_recheckAsked = true;
    m_woken = true;
    m_wakeUp.wakeAll();
}

void ServerSender::finish()
{
    {
        const QMutexLocker lock(&m_mutex);
        if (m_lastFault == ServerFault::None) {
            m_finishing = true;
            m_woken = true;
        } else {
            // The server did not answer the last try: trying again would only hold the end
            // of the program; the rows go with the next run.
            m_stopping = true;
        }
        m_wakeUp.wakeAll();
    }
    wait();
}

bool ServerSender::waitUntilSent(std::chrono::milliseconds timeout)
{
    QMutexLocker lock(&m_mutex);
    // The pass that will see everything committed before this call.
    const quint64 wanted = m_passesStarted + 1;
    m_woken = true;
    m_wakeUp.wakeAll();
    QDeadlineTimer deadline(timeout);
    while (m_cleanPassesEnded < wanted) {
        if (!m_passDone.wait(&m_mutex, deadline))
            return m_cleanPassesEnded >= wanted;
    }
    return true;
}

bool ServerSender::prepareLocal(const QString& connectionName)
{
    QSqlQuery query(QSqlDatabase::database(connectionName, false));
    return query.exec("CREATE TABLE IF NOT EXISTS server_sent ("
                      " table_name TEXT NOT NULL,"
                      " row_id TEXT NOT NULL,"
                      " PRIMARY KEY (table_name, row_id))");
}

void ServerSender::run()
{
    m_localName = uniqueName("local");
    {
        QSqlDatabase local = QSqlDatabase::addDatabase("QSQLITE", m_localName);
        local.setDatabaseName(m_localFile);
        local.setConnectOptions(QString("QSQLITE_BUSY_TIMEOUT=%1").arg(kLocalBusyMs));
        PgConnection server(m_address);
        m_server = &server;

        for (;;) {
            quint64 pass = 0;
            bool lastPass = false;
            bool localMade = false;
            bool recheck = false;
            {
                const QMutexLocker lock(&m_mutex);
                if (m_stopping)
                    break;
                pass = ++m_passesStarted;
                m_woken = false;
                lastPass = m_finishing;
                localMade = m_localMade;
                const auto now = std::chrono::steady_clock::now();
                recheck = m_recheckAsked || now - m_lastRecheck >= m_recheck;
            }
            ServerFault fault = ServerFault::None;
            // Until the program has written its first exercise there is nothing to send.
            if (!local.isOpen() && localMade && QFileInfo::exists(m_localFile) &&
                (!local.open() || !prepareLocal(m_localName))) {
                local.close();
                fault = ServerFault::LocalUnreadable;
            }
            if (fault == ServerFault::None)
                fault = sendPass(local.isOpen(), recheck && !lastPass);
            QMutexLocker lock(&m_mutex);
            if (fault == ServerFault::None && local.isOpen() && recheck && !lastPass) {
                m_recheckAsked = false;
                m_lastRecheck = std::chrono::steady_clock::now();
            }
            if (fault != m_lastFault) {
                m_lastFault = fault;
                lock.unlock();
                Q_EMIT faultChanged(fault);
                lock.relock();
            }
            if (fault == ServerFault::None) {
                m_cleanPassesEnded = pass;
                m_passDone.wakeAll();
            }
            // At the end of a run a server that does not answer is not waited on again.
            if (m_stopping || lastPass || (m_finishing && fault != ServerFault::None))
                break;
            if (!m_woken) {
                if (fault == ServerFault::None)
                    m_wakeUp.wait(&m_mutex, QDeadlineTimer(m_recheck));
                else
                    m_wakeUp.wait(&m_mutex, QDeadlineTimer(m_retry));
            }
        }
        m_server = nullptr;
        local.close();
    }
    QSqlDatabase::removeDatabase(m_localName);
}

ServerFault ServerSender::serverFault()
{
    const ServerFault fault = m_server->fault();
    // Whatever went wrong, the next pass starts from a fresh connection.
    m_server->close();
    m_versionChecked = false;
    return fault == ServerFault::None ? ServerFault::Other : fault;
}

// The server's own tables must be the ones this program knows: older ones need the setup
// run again, newer ones a newer program.
ServerFault ServerSender::checkVersion()
{
    if (m_versionChecked)
        return ServerFault::None;
    const PgResult answer =
        m_server->run("zommel_version", "SELECT zommel_server_version()", {}, statementDeadline());
    if (!answer)
        return serverFault();
    bool number = false;
    const int version = QString::fromStdString(answer.text(0, 0)).toInt(&number);
    if (!number || answer.rows() != 1) {
        m_server->close();
        return ServerFault::NotSetUp;
    }
    if (version != kClassServerVersion) {
        m_server->close();
        return version > kClassServerVersion ? ServerFault::ServerNewer : ServerFault::NotSetUp;
    }
    m_versionChecked = true;
    if (!m_connectedRan && m_onConnected) {
        m_connectedRan = true;
        m_onConnected(*m_server, statementDeadline());
    }
    return ServerFault::None;
}

ServerFault ServerSender::sendPass(bool withLocal, bool recheck)
{
    if (const ServerFault fault = m_server->open(std::chrono::steady_clock::now() + kConnectTime);
        fault != ServerFault::None) {
        m_versionChecked = false;
        return fault;
    }
    if (const ServerFault fault = checkVersion(); fault != ServerFault::None)
        return fault;
    // Before this computer's first exercise there is nothing of its own to send or check;
    // the connection served for what play reads of the class.
    if (!withLocal)
        return ServerFault::None;
    if (recheck) {
        for (const SentTable& table : m_tables)
            if (const ServerFault fault = recheckTable(table); fault != ServerFault::None)
                return fault;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool parentMissing = false;
        for (const SentTable& table : m_tables) {
            const ServerFault fault = sendTable(table, parentMissing);
            if (fault != ServerFault::None)
                return fault;
            if (parentMissing)
                break;
        }
        if (!parentMissing)
            return ServerFault::None;
        // A row's parent was noted as sent but the server lacks it: it lost rows since.
        for (const SentTable& table : m_tables)
            if (const ServerFault fault = recheckTable(table); fault != ServerFault::None)
                return fault;
    }
    return ServerFault::NotSetUp;
}

// Forgets the notes of rows the server does not hold (any more), so that they go again.
ServerFault ServerSender::recheckTable(const SentTable& table)
{
    QSqlDatabase local = QSqlDatabase::database(m_localName, false);
    QString after = QStringLiteral(""); // not a null text, which SQL would compare as NULL
    for (;;) {
        QSqlQuery noted(local);
        noted.setForwardOnly(true);
        noted.prepare("SELECT row_id FROM server_sent WHERE table_name = ? AND row_id > ?"
                      " ORDER BY row_id LIMIT ?");
        noted.addBindValue(table.name);
        noted.addBindValue(after);
        noted.addBindValue(kRecheckIds);
        if (!noted.exec())
            return ServerFault::LocalUnreadable;
        std::vector<std::string> ids;
        while (noted.next())
            ids.push_back(noted.value(0).toString().toStdString());
        noted.finish();
        if (ids.empty())
            break;
        after = QString::fromStdString(ids.back());
        const PgResult held =
            m_server->run("zommel_held", "SELECT zommel_held($1, $2::text[])",
                          {table.name.toStdString(), arrayLiteral(ids)}, statementDeadline());
        if (!held)
            return serverFault();
        std::set<std::string> present;
        for (int row = 0; row < held.rows(); ++row)
            present.insert(held.text(row, 0));
        if (present.size() == ids.size())
            continue;
        local.transaction();
        QSqlQuery forget(local);
        forget.prepare("DELETE FROM server_sent WHERE table_name = ? AND row_id = ?");
        for (const std::string& id : ids) {
            if (present.contains(id))
                continue;
            forget.addBindValue(table.name);
            forget.addBindValue(QString::fromStdString(id));
            forget.exec();
        }
        if (!local.commit()) {
            local.rollback();
            return ServerFault::LocalUnreadable;
        }
    }
    return ServerFault::None;
}

ServerFault ServerSender::sendTable(const SentTable& table, bool& parentMissing)
{
    QSqlDatabase local = QSqlDatabase::database(m_localName, false);
    // Names of tables and columns are the program's own; the driver quotes them anyway.
    const QString localTable = local.driver()->escapeIdentifier(table.name, QSqlDriver::TableName);
    const QString ready = table.readyWhere.isEmpty() ? "1 = 1" : "(" + table.readyWhere + ")";

    // A table the store has not made yet has nothing in it to send.
    if (!local.tables().contains(table.name))
        return ServerFault::None;
    for (;;) {
        QSqlQuery pending(local);
        pending.setForwardOnly(true);
        pending.prepare(QString("SELECT t.*, %1 AS zommel_sent_key FROM %2 t WHERE %3 AND NOT"
                                " EXISTS (SELECT 1 FROM server_sent s WHERE s.table_name = ?"
                                " AND s.row_id = %1) LIMIT %4")
                            .arg(sentKeyOf(table, "t"), localTable, ready)
                            .arg(kBatchRows));
        for (const QVariant& value : table.readyValues)
            pending.addBindValue(value);
        pending.addBindValue(table.name);
        if (!pending.exec())
            return ServerFault::LocalUnreadable;

        const QSqlRecord record = pending.record();
        const int columnCount = record.count() - 1; // without the key noted
        QStringList columns;
        QStringList marks;
        QStringList named;
        for (int i = 0; i < columnCount; ++i) {
            const QString column = '"' + record.fieldName(i) + '"';
            columns << column;
            marks << QString("$%1").arg(i + 1);
            named << QString("%1 => $%2").arg(column).arg(i + 1);
        }
        std::vector<PgValues> rows;
        std::vector<QString> keys;
        while (pending.next()) {
            PgValues values;
            values.reserve(columnCount);
            for (int i = 0; i < columnCount; ++i)
                values.push_back(serverValue(pending.value(i)));
            keys.push_back(pending.value(columnCount).toString());
            rows.push_back(std::move(values));
        }
        pending.finish();
        if (rows.empty())
            return ServerFault::None;

        const std::string sql =
            table.serverFunction.isEmpty()
                ? QString("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT DO NOTHING")
                      .arg('"' + table.name + '"', columns.join(", "), marks.join(", "))
                      .toStdString()
                : QString("SELECT %1(%2)")
                      .arg(table.serverFunction, named.join(", "))
                      .toStdString();
        const std::string name =
            "zommel_put_" + table.name.toStdString() + "_" + std::to_string(columnCount);
        if (!m_server->run("zommel_begin", "BEGIN", {}, statementDeadline()))
            return serverFault();
        for (const PgValues& values : rows) {
            if (!m_server->run(name, sql, values, statementDeadline())) {
                const std::string state = m_server->sqlState();
                if (m_server->isOpen())
                    m_server->run("zommel_rollback", "ROLLBACK", {}, statementDeadline());
                if (state == "23503" && m_server->isOpen()) {
                    parentMissing = true;
                    return ServerFault::None;
                }
                return serverFault();
            }
        }
        if (!m_server->run("zommel_commit", "COMMIT", {}, statementDeadline()))
            return serverFault();

        // Only now are they on the server for good.
        local.transaction();
        QSqlQuery note(local);
        note.prepare("INSERT OR IGNORE INTO server_sent (table_name, row_id) VALUES (?, ?)");
        for (const QString& key : keys) {
            note.addBindValue(table.name);
            note.addBindValue(key);
            note.exec();
        }
        if (!local.commit()) {
            local.rollback();
            // Sent but not noted: they go again later and the server keeps one copy.
            return ServerFault::LocalUnreadable;
        }
        Q_EMIT rowsSent(static_cast<int>(keys.size()));
    }
}
