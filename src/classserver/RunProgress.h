#pragma once

#include "classserver/ClassServer.h"
#include "classserver/ServerAddress.h"
#include "platform/Clock.h"
#include "progress/system/SqlProgressStore.h"

#include <QObject>

#include <filesystem>
#include <memory>
#include <optional>

// The run's progress store: this computer's database and, when a class server is set
// (ZOMMEL_SERVER or the [server] group of zommel.ini), the server behind it. A setting that
// cannot be used is noted once, when the event loop runs, and the run goes on without server.
// With no local file (no folder for scores) nothing is kept, here or on a server: the server's
// queue lives in the local database.
class RunProgress final : public QObject {
public:
    // notes: where messages for the adults go (not read aloud to the child). setting: the
    // server setting in force (readServerAddress()).
    RunProgress(const std::filesystem::path& localFile, ServerNotes notes, const Clock& clock,
                const ServerAddressResult& setting);

    ProgressStore& store();
    // Null without a class server.
    ClassServer* classServer() { return m_class.get(); }

private:
    std::optional<SqlProgressStore> m_local;
    std::unique_ptr<ClassServer> m_class;
};
