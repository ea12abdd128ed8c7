#include "progress/system/RunProgress.h"

#include "platform/ServerFault.h"
#include "progress/NoProgressStore.h"
#include "progress/system/SqliteEngine.h"

RunProgress::RunProgress(const std::filesystem::path& localFile, const AdultNotes::Sink& tellAdult,
                         const Clock& clock, const ServerAddressResult& setting)
{
    if (localFile.empty())
        return;
    m_local.emplace(sqliteEngine(localFile, kScreensBusyWait));
    if (setting.address) {
        m_class = std::make_unique<ClassServer>(*setting.address, *m_local, localFile, tellAdult,
                                                isoUtc(clock.now()));
    } else if (!setting.error.empty() && tellAdult) {
        tellAdult(serverFaultMessage(ServerFault::BadSetting, setting.error));
    }
    ProgressStore& database = m_class ? m_class->store() : *m_local;
    m_retry.setInterval(kRetry);
    connect(&m_retry, &QTimer::timeout, this, &RunProgress::retry);
    m_pending = std::make_unique<PendingProgressStore>(database, pendingFile(localFile),
                                                       [this] { m_retry.start(); });
    // What an earlier run left waiting goes in once the event loop runs.
    if (m_pending->waiting() > 0)
        m_retry.start();
}

RunProgress::~RunProgress()
{
    // One last try; what is still waiting stays in its file for the next run.
    if (m_pending)
        m_pending->flush();
}

std::filesystem::path RunProgress::pendingFile(const std::filesystem::path& localFile)
{
    return std::filesystem::path(localFile).concat(".pending");
}

void RunProgress::retry()
{
    if (m_pending->flush())
        m_retry.stop();
}

ProgressStore& RunProgress::store()
{
    if (m_pending)
        return *m_pending;
    return NoProgressStore::instance();
}
