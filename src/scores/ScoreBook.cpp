#include "scores/ScoreBook.h"

#include "platform/Dialogs.h"
#include "platform/FolderLock.h"
#include "scores/InsertScore.h"
#include "scores/ScoreFile.h"
#include "scores/ScoreListLine.h"
#include "scores/Session.h"

#include <system_error>

namespace {

int countOf(const ScoreTable& table, const ScoreEntry& entry)
{
    int count = 0;
    for (int k = 1; k <= ScoreTable::kSlots; ++k)
        count += table.slot(k) == entry ? 1 : 0;
    return count;
}

// Takes out the lowest of the identical entries; the slots below move up and slot 10 empties.
void removeOne(ScoreTable& table, const ScoreEntry& entry)
{
    for (int k = ScoreTable::kSlots; k >= 1; --k) {
        if (!(table.slot(k) == entry))
            continue;
        for (int j = k; j < ScoreTable::kSlots; ++j)
            table.slot(j) = table.slot(j + 1);
        table.slot(ScoreTable::kSlots) = ScoreEntry{};
        return;
    }
}

} // namespace

ScoreBook::ScoreBook(const Session& session, Dialogs& dialogs)
    : m_session(session), m_dialogs(dialogs), m_lines(scoreListLines(m_table))
{
    const auto& file = m_session.scoreFile();
    if (file.empty())
        return;
    const FolderLock lock(file.parent_path());
    if (lock.held())
        removeLeftoverSaves(file);
}

void ScoreBook::seriesStarted()
{
    m_series = SeriesEntry{};
}

void ScoreBook::recordCheckedExercise(int points, int level)
{
    const auto& file = m_session.scoreFile();
    bool saved = false;
    {
        std::error_code ignored;
        if (!file.empty())
            std::filesystem::create_directories(file.parent_path(), ignored);
        // Another copy of the program may save between our read and our write; under the lock
        // it waits, and we read what it saved.
        const FolderLock lock(file.empty() ? std::filesystem::path() : file.parent_path());
        if (loadScoreTable() && mayReplaceScoreFile(file)) {
            insertScore(points, level);
            saved = saveScoreTable();
            loadScoreTable();
        }
    }
    // The lock is let go first: the box waits for the child, other copies must not.
    if (!saved)
        reportNotSaved();
}

bool ScoreBook::loadScoreTable()
{
    const ScoreFileRead read = ::loadScoreTable(m_session.scoreFile(), m_table);
    m_lines = scoreListLines(m_table);
    if (m_listener)
        m_listener(m_lines);
    return read != ScoreFileRead::Unreadable;
}

void ScoreBook::insertScore(int points, int level)
{
    const bool ownStillThere =
        m_series.inTable && countOf(m_table, m_series.entry) >= m_series.copies;
    // A wrong answer leaves the points as they were, and the entry where it is.
    if (ownStillThere && m_series.entry.score == points && m_series.entry.level == level)
        return;
    if (ownStillThere)
        removeOne(m_table, m_series.entry);
    m_series = SeriesEntry{};
    if (const auto slot = ::insertScore(m_table, m_session.playerName(), points, level)) {
        // As the file will give it back: the name in the file's letters.
        ScoreTable asSaved;
        readScoreRecords(scoreFileBytes(m_table), asSaved);
        m_series = {true, asSaved.slot(*slot), countOf(asSaved, asSaved.slot(*slot))};
    }
}

bool ScoreBook::saveScoreTable()
{
    return ::saveScoreTable(m_session.scoreFile(), m_table) == ScoreFileSave::Saved;
}

void ScoreBook::reportNotSaved()
{
    if (m_saveFailureShown)
        return;
    // Once per run: a box after every exercise would stop the game.
    m_saveFailureShown = true;
    m_dialogs.showMessage("De scores konden niet bewaard worden.\nJe kunt gewoon verder spelen.",
                          "SCORES NIET BEWAARD", DialogIcon::Exclamation);
}
