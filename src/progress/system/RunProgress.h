#pragma once

#include "platform/AdultNotes.h"
#include "platform/Clock.h"
#include "platform/ServerAddress.h"
#include "progress/system/ClassServer.h"
#include "progress/system/SqlProgressStore.h"

#include <QObject>

#include <filesystem>
#include <memory>
#include <optional>

// The run's progress store: this computer's database and, when a class server is set
// (ZOMMEL_SERVER or the [server] group of zommel.ini), the server behind it. A setting that
// cannot be used is noted for the adults once, and the run goes on without server.
// With no local file (no folder for scores) nothing is kept, here or on a server: the server's
// queue lives in the local database.
class RunProgress final : public QObject {
public:
    // tellAdult: where notes for the adults go (the parent's view, standard error). setting:
    // the server setting in force (readServerAddress()).
    RunProgress(const std::filesystem::path& localFile, const AdultNotes::Sink& tellAdult,
                const Clock& clock, const ServerAddressResult& setting);

    ProgressStore& store();
    // Null without a class server.
    ClassServer* classServer() { return m_class.get(); }

private:
    std::optional<SqlProgressStore> m_local;
    std::unique_ptr<ClassServer> m_class;
};
