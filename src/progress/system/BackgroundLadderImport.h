#pragma once

#include <QString>

#include <atomic>
#include <filesystem>
#include <thread>

// Reads an earlier version's ladder file (see importOldLadderFile) into the progress database
// on a thread of its own, with a connection of its own, so that a large file costs the first
// window nothing and the screens never wait on it. Ends, unfinished if need be, when destroyed.
class BackgroundLadderImport {
public:
    BackgroundLadderImport(QString ladderFile, std::filesystem::path database);
    ~BackgroundLadderImport();
    BackgroundLadderImport(const BackgroundLadderImport&) = delete;
    BackgroundLadderImport& operator=(const BackgroundLadderImport&) = delete;

    // Waits until the import is over; for tests.
    void wait();
    bool done() const { return m_done; }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};
