#include "app/ui/StopSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The signal reaches the event loop through this pipe.
int g_stopPipe[2] = {-1, -1};
volatile sig_atomic_t g_stopSignal = 0;

void onStopGraceOver(int)
{
    const int signal = g_stopSignal != 0 ? static_cast<int>(g_stopSignal) : SIGTERM;
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void onStopSignal(int signal)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_stopPipe[1], &byte, 1);
    if (g_stopSignal == 0) {
        g_stopSignal = signal;
        ::signal(SIGALRM, onStopGraceOver);
        ::alarm(kStopGraceSeconds);
    }
}
} // namespace

void endOnStopSignals(QCoreApplication& app)
{
    if (::pipe2(g_stopPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_stopPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app,
                     [] { QCoreApplication::exit(0); });
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}
