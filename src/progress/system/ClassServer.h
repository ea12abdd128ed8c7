#pragma once

#include "platform/AdultNotes.h"
#include "platform/ServerAddress.h"
#include "platform/system/ServerSender.h"
#include "progress/ClassProgressStore.h"
#include "progress/system/SqlProgressStore.h"

#include <QObject>

#include <chrono>
#include <filesystem>
#include <string>

// What a run needs when a class server is set: the server's store that the parent's view
// reads, the sender that takes this computer's rows there in the background, and at most
// one note to the adults about a fault that needs one (never a box in front of the child). Made
// and used on the thread of the screens.
class ClassServer final : public QObject {
public:
    // local: the store on this computer, kept in localFile. runStarted: ISO 8601 UTC.
    ClassServer(const ServerAddress& address, ProgressStore& local,
                const std::filesystem::path& localFile, AdultNotes::Sink tellAdult,
                const std::string& runStarted,
                std::chrono::milliseconds retry = std::chrono::seconds(10));
    ~ClassServer() override;

    // The store the program writes to and the parent's view reads from.
    ProgressStore& store() { return m_store; }
    ServerSender& sender() { return m_sender; }
    // Whether the run's one note was given.
    bool told() const { return m_told; }

private:
    void faultChanged(ServerFault fault);

    ServerAddress m_address;
    AdultNotes::Sink m_tellAdult;
    SqlProgressStore m_server;
    ServerSender m_sender;
    ClassProgressStore m_store;
    bool m_told = false;
};
