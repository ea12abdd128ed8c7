// Plays the part of the main screen after every checked exercise, as fast as it can: the score
// book reads the file, enters a score one higher than the last as a series of its own, writes
// the file and reads it again. After each finished round it writes the score it entered to stdout,
// so that whoever kills it knows which save was complete.
//   zommel_score_saver <score file>
#include "scores/ScoreBook.h"
#include "scores/Session.h"
#include "support/ScriptedDialogs.h"

#include <cstdio>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    Session session(".", argv[1]);
    session.setPlayerName("Lotte");
    ScriptedDialogs dialogs;
    ScoreBook book(session, dialogs);
    book.recordCheckedExercise(0, 1); // reads what the last run left; 0 never enters
    for (int points = static_cast<int>(book.table().slot(1).score) + 1;; ++points) {
        // Each save its own series, so that each adds an entry.
        book.seriesStarted();
        book.recordCheckedExercise(points, 1 + points % 3);
        if (book.table().slot(1).score != points)
            return 1; // the file did not take the score
        const std::string line = std::to_string(points) + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            return 1;
    }
}
