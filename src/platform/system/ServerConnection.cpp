#include "platform/system/ServerConnection.h"

#include <QSqlError>

namespace {
// How long a connection attempt may take before the server counts as unreachable; the
// sender waits in its own thread, never the screens.
constexpr int kConnectSeconds = 5;
} // namespace

void configureServerDatabase(QSqlDatabase& db, const ServerAddress& address, int connectSeconds)
{
    // Host, database and user are quoted by the driver; the options below are our own words
    // and the service name is checked to be a bare word, so no setting can add others.
    if (!address.host.empty())
        db.setHostName(QString::fromStdString(address.host));
    if (address.port != 0)
        db.setPort(address.port);
    if (!address.database.empty())
        db.setDatabaseName(QString::fromStdString(address.database));
    if (!address.user.empty())
        db.setUserName(QString::fromStdString(address.user));
    // A network that drops without a word is noticed within seconds (tcp_user_timeout), so
    // that neither the sender nor the end of the program hangs on it.
    QString options = QString("sslmode=%1;connect_timeout=%2;application_name=zommel;"
                              "keepalives_idle=20;keepalives_interval=5;keepalives_count=3;"
                              "tcp_user_timeout=15000")
                          .arg(sslModeName(address.tls))
                          .arg(connectSeconds);
    if (!address.service.empty())
        options += ";service=" + QString::fromStdString(address.service);
    db.setConnectOptions(options);
}

ServerConnection::ServerConnection(const ServerAddress& address, QString connectionName)
    : m_name(std::move(connectionName))
{
    QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", m_name);
    configureServerDatabase(db, address, kConnectSeconds);
}

ServerConnection::~ServerConnection()
{
    close();
    QSqlDatabase::removeDatabase(m_name);
}

ServerFault ServerConnection::open()
{
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (!db.isValid()) {
        m_lastError = "QPSQL driver not loaded";
        return ServerFault::Other;
    }
    if (db.isOpen())
        return ServerFault::None;
    if (db.open())
        return ServerFault::None;
    m_lastError = db.lastError().text();
    return classifyServerError(m_lastError.toStdString());
}

void ServerConnection::close()
{
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.isValid())
        db.close();
}

QSqlDatabase ServerConnection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

ServerFault ServerConnection::faultOf(const QString& errorText) const
{
    return classifyServerError(errorText.toStdString());
}
