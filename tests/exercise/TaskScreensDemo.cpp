// Shows the main screen with a row of one task, for looking at it under a real X server, for
// pictures of it and for a screen reader: the row stays as chosen, whatever the screen's own
// rules lay out meanwhile. Prints what the voice says before the row. Test-only; it is no part
// of the program.
//
//   zommel_task_screens nadoen|verder|anders|stukje [open|fout] [vormpjes]
#include "TaskStates.h"
#include "exercise/TaskTexts.h"
#include "exercise/ui/ExerciseView.h"
#include "exercise/ui/MainScreen.h"
#include "media/MusicHolder.h"
#include "media/SpokenText.h"
#include "scores/Session.h"
#include "support/FakeMidiPlayer.h"
#include "support/FakeRandom.h"
#include "support/MemoryPreferences.h"
#include "support/RecordingScores.h"
#include "support/RecordingSound.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const char* wanted = argc > 1 ? argv[1] : "";
    const Task* task = nullptr;
    for (const Task& t : task_states::kTasks)
        if (std::strcmp(task_states::nameOf(t), wanted) == 0)
            task = &t;
    if (task == nullptr) {
        std::fprintf(stderr, "zommel_task_screens nadoen|verder|anders|stukje [open|fout] "
                             "[vormpjes]\n");
        return 2;
    }
    const std::string spoken = spoken::readAloud(std::string(taskSpoken(*task)));
    std::printf("%s\n", spoken.c_str());
    std::fflush(stdout);
    const bool wrong = argc > 2 && std::strcmp(argv[2], "fout") == 0;
    const bool shapes = argc > 3 && std::strcmp(argv[3], "vormpjes") == 0;
    const MainScreenState state =
        task_states::stateOf(*task, wrong ? task_states::Phase::Wrong : task_states::Phase::Open);

    FakeRandom random{{0.05, 0.55, 0.25, 0.85, 0.45, 0.65, 0.15, 0.95, 0.35, 0.75}};
    RecordingSound sound;
    ScriptedDialogs dialogs;
    RecordingScores scores;
    FakeMidiPlayer midi;
    Session session{ZOMMEL_RUNTIME_DIR, {}};
    MusicHolder music(midi, ZOMMEL_RUNTIME_DIR);
    MemoryPreferences preferences;
    MainScreen screen({{.random = random,
                        .sound = sound,
                        .dialogs = dialogs,
                        .session = session,
                        .preferences = preferences},
                       scores,
                       music,
                       [](const std::string& name) { return SoundClip("clip:" + name); },
                       Narrator::none()},
                      ui::LayoutScale::following(1.0));
    screen.startSeries();
    auto* view = screen.findChild<ExerciseView*>();
    // The screen shows its own state again when it is laid out anew; this row goes over it.
    QTimer keep;
    QObject::connect(&keep, &QTimer::timeout, [&] { view->show(state, shapes); });
    keep.start(100);
    screen.showFullScreen();
    return app.exec();
}
