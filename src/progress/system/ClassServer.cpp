#include "progress/system/ClassServer.h"

#include "progress/system/PostgresEngine.h"
#include "progress/system/SentTables.h"

ClassServer::ClassServer(const ServerAddress& address, ProgressStore& local,
                         const std::filesystem::path& localFile, AdultNotes::Sink tellAdult,
                         const std::string& runStarted, std::chrono::milliseconds retry)
    : m_address(address), m_tellAdult(std::move(tellAdult)), m_server(postgresEngine(address)),
      m_sender(address, QString::fromStdString(localFile.string()), progressSentTables(runStarted),
               retry),
      m_store(local, m_server, [this] { m_sender.wake(); })
{
    // Queued: the sender's thread reports, the screens' thread shows.
    connect(&m_sender, &ServerSender::faultChanged, this, &ClassServer::faultChanged,
            Qt::QueuedConnection);
    m_store.setClassDifficulties([this] { return m_server.difficultiesFromAnswers(); });
    m_sender.start();
}

ClassServer::~ClassServer()
{
    // What the run wrote last (a series broken off by closing the program) goes now if the
    // server answers; the screens are gone by then.
    m_sender.finish();
}

void ClassServer::faultChanged(ServerFault fault)
{
    if (m_told || !needsTelling(fault))
        return;
    m_told = true;
    const std::string where =
        m_address.host.empty() || m_address.host.front() == '/' ? std::string() : m_address.host;
    if (m_tellAdult)
        m_tellAdult(serverFaultMessage(fault, where));
}
