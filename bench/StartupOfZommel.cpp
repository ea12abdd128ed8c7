// ZOMMEL itself, exactly as main() starts it, ended at the first frame of its main screen, or
// of the start-up screen with ZOMMEL_BENCH_END=frmIntro.
#include "StartupProbe.h"

#include "app/ui/Application.h"

#include <QCoreApplication>

#include <cstdlib>

namespace {
void probe()
{
    const char* screen = std::getenv("ZOMMEL_BENCH_END");
    endAtFirstFrameOf(screen != nullptr && *screen != '\0' ? screen : "frmZommel");
}
} // namespace
Q_COREAPP_STARTUP_FUNCTION(probe)

int main(int argc, char** argv)
{
    return runZommel(argc, argv);
}
