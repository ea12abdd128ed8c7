#pragma once

#include "platform/UrlOpener.h"

#include <QCoreApplication>
#include <QElapsedTimer>

// Lets timers tick for a while, as they do behind an open box.
inline void runEventsFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// As QTest::qWaitFor, without its 10 ms sleeps between rounds, for timers of a millisecond.
template <typename Predicate> bool waitFor(Predicate done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// A desktop that accepts every link and opens nothing.
struct NoUrls final : UrlOpener {
    bool openUrl(const std::string&) override { return true; }
};
