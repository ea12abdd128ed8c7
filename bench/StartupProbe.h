#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

// Ends the process the moment the widget with this object name has painted its first frame,
// printing the peak memory so far ("peak-kb N"); the caller times the process from outside.
inline void endAtFirstFrameOf(const char* objectName)
{
    struct Probe final : QObject {
        const char* name;
        explicit Probe(const char* n) : name(n) {}
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && watched->objectName() == name) {
                // Let this frame reach the screen first.
                QApplication::sync();
                rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                std::printf("peak-kb %ld\n", usage.ru_maxrss);
                std::fflush(stdout);
                ::_exit(0);
            }
            return false;
        }
    };
    qApp->installEventFilter(new Probe(objectName));
}
