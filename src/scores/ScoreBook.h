#pragma once

#include "exercise/ScoreRecorder.h"
#include "scores/ScoreTable.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class Dialogs;

// The main screen's top-10 table. After every checked exercise it reads the file, enters the
// running points, writes the file back and reads it again, so the list lines always show what
// the file holds. A file that cannot be written does not stop play; the child is told once.
class ScoreBook final : public ScoreRecorder {
  public:
    using LinesListener = std::function<void(const std::vector<std::string>&)>;

    ScoreBook(std::filesystem::path file, Dialogs& dialogs);

    void recordCheckedExercise(int points, int level) override;

    const ScoreTable& table() const { return m_table; }
    // The ten list lines of the table as last read (empty names and zeros before the first
    // checked exercise).
    const std::vector<std::string>& lines() const { return m_lines; }
    // Called with the ten new lines every time the table is read, e.g. to refill the scores
    // screen.
    void setLinesListener(LinesListener listener) { m_listener = std::move(listener); }

  private:
    void LoadScoreTable();
    void SaveScoreTable();

    std::filesystem::path m_file;
    Dialogs& m_dialogs;
    ScoreTable m_table;
    std::vector<std::string> m_lines;
    LinesListener m_listener;
    bool m_saveFailureShown = false;
};
