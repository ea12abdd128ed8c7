// One tick of the help scroll (compose the frame, put it on the panel) with help texts of
// 20, 300 and 3000 lines. Only the lines that can touch the panel are drawn, so the cost
// should not grow with the length of the text.
#include "help/ui/HelpScreen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void helpTick(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath("Help.txt");
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        for (int i = 1; i <= lines; ++i)
            file.write("Klik op een rondje om het de kleur van je keuze te geven.\r\n");
    }
    HelpScreen screen(path.toStdString());
    // Let the text rise until it fills the panel.
    for (int k = 0; k < 300; ++k)
        screen.tick();
    for (auto _ : state) {
        screen.tick();
        benchmark::DoNotOptimize(screen.frame().constBits());
    }
    screen.close();
}

} // namespace

BENCHMARK(helpTick)->Arg(20)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
