#include "scores/ScoreBook.h"

#include "platform/Dialogs.h"
#include "platform/Session.h"
#include "scores/InsertScore.h"
#include "scores/ScoreFile.h"
#include "scores/ScoreListLine.h"

ScoreBook::ScoreBook(const Session& session, Dialogs& dialogs)
    : m_session(session), m_dialogs(dialogs), m_lines(scoreListLines(m_table))
{
}

void ScoreBook::recordCheckedExercise(int points, int level)
{
    LoadScoreTable();
    InsertScore(m_table, m_session.playerName(), points, level);
    SaveScoreTable();
    LoadScoreTable();
}

void ScoreBook::LoadScoreTable()
{
    ::LoadScoreTable(m_session.scoreFile(), m_table);
    m_lines = scoreListLines(m_table);
    if (m_listener)
        m_listener(m_lines);
}

void ScoreBook::SaveScoreTable()
{
    if (::SaveScoreTable(m_session.scoreFile(), m_table) == ScoreFileSave::Saved ||
        m_saveFailureShown)
        return;
    // Once per run: a box after every exercise would stop the game.
    m_saveFailureShown = true;
    m_dialogs.showMessage("De scores konden niet bewaard worden.\nJe kunt gewoon verder spelen.",
                          "SCORES NIET BEWAARD", DialogIcon::Exclamation);
}
