#pragma once

#include "classserver/PgConnection.h"
#include "classserver/ServerAddress.h"
#include "classserver/ServerFault.h"

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVariantList>
#include <QWaitCondition>

#include <chrono>
#include <functional>
#include <vector>

// The version of the class server's own tables (classes, roles, rights) this program speaks;
// the setup script writes it, and a server with a higher one was set up by a newer program.
constexpr int kClassServerVersion = 1;

// A table whose rows go from this computer's database to the class server, once each.
struct SentTable {
    QString name;     // the same on both sides
    QString idColumn; // a unique text id within the class: a row sent twice is kept once
    // Our own SQL condition on a local row that says it will not change any more (a
    // series still running is sent when it ends); empty: every row is ready.
    QString readyWhere;
    QVariantList readyValues; // bound to the condition's ? marks, in order
    // Our own SQL expression on a local row (alias t) noted once the row is on the server;
    // empty: the id. A row whose expression changes goes again (a child's new spelling).
    QString sentKey;
    // A server function that takes the row's columns by name and adds or updates it; empty:
    // the row is inserted and kept once.
    QString serverFunction;
};

// Sends the rows committed locally to the class server, in its own thread with its own two
// connections, so that no screen ever waits on the network. A row counts as sent only after
// the server's commit; it is then noted in the local table server_sent. Should that note be
// lost (the computer switched off between the two commits), the row goes again and the
// server keeps the first copy (INSERT ... ON CONFLICT DO NOTHING). While the server cannot
// be reached, the rows wait and the sender tries again every `retry`.
//
// The notes can be wrong the other way too: a server restored from an older backup, or set
// up afresh, lacks rows this computer sent. So at the first pass of a run and every `recheck`
// after, the sender asks the server which of the noted rows it holds (its class's only) and
// forgets the notes of the others, which then go again.
class ServerSender : public QThread {
    Q_OBJECT
public:
    // tables: parents before children, so that the server's foreign keys hold.
    ServerSender(ServerAddress server, QString localFile, std::vector<SentTable> tables,
                 std::chrono::milliseconds retry = std::chrono::seconds(10),
                 std::chrono::milliseconds recheck = std::chrono::minutes(10),
                 QObject* parent = nullptr);
    ~ServerSender() override;

    // Runs once a run, in the sender's thread, on the first connection found fit: for the
    // class's figures that play reads. Set before start().
    using Connected = std::function<void(PgConnection&, PgDeadline)>;
    void setOnConnected(Connected connected) { m_onConnected = std::move(connected); }

    // Something new was committed locally: send it now rather than at the next retry.
    // Safe from any thread.
    void wake();
    // Blocks until a pass that began after this call has sent everything ready, or the
    // timeout passes; true when it did. For tests, benchmarks and the end of a run.
    bool waitUntilSent(std::chrono::milliseconds timeout);
    // The next pass asks the server what it holds first. Safe from any thread.
    void recheckSoon();
    // The end of a run: one more pass sends what the run wrote last (a series broken off by
    // closing the program), unless the server was away at the last try; then the thread
    // ends. Blocks until it has, at most for one pass (the connection's own timeouts).
    void finish();

    // Creates the local note of what went to the server, if missing. Called by the sender
    // itself; public so that a store can make it alongside its own tables.
    static bool prepareLocal(const QString& connectionName);

Q_SIGNALS:
    // The state changed: None once rows go through again. Needs telling or not, see
    // needsTelling(); the receiver decides how often it speaks.
    void faultChanged(ServerFault fault);
    // `count` rows reached the server in one commit.
    void rowsSent(int count);

protected:
    void run() override;

private:
    ServerFault sendPass(bool withLocal, bool recheck);
    ServerFault checkVersion();
    ServerFault sendTable(const SentTable& table, bool& parentMissing);
    ServerFault recheckTable(const SentTable& table);
    ServerFault serverFault();

    const ServerAddress m_address;
    const QString m_localFile;
    const std::vector<SentTable> m_tables;
    const std::chrono::milliseconds m_retry;
    const std::chrono::milliseconds m_recheck;
    Connected m_onConnected;

    QMutex m_mutex;
    QWaitCondition m_wakeUp;
    QWaitCondition m_passDone;
    bool m_stopping = false;
    bool m_finishing = false; // stop after the next pass
    // A database that is not there yet is the store's to make: it may be making it right now
    // (its journal mode, its tables), and a second connection then would make the store's
    // first write fail. It is read once it was there when the sender was made, or once the
    // store has written (wake()).
    bool m_localMade = false;
    bool m_woken = false;
    bool m_recheckAsked = true; // the first pass of a run asks
    quint64 m_passesStarted = 0;
    quint64 m_cleanPassesEnded = 0; // the number of the last pass that left nothing behind
    ServerFault m_lastFault = ServerFault::None;
    // These live in the thread, while run() runs.
    PgConnection* m_server = nullptr;
    QString m_localName;
    bool m_versionChecked = false; // on the open connection
    bool m_connectedRan = false;
    std::chrono::steady_clock::time_point m_lastRecheck{};
};
