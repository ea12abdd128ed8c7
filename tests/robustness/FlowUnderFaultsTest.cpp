// The whole program's screens under the faults of a school machine and of a child's clicking:
// time-outs while another screen or box is open, no sound device, no soundfont, no folder the
// scores can be written to.
#include "app/ui/IntroScreen.h"
#include "app/ui/ScreenFlow.h"
#include "exercise/Palette.h"
#include "exercise/ui/CircleShape.h"
#include "exercise/ui/MainScreen.h"
#include "exercise/ui/PictureButton.h"
#include "help/ui/HelpScreen.h"
#include "platform/UrlOpener.h"
#include "platform/system/AudioSystem.h"
#include "platform/system/SdlMidiPlayer.h"
#include "platform/system/SdlSoundOutput.h"
#include "scores/Session.h"
#include "screens/ui/AboutScreen.h"
#include "support/EventLoop.h"
#include "support/FakeRandom.h"
#include "support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

int countTitled(const ScriptedDialogs& dialogs, const std::string& title)
{
    const auto titles = dialogs.titles();
    return static_cast<int>(std::count(titles.begin(), titles.end(), title));
}

const std::string kVerdictWrong = "OEPS ! FOUT !";
const std::string kVerdictRight = "PRIMA !";
const std::string kSeriesEnd = "EINDE VAN DE OEFENING !";
constexpr int kSeriesTimeLimit = 60000; // ms

// The program's screens over real sound objects, with the score file in a temporary folder.
class FlowUnderFaults : public ::testing::Test {
protected:
    void TearDown() override
    {
        flow.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        midi.reset();
        sound.reset();
        audio.reset();
        unsetenv("SDL_SOUNDFONTS");
    }

    // A sound device that plays faster than real time, into a file.
    void useFastSoundDevice()
    {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (folder / "out.raw").c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
    }

    // Opens the sound device as SDL_AUDIODRIVER says and starts the program up to the main screen.
    void startUp(const fs::path& scoreFile)
    {
        audio = std::make_unique<AudioSystem>();
        sound = std::make_unique<SdlSoundOutput>(*audio);
        midi = std::make_unique<SdlMidiPlayer>(*audio);
        session = std::make_unique<Session>(ZOMMEL_RUNTIME_DIR, scoreFile);
        flow = std::make_unique<ScreenFlow>(
            ScreenFlow::Services{{random, *sound, dialogs, *session}, *midi, urls, [] {}});
        flow->start();
        flow->introScreen()->startTimer().start(1);
        ASSERT_TRUE(QTest::qWaitFor([this] { return flow->mainScreen() != nullptr; }, 5000));
        main = flow->mainScreen();
    }

