#pragma once

#include "classserver/ServerAddress.h"
#include "classserver/ServerFault.h"
#include "progress/ProgressStore.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <thread>

class SqlProgressStore;

// The parent's view of a teacher on a computer of her class: her login (typed, never kept
// anywhere but here) reads her class from the server. A worker thread copies the class's
// rows into a database in memory, which the view then reads as it reads this computer's, so
// that no screen waits on the network; "Wis dit kind" erases the child on the server and on
// this computer. The copy is gone with this object.
class TeacherClass final : public QObject {
    Q_OBJECT
public:
    // address: the server as this computer has it, with the teacher's login as its user.
    // local: this computer's store. notes: where faults are told (in Dutch, for her).
    TeacherClass(ServerAddress address, std::string password, ProgressStore& local,
                 ServerNotes notes, QObject* parent = nullptr);
    ~TeacherClass() override;

    // Starts copying the class; loaded() follows. Again: a fresh copy.
    void load();
    bool loading() const { return m_loading; }
    // The copy, for the view; empty until loaded(None).
    ProgressStore& store();

Q_SIGNALS:
    void loaded(ServerFault fault);
    // An erasure asked through the store ended.
    void erased(bool onServer);

private:
    class CopyStore;
    struct Worker;
    void onLoaded(ServerFault fault);
    void erase(const std::string& childKey);

    const ServerAddress m_address;
    ProgressStore& m_local;
    ServerNotes m_notes;
    std::unique_ptr<SqlProgressStore> m_copy; // read by the screens' thread
    std::unique_ptr<CopyStore> m_store;
    bool m_loading = false;
    // Shared with the worker thread, which may outlive this object by the rest of a
    // statement: closing the view never waits on the network.
    std::shared_ptr<Worker> m_worker;
    std::thread m_thread;
};
