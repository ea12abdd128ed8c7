// ZOMMEL itself, exactly as main() starts it, ended at the first frame of its main screen.
#include "StartupProbe.h"

#include "app/ui/Application.h"

#include <QCoreApplication>

namespace {
void probe()
{
    endAtFirstFrameOf("frmZommel");
}
} // namespace
Q_COREAPP_STARTUP_FUNCTION(probe)

int main(int argc, char** argv)
{
    return runZommel(argc, argv);
}
