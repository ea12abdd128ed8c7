#include "classserver/RunProgress.h"

#include "classserver/ServerFault.h"
#include "progress/NoProgressStore.h"
#include "progress/system/SqliteEngine.h"

#include <QTimer>

RunProgress::RunProgress(const std::filesystem::path& localFile, ServerNotes notes,
                         const Clock& clock, const ServerAddressResult& setting)
{
    if (localFile.empty())
        return;
    m_local.emplace(sqliteEngine(localFile));
    if (setting.address) {
        m_class = std::make_unique<ClassServer>(*setting.address, *m_local, localFile, notes,
                                                isoUtc(clock.now()));
    } else if (!setting.error.empty()) {
        // The text is copied because the setting may be gone when the timer fires, and with this
        // object as context the message is dropped if the object is destroyed first.
        QTimer::singleShot(0, this, [notes, text = setting.error] {
            if (notes)
                notes(serverFaultMessage(ServerFault::BadSetting, text));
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