    template <typename W> W* child(const char* name)
    {
        auto* widget = main->findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    void clickTool(const char* name)
    {
        QTest::mouseClick(child<PictureButton>(name), Qt::LeftButton);
    }

    // Ticks "15 seconden" in the settings panel and closes it, which starts a timed series.
    void startTimedSeries()
    {
        clickTool("imgInstellen");
        child<QCheckBox>("chkTijd")->setChecked(true);
        QTest::mouseClick(child<QPushButton>("cmdInstellen"), Qt::LeftButton);
        ASSERT_TRUE(main->countdownTimer().isActive());
    }

    // Plays one exercise right with the mouse: the colour of each open circle, then "Juist ?".
    void answerRightWithTheMouse()
    {
        while (main->state().exercise.open && !main->state().check.visible) {
            const Rgb wanted = main->state().solutionFill(main->state().exercise.cursor);
            const auto k = std::find(ChoiceColours.begin(), ChoiceColours.end(), wanted) -
                           ChoiceColours.begin();
            ASSERT_LT(k, 10);
            QTest::mouseClick(child<CircleShape>(("imgKeuze" + std::to_string(k)).c_str()),
                              Qt::LeftButton);
        }
        // The last circle, then the check.
        const Rgb wanted = main->state().solutionFill(13);
        const auto k =
            std::find(ChoiceColours.begin(), ChoiceColours.end(), wanted) - ChoiceColours.begin();
        QTest::mouseClick(child<CircleShape>(("imgKeuze" + std::to_string(k)).c_str()),
                          Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>("cmdControleer"), Qt::LeftButton);
    }

    FakeRandom random{{0.3, 0.7, 0.1, 0.9, 0.5, 0.2, 0.8}};
    ScriptedDialogs dialogs;
    NoUrls urls;
    TempFolder temp;
    const fs::path& folder = temp.path();
    std::unique_ptr<AudioSystem> audio;
    std::unique_ptr<SdlSoundOutput> sound;
    std::unique_ptr<SdlMidiPlayer> midi;
    std::unique_ptr<Session> session;
    std::unique_ptr<ScreenFlow> flow;
    MainScreen* main = nullptr;
};

enum class OpenInFront { AboutScreen, HelpScreen, SettingsPanel, CloseQuestion };

class TimeOutsBehind : public FlowUnderFaults, public ::testing::WithParamInterface<OpenInFront> {};

// The countdown runs out again and again behind whatever is open that leaves the row in sight,
// while the child clicks every choice as each verdict box comes up: each exercise is checked
// once, the series stops at ten. A screen that hides the row holds the countdown until it goes.
TEST_P(TimeOutsBehind, EveryExerciseIsCheckedOnceAndTheSeriesStopsAtItsLength)
{
    useFastSoundDevice();
    startUp(folder / "Data" / "scores1.dat");
    startTimedSeries();
    main->countdownTimer().setInterval(1);

    int extraChecksSeen = 0;
    dialogs.whileOpen = [&](const ScriptedDialogs::Shown& box) {
        if (box.title == kVerdictWrong || box.title == kVerdictRight) {
            const int count = main->state().series.count;
            for (int k = 0; k < 10; ++k)
                QTest::mouseClick(child<CircleShape>(("imgKeuze" + std::to_string(k)).c_str()),
                                  Qt::LeftButton);
            runEventsFor(15); // more ticks while the box is open
            extraChecksSeen += main->state().series.count != count;
        }
        if (box.kind == ScriptedDialogs::Shown::Kind::YesNo) {
            // The whole series runs out behind the close question.
            EXPECT_TRUE(
                waitFor([&] { return countTitled(dialogs, kSeriesEnd) > 0; }, kSeriesTimeLimit));
            runEventsFor(100);
        }
    };

    switch (GetParam()) {
    case OpenInFront::AboutScreen:
        clickTool("imgInfo");
        break;
    case OpenInFront::HelpScreen:
        clickTool("imgHelp");
        break;
    case OpenInFront::SettingsPanel:
        clickTool("imgInstellen");
        break;
    case OpenInFront::CloseQuestion:
        clickTool("imgSluiten");
        break;
    }
    if (GetParam() == OpenInFront::AboutScreen || GetParam() == OpenInFront::HelpScreen) {
        runEventsFor(150);
        EXPECT_EQ(countTitled(dialogs, kVerdictWrong) + countTitled(dialogs, kVerdictRight), 0);
        EXPECT_EQ(main->state().series.count, 0);
        if (AboutScreen* about = flow->aboutScreen())
            QTest::mouseClick(about->findChild<QPushButton*>("cmdSluit"), Qt::LeftButton);
        for (HelpScreen* help : flow->helpScreens())
            help->close();
    }
    // The wait only guards against a series that never ends: a run takes about a second, and
    // a busy machine under the sanitizers has taken over twenty.
    ASSERT_TRUE(waitFor([&] { return countTitled(dialogs, kSeriesEnd) > 0; }, kSeriesTimeLimit))
        << "exercises checked: "
        << countTitled(dialogs, kVerdictWrong) + countTitled(dialogs, kVerdictRight)
        << ", countdown running: "
        << (flow->mainScreen() && flow->mainScreen()->countdownTimer().isActive());
    runEventsFor(200);

    EXPECT_EQ(extraChecksSeen, 0);
    EXPECT_EQ(countTitled(dialogs, kVerdictWrong) + countTitled(dialogs, kVerdictRight), 10);
    EXPECT_EQ(countTitled(dialogs, kSeriesEnd), 1);
    if (flow->mainScreen()) {
        EXPECT_EQ(flow->mainScreen()->state().series.count, 10);
        EXPECT_FALSE(flow->mainScreen()->countdownTimer().isActive());
    }
}

std::string frontName(const ::testing::TestParamInfo<OpenInFront>& info)
{
    switch (info.param) {
    case OpenInFront::AboutScreen:
        return "AboutScreen";
    case OpenInFront::HelpScreen:
        return "HelpScreen";
    case OpenInFront::SettingsPanel:
        return "SettingsPanel";
    case OpenInFront::CloseQuestion:
        return "CloseQuestion";
    }
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Robustness, TimeOutsBehind,
                         ::testing::Values(OpenInFront::AboutScreen, OpenInFront::HelpScreen,
                                           OpenInFront::SettingsPanel, OpenInFront::CloseQuestion),
                         frontName);

// A child's double click on "Juist ?": the second click is already queued when the first one
// opens the verdict box, and reaches the button inside the box's event loop.
TEST_F(FlowUnderFaults, ASecondClickOnJuistQueuedBehindTheFirstChecksOnce)
{
    useFastSoundDevice();
    startUp(folder / "Data" / "scores1.dat");
    auto* check = child<QPushButton>("cmdControleer");
    for (int n = 0; n < 5; ++n)
        QTest::mouseClick(child<CircleShape>("imgKeuze0"), Qt::LeftButton);
    ASSERT_TRUE(check->isVisible());
    dialogs.whileOpen = [&](const ScriptedDialogs::Shown&) { runEventsFor(30); };
    const QPoint centre = check->rect().center();
    for (int n = 0; n < 2; ++n) {
        QCoreApplication::postEvent(
            check, new QMouseEvent(QEvent::MouseButtonPress, centre, check->mapToGlobal(centre),
                                   Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(
            check, new QMouseEvent(QEvent::MouseButtonRelease, centre, check->mapToGlobal(centre),
                                   Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    }
    runEventsFor(100);
    EXPECT_EQ(main->state().series.count, 1);
    EXPECT_EQ(countTitled(dialogs, kVerdictWrong) + countTitled(dialogs, kVerdictRight), 1);
}

// No sound device at all, and a "Data" that is a file, so the scores cannot be saved: the
// child still plays a whole series, hears nothing, and is told once about the scores.
TEST_F(FlowUnderFaults, ASeriesIsPlayedWithoutSoundDeviceAndWithoutAWritableScoreFolder)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::ofstream(folder / "Data") << "not a folder";
    startUp(folder / "Data" / "scores1.dat");
    EXPECT_FALSE(audio->available());
    for (int n = 0; n < 10; ++n)
        answerRightWithTheMouse();

    EXPECT_EQ(main->state().series.count, 10);
    EXPECT_EQ(main->state().series.points, 10);
    EXPECT_EQ(countTitled(dialogs, kVerdictRight), 10);
    EXPECT_EQ(countTitled(dialogs, kSeriesEnd), 1);
    EXPECT_EQ(countTitled(dialogs, "SCORES NIET BEWAARD"), 1) << "the scores could not be saved";
    EXPECT_EQ(midi->state(), MidiPlayer::State::Stopped);
}

// A sound device, but the soundfont the MIDI synthesiser needs is missing: the music stays
// silent, the sounds and the series go on.
TEST_F(FlowUnderFaults, ASeriesIsPlayedWhenTheSoundfontIsMissing)
{
    useFastSoundDevice();
    setenv("SDL_SOUNDFONTS", (folder / "missing.sf2").c_str(), 1);
    startUp(folder / "Data" / "scores1.dat");
    ASSERT_TRUE(audio->available());
    for (int n = 0; n < 10; ++n)
        answerRightWithTheMouse();

    EXPECT_EQ(main->state().series.count, 10);
    EXPECT_EQ(countTitled(dialogs, kSeriesEnd), 1);
    EXPECT_EQ(countTitled(dialogs, "SCORES NIET BEWAARD"), 0);
    std::ifstream scores(folder / "Data" / "scores1.dat");
    std::string first;
    std::getline(scores, first);
    EXPECT_EQ(first, "\"vriendje\",10,1\r");
}

} // namespace
