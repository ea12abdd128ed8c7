#pragma once

#include "platform/ServerAddress.h"
#include "platform/ServerFault.h"

#include <QSqlDatabase>
#include <QString>

// Names the server on a QPSQL connection that is not open yet: host, port, database, user
// and libpq's options for TLS, the connection's time limit and the service.
void configureServerDatabase(QSqlDatabase& db, const ServerAddress& address, int connectSeconds);

// One QPSQL connection to the class server, for the thread that makes it (Qt SQL
// connections belong to one thread). The password is libpq's business: ~/.pgpass or the
// service's password file.
class ServerConnection {
public:
    // connectionName must be unique in the process.
    ServerConnection(const ServerAddress& address, QString connectionName);
    ~ServerConnection();
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    // Opens the connection if it is not open; None when it is usable.
    ServerFault open();
    void close();
    QSqlDatabase database() const;
    // The last error as libpq gave it, for the fault's class; never shown to a child.
    const QString& lastError() const { return m_lastError; }

    // Sorts a failed query or commit: a dropped connection is Unreachable.
    ServerFault faultOf(const QString& errorText) const;

private:
    QString m_name;
    QString m_lastError;
};
