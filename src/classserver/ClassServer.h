#pragma once

#include "classserver/ClassProgressStore.h"
#include "classserver/ServerAddress.h"
#include "classserver/ServerFault.h"
#include "classserver/ServerSender.h"

#include <QObject>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>

// What a run needs when a class server is set: the store the program writes to, the sender
// that takes this computer's rows to the server in the background, the kinds' difficulties
// the whole class's answers tell, and at most one note to the adults about a fault that needs
// one. Made and used on the thread of the screens; nothing here waits on the network.
class ClassServer final : public QObject {
public:
    // local: the store on this computer, kept in localFile. runStarted: ISO 8601 UTC.
    // notes: where the run's one message for the adults goes.
    ClassServer(const ServerAddress& address, ProgressStore& local,
                const std::filesystem::path& localFile, ServerNotes notes,
                const std::string& runStarted,
                std::chrono::milliseconds retry = std::chrono::seconds(10),
                std::chrono::milliseconds recheck = std::chrono::minutes(10));
    ~ClassServer() override;

    // The store the program writes to and the parent's view reads from.
    ProgressStore& store() { return m_store; }
    ServerSender& sender() { return m_sender; }
    const ServerAddress& address() const { return m_address; }
    ProgressStore& localStore() { return m_local; }
    // The teacher's login of this computer's class, as the setup script names it.
    std::string teacherUser() const;
    // Whether the run's one message was given.
    bool told() const { return m_told; }

    // The kinds' difficulties from the class's answers, once the sender fetched them.
    std::optional<std::vector<KindDifficulty>> classDifficulties() const;

private:
    void faultChanged(ServerFault fault);
    void fetchClassAnswers(PgConnection& server, PgDeadline deadline);

    ServerAddress m_address;
    ServerNotes m_notes;
    ProgressStore& m_local;
    ServerSender m_sender;
    ClassProgressStore m_store;
    bool m_told = false;
    mutable std::mutex m_kindsMutex;
    std::optional<std::vector<KindDifficulty>> m_classKinds;
};
