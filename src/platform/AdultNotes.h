#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// Short Dutch notes for the adults about faults a child cannot mend (a class server that
// refuses the login, a progress file that cannot be written): shown in the parent's view and
// written to standard error, never as a box in front of the child. A note says what is wrong
// and what still works; it never holds a child's name or result. Each note is kept once, in the
// order it first came, and written once. Safe to use from any thread.
class AdultNotes {
public:
    // What a service that reports its messages is handed: adds the note.
    using Sink = std::function<void(const std::string& note)>;

    // New notes are written to `log` (nothing where null), one line each.
    explicit AdultNotes(std::FILE* log = stderr) : m_log(log) {}
    AdultNotes(const AdultNotes&) = delete;
    AdultNotes& operator=(const AdultNotes&) = delete;

    // Keeps the note unless it is kept already; empty notes are ignored.
    void add(const std::string& note);
    // A sink that adds to these notes, which must outlive it.
    Sink sink()
    {
        return [this](const std::string& note) { add(note); };
    }

    std::vector<std::string> notes() const;

    // `changed` is called after each new note, on the thread that added it, so it should only
    // pass the news on (a queued call to the screen's thread); gives the watch's number.
    int watch(std::function<void()> changed);
    // Once this returns, the watch is never called again.
    void unwatch(int watch);

private:
    std::FILE* m_log;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_notes;
    std::map<int, std::function<void()>> m_watches;
    int m_nextWatch = 1;
};
