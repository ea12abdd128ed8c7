/*
 * Checks that reports to AdultNotes, through add() or a sink, end up in one list without repeats,
 * in order of first arrival. A Log in memory stands in for the log file, so the tests can compare
 * the kept notes with the lines written. Log is declared before the notes that write to it, so it
 * is destroyed after them.
 */
#include "platform/AdultNotes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

// What the notes wrote to their log.
struct Log {
    char* text = nullptr;
    std::size_t size = 0;
    // Must stay below text and size: their initialisers would otherwise run after the stream was
    // opened on them.
    std::FILE* file = open_memstream(&text, &size);
    ~Log()
    {
        std::fclose(file);
        // The buffer belongs to the caller, but only after fclose, which may still write to it.
        std::free(text);
    }
    std::string written()
    {
        // text and size are only up to date after a flush.
        std::fflush(file);
        return std::string(text, size);
    }
};

TEST(AdultNotes, EachNoteIsKeptAndWrittenOnceInTheOrderItFirstCame)
{
    Log log;
    AdultNotes notes(log.file);
    const AdultNotes::Sink server = notes.sink();
    server("De klassenserver kan nu niet gebruikt worden.");
    notes.add("De voortgang kon niet bewaard worden.");
    server("De klassenserver kan nu niet gebruikt worden.");
    // An empty report leaves no note and no line.
    notes.add("");
    notes.add("De voortgang kon niet bewaard worden.");
    EXPECT_EQ(notes.notes(), (std::vector<std::string>{
                                 "De klassenserver kan nu niet gebruikt worden.",
                                 "De voortgang kon niet bewaard worden.",
                             }));
    EXPECT_EQ(log.written(), "zommel: De klassenserver kan nu niet gebruikt worden.\n"
                             "zommel: De voortgang kon niet bewaard worden.\n");
}

TEST(AdultNotes, WatchersHearOfEachNewNoteUntilTheyStopWatching)
{
    AdultNotes notes(nullptr);
    int heard = 0;
    const int watch = notes.watch([&] { ++heard; });
    notes.add("een");
    notes.add("een");
    notes.add("twee");
    EXPECT_EQ(heard, 2);
    notes.unwatch(watch);
    notes.add("drie");
    EXPECT_EQ(heard, 2);
    // "drie" is still kept, though nobody watches.
    EXPECT_EQ(notes.notes().size(), 3u);
}

// A sender's thread reports while the screens' thread reads.
TEST(AdultNotes, NotesFromSeveralThreadsAreEachKeptOnce)
{
    Log log;
    AdultNotes notes(log.file);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&notes, sink = notes.sink()] {
            for (int n = 0; n < 200; ++n) {
                sink("melding " + std::to_string(n % 50));
                (void)notes.notes();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    // 4 threads x 200 reports give 800, but n % 50 leaves 50 different texts, each sent 16 times.
    EXPECT_EQ(notes.notes().size(), 50u);
    const std::string written = log.written();
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 50);
}

} // namespace
