#include "progress/system/RunProgress.h"

#include "platform/ServerFault.h"
#include "progress/NoProgressStore.h"
#include "progress/system/SqliteEngine.h"

RunProgress::RunProgress(const std::filesystem::path& localFile, const AdultNotes::Sink& tellAdult,
                         const Clock& clock, const ServerAddressResult& setting)
{
    if (localFile.empty())
        return;
    m_local.emplace(sqliteEngine(localFile));
    if (setting.address) {
        m_class = std::make_unique<ClassServer>(*setting.address, *m_local, localFile, tellAdult,
                                                isoUtc(clock.now()));
    } else if (!setting.error.empty() && tellAdult) {
        tellAdult(serverFaultMessage(ServerFault::BadSetting, setting.error));
    }
}

ProgressStore& RunProgress::store()
{
    if (m_class)
        return m_class->store();
    if (m_local)
        return *m_local;
    return NoProgressStore::instance();
}
