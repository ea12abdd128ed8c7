#include "app/ui/Application.h"

#include "app/CommandLine.h"
#include "app/ScoreLocation.h"
#include "app/ui/IntroScreen.h"
#include "app/ui/ScreenFlow.h"
#include "app/ui/StopSignals.h"
#include "classserver/RunProgress.h"
#include "classserver/ServerSettingFiles.h"
#include "exercise/system/QtPreferencesStore.h"
#include "media/Narrator.h"
#include "media/SpeakingDialogs.h"
#include "platform/AdultNotes.h"
#include "platform/SystemClock.h"
#include "platform/SystemRandom.h"
#include "platform/Twips.h"
#include "platform/system/AudioSystem.h"
#include "platform/system/EspeakSpeaker.h"
#include "platform/system/QtDialogs.h"
#include "platform/system/QtUrlOpener.h"
#include "platform/system/SdlMidiPlayer.h"
#include "platform/system/SdlSoundOutput.h"
#include "progress/ProgressLocation.h"
#include "progress/system/BackgroundLadderImport.h"
#include "progress/system/LadderImport.h"
#include "scores/Session.h"
#include "ui/Fonts.h"
#include "ui/LayoutScale.h"
#include "ui/Windows.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {
// How long the rest of the program waits for the start-up screen's first frame before it is
// made all the same (a window that is never drawn must not hold up the program).
constexpr int kFirstFrameWait = 250;

// Qt's own lines while it looks for a screen are held back: without one, its English warning
// and abort (status 134) would be all a parent sees.
std::vector<std::string> g_heldMessages;

void holdScreenMessages(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fputs("zommel: er is geen beeldscherm gevonden. ZOMMEL heeft een bureaublad nodig "
                   "(X11 of Wayland): start het vanuit het menu of vanuit een terminal op het "
                   "bureaublad.\n",
                   stderr);
        std::_Exit(1);
    }
    g_heldMessages.push_back(text.toStdString());
}

// Without a scale from the parent, the first screens are drawn for the screen's free area; the
// main screen works the scale out again from its own size once it is shown.
ui::LayoutScale chooseScale(const RunOptions& options)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    QSize area;
    if (screen != nullptr) {
        // The free area less room for the window's frame and title bar, as the style draws
        // them: maximised or not, the window manager frames the main screen.
        area = screen->availableGeometry().size();
        const int frame = QApplication::style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        const int title = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
        area -= QSize(2 * frame, 2 * frame + title);
    }
    if (options.scale) {
        double scale = *options.scale;
        if (!area.isEmpty()) {
            std::string note;
            scale = fittingScale(scale, area.width(), area.height(), note);
            if (!note.empty())
                std::fprintf(stderr, "%s\n", note.c_str());
        }
        return ui::LayoutScale::fixed(scale);
    }
    if (area.isEmpty())
        return ui::LayoutScale::following(1.0);
    return ui::LayoutScale::following(
        std::clamp(scaleToFit(area.width(), area.height()), kMinScale, kMaxScale));
}
// Everything the program is beyond its start-up screen, made while that screen shows its
// three seconds: the sound device with its soundfont, the score file (seeded under the data
// folder's lock), the progress store and the screens to come. The members go in the reverse
// order of their making.
struct Program {
    Program(const RunOptions& options, const ui::LayoutScale& scale, IntroScreen* intro)
        : folder(QCoreApplication::applicationDirPath().toStdString()), sound(audio), midi(audio),
          speaker(audio), narrator(speaker, midi, true), boxes(scale), dialogs(boxes, narrator),
          preferences(QtPreferencesStore::defaultFile()),
          // Installed, the program never writes beside itself: scores go to the user.
          session(
              folder,
              scoreFileLocation(
                  folder,
                  QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString())),
          // Opened at the first exercise, beside the score file; with no folder for scores
          // (installed, no home folder) nothing is kept, rather than a database in whatever
          // folder we started in. With a class server set, every exercise is also sent there
          // in the background and the parent's view reads the whole class; the server's
          // faults are notes for the adults.
          progress(session.scoreFile().empty() ? std::filesystem::path()
                                               : progressDatabaseFile(session.scoreFile()),
                   notes.sink(), SystemClock::instance(), readServerAddress()),
          flow({{random, sound, dialogs, session, preferences, progress.store()},
                midi,
                urls,
                [] { QApplication::exit(0); },
                options.windowed,
                narrator,
                scale,
                [this](const ui::LayoutScale& now) { boxes.setScale(now); },
                {},
                &notes,
                progress.classServer(),
                notes.sink()})
    {
        flow.start(intro);
        // Ladders kept by an earlier version move into the progress store once, behind the
        // first window (a large file takes seconds); until that could be done, the file stays
        // where it is.
        if (!session.scoreFile().empty())
            ladderImport.emplace(oldLadderFile(), progressDatabaseFile(session.scoreFile()));
    }

    const std::filesystem::path folder;
    AudioSystem audio;
    SdlSoundOutput sound;
    SdlMidiPlayer midi;
    // The voice loads with its first phrase, so it costs the start nothing.
    EspeakSpeaker speaker;
    Narrator narrator;
    QtDialogs boxes;
    // Faults the child cannot mend go to the adults: the parent's view and standard error.
    AdultNotes notes;
    SpeakingDialogs dialogs;
    QtPreferencesStore preferences;
    QtUrlOpener urls;
    SystemRandom random;
    Session session;
    RunProgress progress;
    ScreenFlow flow;
    std::optional<BackgroundLadderImport> ladderImport;
};
} // namespace

int runZommel(int argc, char** argv)
{
    const CommandLineResult command =
        parseCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc),
                         std::getenv("ZOMMEL_SCALE"));
    if (!command.error.empty()) {
        std::fprintf(stderr, "%s\n", command.error.c_str());
        return 2;
    }
    if (command.options.showHelp) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (command.options.showVersion) {
        std::fputs(versionText().c_str(), stdout);
        return 0;
    }

    const QtMessageHandler previousHandler = qInstallMessageHandler(holdScreenMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(previousHandler);
    for (const std::string& line : g_heldMessages)
        std::fprintf(stderr, "%s\n", line.c_str());
    g_heldMessages.clear();
    QApplication::setApplicationName("zommel");
    QApplication::setFont(ui::withTextFamily(QApplication::font()));
    // Lets docks match the window to its menu entry.
    QGuiApplication::setDesktopFileName("org.example.veluno.zommel");
    // No application display name: Qt would add it to every window title, and the captions
    // are the program's own texts exactly.
    QApplication::setWindowIcon(ui::programIcon());
    // The goodbye screen ends the program; closing windows on the way does not.
    QApplication::setQuitOnLastWindowClosed(false);
    QTranslator dutch;
    if (dutch.load("qtbase_nl", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&dutch);
    endOnStopSignals(app);
    const ui::LayoutScale scale = chooseScale(command.options);

    // The start-up screen needs none of the rest: it is on the screen first, and the rest is
    // made once it has been drawn (or, should it never be, a moment later).
    auto* intro = new IntroScreen(scale);
    std::optional<Program> program;
    const auto makeProgram = [&] {
        if (!program)
            program.emplace(command.options, scale, intro);
    };
    QObject::connect(intro, &IntroScreen::firstFramePainted, &app,
                     [&] { QTimer::singleShot(0, &app, makeProgram); });
    QTimer::singleShot(kFirstFrameWait, &app, makeProgram);
    intro->show();
    const int status = QApplication::exec();
    if (!program)
        delete intro;
    return status;
}
