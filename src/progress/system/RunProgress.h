#pragma once

#include "platform/AdultNotes.h"
#include "platform/Clock.h"
#include "platform/ServerAddress.h"
#include "progress/system/ClassServer.h"
#include "progress/system/PendingProgressStore.h"
#include "progress/system/SqlProgressStore.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

// The run's progress store: this computer's database and, when a class server is set
// (ZOMMEL_SERVER or the [server] group of zommel.ini), the server behind it. A setting that
// cannot be used is noted for the adults once, and the run goes on without server.
// With no local file (no folder for scores) nothing is kept, here or on a server: the server's
// queue lives in the local database.
//
// The screens' thread waits at most kScreensBusyWait for the database: a write it cannot make
// then (another program holds the write lock) waits in a file beside the database and is
// tried again every kRetry until it is in.
class RunProgress final : public QObject {
public:
    static constexpr std::chrono::milliseconds kScreensBusyWait{25};
    static constexpr std::chrono::milliseconds kRetry{1000};

    // tellAdult: where notes for the adults go (the parent's view, standard error). setting:
    // the server setting in force (readServerAddress()).
    RunProgress(const std::filesystem::path& localFile, const AdultNotes::Sink& tellAdult,
                const Clock& clock, const ServerAddressResult& setting);
    ~RunProgress() override;

    ProgressStore& store();
    // Null without a class server.
    ClassServer* classServer() { return m_class.get(); }
    // Where writes wait that the database could not take yet.
    static std::filesystem::path pendingFile(const std::filesystem::path& localFile);

private:
    void retry();

    std::optional<SqlProgressStore> m_local;
    std::unique_ptr<ClassServer> m_class;
    std::unique_ptr<PendingProgressStore> m_pending;
    QTimer m_retry;
};
