#include "progress/system/RunProgress.h"

#include "platform/ServerFault.h"
#include "progress/NoProgressStore.h"
#include "progress/system/SqliteEngine.h"

#include <QTimer>

RunProgress::RunProgress(const std::filesystem::path& localFile, Dialogs& dialogs,
                         const Clock& clock, const ServerAddressResult& setting)
{
    if (localFile.empty())
        return;
    m_local.emplace(sqliteEngine(localFile));
    if (setting.address) {
        m_class = std::make_unique<ClassServer>(*setting.address, *m_local, localFile, dialogs,
                                                isoUtc(clock.now()));
    } else if (!setting.error.empty()) {
        QTimer::singleShot(0, this, [&dialogs, text = setting.error] {
            dialogs.showMessage(serverFaultMessage(ServerFault::BadSetting, text),
                                kServerFaultTitle, DialogIcon::Exclamation);
        });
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
