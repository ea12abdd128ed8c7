#pragma once

#include "progress/system/SqlProgressStore.h"

#include <chrono>
#include <filesystem>

// The progress database in one SQLite file: write-ahead log (readers never wait for the writer,
// a kill leaves every committed exercise), foreign keys on, and a wait of up to `busyWait` for
// another program that is writing the same file. A missing folder is made.
SqlEngine sqliteEngine(const std::filesystem::path& file,
                       std::chrono::milliseconds busyWait = std::chrono::seconds(10));
