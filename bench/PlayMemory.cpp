// ZOMMEL itself, exactly as main() starts it, played by a driver inside the process: it types a
// name, fills each row (right about two times in three, as a child who mostly gets it), checks
// it, closes every box and starts a new series at the end of one. After the checkpoints in
// ZOMMEL_BENCH_CHECKPOINTS (exercises, comma separated; the last ends the run) it prints
// "exercises N rss_kb R" on stdout. With ZOMMEL_BENCH_QUICK_EXIT set it ends there without
// tearing anything down, for a heap profiler. bench/play-memory.sh runs it in a folder of its own.
#include "app/ui/Application.h"
#include "exercise/Palette.h"
#include "exercise/ui/MainScreen.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

long residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

class Player {
public:
    Player()
    {
        std::stringstream list(std::getenv("ZOMMEL_BENCH_CHECKPOINTS")
                                   ? std::getenv("ZOMMEL_BENCH_CHECKPOINTS")
                                   : "100,1000,3000");
        for (std::string item; std::getline(list, item, ',');)
            m_checkpoints.push_back(std::stol(item));
    }

    // One action a pass of the event loop, as a quick child makes them.
    void step()
    {
        if (m_trace && ++m_steps % 2000 == 0)
            std::fprintf(stderr, "step %ld modal %s exercises %ld\n", m_steps,
                         QApplication::activeModalWidget()
                             ? QApplication::activeModalWidget()->metaObject()->className()
                             : "-",
                         m_exercises);
        if (QWidget* modal = QApplication::activeModalWidget()) {
            closeBox(modal);
            return;
        }
        MainScreen* main = mainScreen();
        if (main == nullptr || m_busy)
            return;
        ExerciseRules& rules = main->rules();
        const MainScreenState& state = rules.state();
        if (state.series.count != m_seriesCount) {
            if (state.series.count > m_seriesCount)
                exerciseDone(state.series.count - m_seriesCount);
            m_seriesCount = state.series.count;
        }
        if (state.again.visible) {
            act([&rules] { rules.restart(); });
            m_seriesCount = 0;
            return;
        }
        const Exercise& row = state.exercise;
        if (!row.open)
            return;
        if (!row.filled[static_cast<std::size_t>(Exercise::kLastCircle)]) {
            if (row.cursor == row.answerStart)
                m_rightRow = std::uniform_int_distribution<int>(0, 2)(m_random) != 0;
            act([&rules, choice = choiceFor(row)] { rules.choose(choice); });
            return;
        }
        act([&rules] { rules.check(); });
    }

private:
    // Out of this timer's own call: a box the action opens runs a loop of its own, in which
    // this timer must fire again to close it.
    template <typename Action> void act(Action action)
    {
        m_busy = true;
        QTimer::singleShot(0, qApp, [this, action] {
            action();
            m_busy = false;
        });
    }

    int choiceFor(const Exercise& row)
    {
        const ColourIndex wanted = row.pattern[static_cast<std::size_t>(row.cursor)];
        for (int c = 0; c < kColourCount; ++c)
            if ((ChoiceIndices[static_cast<std::size_t>(c)] == wanted) == m_rightRow)
                return c;
        return 0;
    }

    static MainScreen* mainScreen()
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* main = qobject_cast<MainScreen*>(top); main && main->isVisible())
                return main;
        return nullptr;
    }

    static void closeBox(QWidget* modal)
    {
        if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            input->setTextValue("Bench");
            input->accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (QPushButton* button = box->defaultButton())
                button->click();
            else
                box->accept();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->accept();
        }
    }

    void exerciseDone(long count)
    {
        m_exercises += count;
        while (!m_checkpoints.empty() && m_exercises >= m_checkpoints.front()) {
            std::printf("exercises %ld rss_kb %ld\n", m_exercises, residentKb());
            std::fflush(stdout);
            m_checkpoints.erase(m_checkpoints.begin());
            if (m_checkpoints.empty()) {
                // What is still held then is what the run built up: a heap profiler sees it all.
                if (std::getenv("ZOMMEL_BENCH_QUICK_EXIT"))
                    std::_Exit(0);
                QApplication::exit(0);
            }
        }
    }

    const bool m_trace = std::getenv("ZOMMEL_BENCH_TRACE") != nullptr;
    long m_steps = 0;
    std::vector<long> m_checkpoints;
    long m_exercises = 0;
    bool m_busy = false;
    int m_seriesCount = 0;
    bool m_rightRow = true;
    std::mt19937 m_random{32};
};

void startPlaying()
{
    auto* player = new Player;
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, qApp, [player] { player->step(); });
    timer->start(
        std::atoi(std::getenv("ZOMMEL_BENCH_STEP_MS") ? std::getenv("ZOMMEL_BENCH_STEP_MS") : "1"));
}

} // namespace
Q_COREAPP_STARTUP_FUNCTION(startPlaying)

int main(int argc, char** argv)
{
    return runZommel(argc, argv);
}
