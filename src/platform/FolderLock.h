#pragma once

#include <filesystem>

// An advisory lock on a folder, shared by every copy of the program that uses it: whoever
// reads, changes and writes a file in the folder under this lock cannot lose what another
// copy wrote meanwhile. The lock is the folder's own (flock on the folder itself), so no
// lock file is left behind. Released when the object goes.
class FolderLock {
public:
    // Waits at most `patienceMs` for another holder; a folder that cannot be opened or a
    // holder that does not let go leaves the lock not held, and the caller goes on without it
    // rather than hang.
    explicit FolderLock(const std::filesystem::path& folder, int patienceMs = 3000);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};
