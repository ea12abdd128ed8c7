#include "platform/system/ServerSender.h"

#include "platform/system/ServerConnection.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

namespace {
// Rows per server transaction: large enough that a class's backlog goes in a few
// round trips, small enough that a dropped connection costs little.
constexpr int kBatchRows = 200;
// How long a local write by the program may hold the database before the sender gives up
// for this pass.
constexpr int kLocalBusyMs = 5000;

QString uniqueName(const char* kind)
{
    static QAtomicInteger<quint64> counter;
    return QString("zommel-%1-%2").arg(kind).arg(counter.fetchAndAddRelaxed(1));
}
} // namespace

ServerSender::ServerSender(ServerAddress server, QString localFile, std::vector<SentTable> tables,
                           std::chrono::milliseconds retry, QObject* parent)
    : QThread(parent), m_address(std::move(server)), m_localFile(std::move(localFile)),
      m_tables(std::move(tables)), m_retry(retry),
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
        ServerConnection server(m_address, uniqueName("server"));
        m_server = &server;

        for (;;) {
            quint64 pass = 0;
            bool lastPass = false;
            bool localMade = false;
            {
                const QMutexLocker lock(&m_mutex);
                if (m_stopping)
                    break;
                pass = ++m_passesStarted;
                m_woken = false;
                lastPass = m_finishing;
                localMade = m_localMade;
            }
            ServerFault fault = ServerFault::None;
            // Until the program has written its first exercise there is nothing to send.
            if (!local.isOpen() && localMade && QFileInfo::exists(m_localFile) &&
                (!local.open() || !prepareLocal(m_localName))) {
                local.close();
                fault = ServerFault::LocalUnreadable;
            }
            if (fault == ServerFault::None && local.isOpen())
                fault = sendPass();
            QMutexLocker lock(&m_mutex);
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
                    m_wakeUp.wait(&m_mutex);
                else
                    m_wakeUp.wait(&m_mutex, QDeadlineTimer(m_retry));
            }
        }
        m_server = nullptr;
        local.close();
    }
    QSqlDatabase::removeDatabase(m_localName);
}

ServerFault ServerSender::sendPass()
{
    if (const ServerFault fault = m_server->open(); fault != ServerFault::None) {
        m_server->close();
        m_checkedTables.clear();
        return fault;
    }
    for (const SentTable& table : m_tables) {
        const ServerFault fault = sendTable(table);
        if (fault != ServerFault::None) {
            // Whatever went wrong, the next pass starts from a fresh connection.
            m_server->close();
            m_checkedTables.clear();
            return fault;
        }
    }
    return ServerFault::None;
}

// The server must have the table with every column this computer has: a server whose
// schema is older than the program's is not set up for it yet.
ServerFault ServerSender::checkServerTable(const SentTable& table, const QStringList& columns)
{
    if (m_checkedTables.contains(table.name))
        return ServerFault::None;
    QSqlQuery query(m_server->database());
    query.prepare("SELECT column_name FROM information_schema.columns"
                  " WHERE table_schema = current_schema() AND table_name = ?");
    query.addBindValue(table.name);
    if (!query.exec())
        return m_server->faultOf(query.lastError().text());
    QStringList present;
    while (query.next())
        present << query.value(0).toString();
    for (const QString& column : columns) {
        if (!present.contains(column))
            return ServerFault::NotSetUp;
    }
    m_checkedTables << table.name;
    return ServerFault::None;
}

ServerFault ServerSender::sendTable(const SentTable& table)
{
    QSqlDatabase local = QSqlDatabase::database(m_localName, false);
    QSqlDatabase server = m_server->database();
    // Names of tables and columns are the program's own; the driver quotes them anyway.
    const QString localTable = local.driver()->escapeIdentifier(table.name, QSqlDriver::TableName);
    const QString localId = local.driver()->escapeIdentifier(table.idColumn, QSqlDriver::FieldName);
    const QString ready = table.readyWhere.isEmpty() ? "1 = 1" : "(" + table.readyWhere + ")";

    // A table the store has not made yet has nothing in it to send.
    if (!local.tables().contains(table.name))
        return ServerFault::None;
    for (;;) {
        QSqlQuery pending(local);
        pending.setForwardOnly(true);
        pending.prepare(QString("SELECT * FROM %1 t WHERE %2 AND NOT EXISTS"
                                " (SELECT 1 FROM server_sent s WHERE s.table_name = ?"
                                " AND s.row_id = t.%3) LIMIT %4")
                            .arg(localTable, ready, localId)
                            .arg(kBatchRows));
        for (const QVariant& value : table.readyValues)
            pending.addBindValue(value);
        pending.addBindValue(table.name);
        if (!pending.exec())
            return ServerFault::LocalUnreadable;

        const QSqlRecord record = pending.record();
        QStringList columns;
        QStringList quoted;
        QStringList marks;
        for (int i = 0; i < record.count(); ++i) {
            columns << record.fieldName(i);
            quoted << server.driver()->escapeIdentifier(record.fieldName(i), QSqlDriver::FieldName);
            marks << "?";
        }
        std::vector<std::vector<QVariant>> rows;
        std::vector<QString> ids;
        const int idIndex = record.indexOf(table.idColumn);
        while (pending.next()) {
            std::vector<QVariant> values;
            values.reserve(columns.size());
            for (int i = 0; i < record.count(); ++i)
                values.push_back(pending.value(i));
            ids.push_back(pending.value(idIndex).toString());
            rows.push_back(std::move(values));
        }
        pending.finish();
        if (rows.empty())
            return ServerFault::None;

        if (const ServerFault fault = checkServerTable(table, columns); fault != ServerFault::None)
            return fault;
        if (!server.transaction())
            return m_server->faultOf(server.lastError().text());
        QSqlQuery insert(server);
        insert.prepare(
            QString("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (%4) DO NOTHING")
                .arg(server.driver()->escapeIdentifier(table.name, QSqlDriver::TableName),
                     quoted.join(", "), marks.join(", "),
                     server.driver()->escapeIdentifier(table.idColumn, QSqlDriver::FieldName)));
        for (const auto& values : rows) {
            for (int i = 0; i < static_cast<int>(values.size()); ++i)
                insert.bindValue(i, values[i]);
            if (!insert.exec()) {
                const QString error = insert.lastError().text();
                server.rollback();
                return m_server->faultOf(error);
            }
        }
        insert.finish();
        if (!server.commit()) {
            const QString error = server.lastError().text();
            server.rollback();
            return m_server->faultOf(error);
        }

        // Only now are they on the server for good.
        local.transaction();
        QSqlQuery note(local);
        note.prepare("INSERT OR IGNORE INTO server_sent (table_name, row_id) VALUES (?, ?)");
        for (const QString& id : ids) {
            note.addBindValue(table.name);
            note.addBindValue(id);
            note.exec();
        }
        if (!local.commit()) {
            local.rollback();
            // Sent but not noted: they go again later and the server keeps one copy.
            return ServerFault::LocalUnreadable;
        }
        Q_EMIT rowsSent(static_cast<int>(ids.size()));
    }
}
