#pragma once

#include "scores/ScoreRecorder.h"
#include "scores/ScoreTable.h"

#include <functional>
#include <string>
#include <vector>

class Dialogs;
class Session;

// The main screen's top-10 table. After every checked exercise it reads the file, enters the
// running points, writes the file back and reads it again, so the list lines always show what
// the file holds. Other copies of the program may share the file: the whole round runs under
// the lock of the file's folder. A file that cannot be read or written is never replaced and
// does not stop play; the child is told once.
class ScoreBook final : public ScoreRecorder {
public:
    using LinesListener = std::function<void(const std::vector<std::string>&)>;

    // Saves to the session's score file, under its player's name at the time of each entry.
    // Clears away what saves killed half-way left beside the file.
    ScoreBook(const Session& session, Dialogs& dialogs);

    void seriesStarted() override;
    void recordCheckedExercise(int points, int level) override;

    const ScoreTable& table() const { return m_table; }
    // The ten list lines of the table as last read (empty names and zeros before the first
    // checked exercise).
    const std::vector<std::string>& lines() const { return m_lines; }
    // Called with the ten new lines every time the table is read, e.g. to refill the scores
    // screen.
    void setLinesListener(LinesListener listener) { m_listener = std::move(listener); }

private:
    // False when the file is there but could not be read.
    bool loadScoreTable();
    // Takes the series' own earlier entry out before its new points go in.
    void insertScore(int points, int level);
    bool saveScoreTable();
    void reportNotSaved();

    const Session& m_session;
    Dialogs& m_dialogs;
    ScoreTable m_table;
    std::vector<std::string> m_lines;
    LinesListener m_listener;
    bool m_saveFailureShown = false;

    // The running series' entry as the file holds it, and how many identical entries (the
    // same name, score and level) the file held right after it went in: while that many are
    // still there, one of them is the series' own.
    struct SeriesEntry {
        bool inTable = false;
        ScoreEntry entry;
        int copies = 0;
    } m_series;
};
