/*
 * Runs the import on its own thread, which polls m_stop while it works and sets m_done at the end.
 */
#include "progress/system/BackgroundLadderImport.h"

#include "progress/system/LadderImport.h"
#include "progress/system/SqlProgressStore.h"
#include "progress/system/SqliteEngine.h"

#include <QFileInfo>

BackgroundLadderImport::BackgroundLadderImport(QString ladderFile, std::filesystem::path database)
{
    // Nearly every run: no file, no thread.
    if (!QFileInfo::exists(ladderFile)) {
        m_done = true;
        return;
    }
    m_thread = std::thread([this, file = std::move(ladderFile), database = std::move(database)] {
        {
            // The inner block destroys the store before m_done is set.
            SqlProgressStore store(sqliteEngine(database));
            importOldLadderFile(file, store, [this] { return m_stop.load(); });
        }
        m_done = true;
    });
}

BackgroundLadderImport::~BackgroundLadderImport()
{
    // The flag must come before the join, or destruction would wait for the whole import.
    m_stop = true;
    wait();
}

void BackgroundLadderImport::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
