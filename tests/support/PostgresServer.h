#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <arpa/inet.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <pwd.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

// A PostgreSQL 15 server of the test's own, in a temporary folder, listening on a Unix
// socket in that folder and on a free port of 127.0.0.1. The superuser "admin" logs in
// without a password, only from this machine; every other role needs its password
// (scram-sha-256). PostgreSQL refuses to run as root, so under root the server runs as the
// unprivileged "postgres" user (or "nobody" where that is missing).
class PostgresServer {
public:
    static constexpr const char* kBin = "/usr/lib/postgresql/15/bin/";
    static constexpr const char* kAdmin = "admin";

    PostgresServer()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zommel-pg-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_root = pattern;
        if (::geteuid() == 0) {
            const passwd* owner = ::getpwnam("postgres");
            if (owner == nullptr)
                owner = ::getpwnam("nobody");
            if (owner == nullptr)
                throw std::runtime_error("no unprivileged user to run PostgreSQL");
            m_owner = owner->pw_name;
            if (::chown(m_root.c_str(), owner->pw_uid, owner->pw_gid) != 0)
                throw std::runtime_error("cannot hand the server folder over");
        }
        run(serverCommand({QString(kBin) + "initdb", "-D", data(), "-U", kAdmin, "-A", "trust",
                           "-E", "UTF8", "--locale=C", "--no-sync"}));
        std::ofstream hba(m_root / "data" / "pg_hba.conf", std::ios::trunc);
        hba << "local all admin trust\n"
               "host all admin 127.0.0.1/32 trust\n"
               "local all all scram-sha-256\n"
               "host all all 127.0.0.1/32 scram-sha-256\n";
    }

    ~PostgresServer()
    {
        if (m_running)
            QProcess::execute("bash", {"-c", serverCommand({QString(kBin) + "pg_ctl", "-D", data(),
                                                            "-m", "immediate", "-w", "stop"})
                                                     .join(' ') +
                                                 " >/dev/null 2>&1"});
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    // tls: the server offers TLS with a self-signed certificate made here.
    void start(bool tls = false)
    {
        if (m_port == 0)
            m_port = freePort();
        if (tls)
            makeCertificate();
        QString options = QString("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off")
                              .arg(m_port)
                              .arg(QString::fromStdString(m_root.string()));
        if (tls)
            options += " -c ssl=on";
        run(serverCommand({QString(kBin) + "pg_ctl", "-D", data(), "-l",
                           QString::fromStdString((m_root / "server.log").string()), "-w", "-o",
                           options, "start"}));
        m_running = true;
    }

    void stop()
    {
        run(serverCommand({QString(kBin) + "pg_ctl", "-D", data(), "-m", "fast", "-w", "stop"}));
        m_running = false;
    }

    // The folder of the Unix socket; usable as the host of a connection.
    std::string socketFolder() const { return m_root.string(); }
    int port() const { return m_port; }
    const std::filesystem::path& folder() const { return m_root; }

    // Runs SQL as the superuser; gives the rows, unaligned, one a line. Throws on an error.
    std::string sql(const std::string& statements, const std::string& database = "postgres") const
    {
        return run({QString(kBin) + "psql", "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-h",
                    QString::fromStdString(socketFolder()), "-p", QString::number(m_port), "-U",
                    kAdmin, "-d", QString::fromStdString(database), "-c",
                    QString::fromStdString(statements)});
    }

    // Runs a program with the environment that points libpq's tools at this server as the
    // superuser (PGHOST, PGPORT, PGUSER); gives its output and throws when it fails.
    std::string runWithServerEnvironment(const QStringList& command) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("PGHOST", QString::fromStdString(socketFolder()));
        environment.insert("PGPORT", QString::number(m_port));
        environment.insert("PGUSER", kAdmin);
        return run(command, environment);
    }

private:
    QString data() const { return QString::fromStdString((m_root / "data").string()); }

    QStringList serverCommand(QStringList command) const
    {
        if (!m_owner.empty())
            command = QStringList{"runuser", "-u", QString::fromStdString(m_owner), "--"} + command;
        return command;
    }

    static std::string
    run(const QStringList& command,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start(command.front(), command.mid(1));
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0)
            throw std::runtime_error(("failed: " + command.join(' ') + "\n" +
                                      QString::fromUtf8(process.readAllStandardError()))
                                         .toStdString());
        return QString::fromUtf8(process.readAllStandardOutput()).toStdString();
    }

    static int freePort()
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("no free port");
        ::close(fd);
        return ntohs(address.sin_port);
    }

    void makeCertificate() const
    {
        if (std::filesystem::exists(m_root / "data" / "server.crt"))
            return;
        run(serverCommand({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                           "-subj", "/CN=localhost", "-keyout", data() + "/server.key", "-out",
                           data() + "/server.crt"}));
        run(serverCommand({"chmod", "600", data() + "/server.key"}));
    }

    std::filesystem::path m_root;
    std::string m_owner; // empty: the server runs as the test's own user
    int m_port = 0;
    bool m_running = false;
};
