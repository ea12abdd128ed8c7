/*
 * Plays whole runs of the program through ScreenFlow, from the start-up screen by way of the main,
 * help, about and parents' screens to the scores and the goodbye. The fixture gives the flow
 * scripted dialogs, a fake player and speaker, and a session on a private copy of the scores file.
 * Tests act by clicks, keys and shortened timers, then look at what the flow has open. Answers
 * must be queued before the box that needs them is done. A closed screen goes only when its
 * deferred delete runs, so the tests send those events before they check that it is gone.
 */
#include "app/ui/ScreenFlow.h"
#include "app/ui/IntroScreen.h"
#include "exercise/ExerciseTestSupport.h"
#include "exercise/PatternKinds.h"
#include "exercise/ProgressRatings.h"
#include "exercise/TaskFamilies.h"
#include "exercise/TaskRows.h"
#include "exercise/ui/MainScreen.h"
#include "exercise/ui/PictureButton.h"
#include "help/ui/HelpScreen.h"
#include "media/Narrator.h"
#include "platform/UrlOpener.h"
#include "progress/system/SqliteEngine.h"
#include "progress/ui/ProgressScreen.h"
#include "scores/Session.h"
#include "scores/ui/ScoresScreen.h"
#include "screens/ui/AboutScreen.h"
#include "screens/ui/EndScreen.h"
#include "support/EventLoop.h"
#include "support/FakeMidiPlayer.h"
#include "support/FakeRandom.h"
#include "support/FakeSpeaker.h"
#include "support/MemoryPreferences.h"
#include "support/RecordingSound.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "ui/DesktopPlacement.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace {

// The player's calls as the flow makes them: files by name; state queries and the loudness,
// which follows the voice, left out.
std::vector<std::string> flowCalls(const FakeMidiPlayer& midi)
{
    // The calls keep their order, since the tests compare the whole list.
    std::vector<std::string> calls;
    for (const std::string& call : midi.calls) {
        // The prefix is five characters long, so the path starts at 5: "file /x/cooleys.mid"
        // becomes "file cooleys.mid", whatever folder the program runs from.
        if (call.rfind("file ", 0) == 0)
            calls.push_back("file " + std::filesystem::path(call.substr(5)).filename().string());
        else if (call != "state" && call.rfind("volume ", 0) != 0)
            calls.push_back(call);
    }
    return calls;
}

// A progress file of its own, and "vanzelf" remembered.
struct AdaptiveRun {
    // Must stay the first member: the store's path is made from it, and members are destroyed in
    // reverse order, so the store is gone before its folder.
    TempFolder folder;
    SqlProgressStore store{sqliteEngine(folder.file("Data/zommel.sqlite"))};
    MemoryPreferences preferences;
    AdaptiveRun() { preferences.kept.panel.adaptive = true; }
};

// Holds everything a flow refers to, so the fixture must outlive the flow. Each test starts with a
// flow that is made but not started; a test that needs other services puts its own flow in its
// place.
class ScreenFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name in the path keeps tests that run side by side in separate processes out
        // of each other's files.
        folder =
            std::filesystem::temp_directory_path() /
            ("zommel-flow-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was broken off may have left this folder behind, and copy_file below fails
        // when its target is already there.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "Data");
        std::filesystem::copy_file(std::filesystem::path(ZOMMEL_RUNTIME_DIR) / "Data" /
                                       "scores1.dat",
                                   folder / "Data" / "scores1.dat");
        // The session reads the program's files from the runtime folder but gets the copy as its
        // scores file, so a played test leaves the original scores as they were.
        session = std::make_unique<Session>(ZOMMEL_RUNTIME_DIR, folder / "Data" / "scores1.dat");
        // Only makes the flow. No screen is there until start() is called, so a test can still
        // queue answers or replace the flow.
        flow = std::make_unique<ScreenFlow>(services(false));
    }

    // The parent's view comes from the module as built, beside the program.
    ScreenFlow::Services services(bool windowed, const QString& programFolder = ZOMMEL_BUILD_DIR)
    {
        // The fields are filled by position, so their order here must follow the struct. The
        // callback only counts, so a test can see that the program would end, and how often, while
        // the test itself goes on.
        ScreenFlow::Services services{{random, sound, dialogs, *session}, midi,     urls,
                                      [this] { ++programEnds; },          windowed, narrator};
        services.programFolder = programFolder;
        return services;
    }

    // The same services with the preferences and the progress store of the given run added. The
    // run is a local of the test and dies before TearDown(), so such a test must reset the flow
    // itself before the run goes out of scope.
    ScreenFlow::Services servicesFor(AdaptiveRun& run)
    {
        ScreenFlow::Services services{
            {random, sound, dialogs, *session, run.preferences, run.store},
            midi,
            urls,
            [this] { ++programEnds; },
            false,
            narrator};
        services.programFolder = ZOMMEL_BUILD_DIR;
        return services;
    }

    void TearDown() override
    {
        // The flow goes first, while the session and the fakes it uses are still there. Its
        // screens may leave deferred deletes behind; no event loop runs here to handle them, so
        // they are sent by hand before the folder is removed.
        flow.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::filesystem::remove_all(folder);
    }

    // The start-up screen's three seconds, shortened.
    void startUp()
    {
        flow->start();
        flow->introScreen()->startTimer().start(1);
        // Running the event loop lets the timer fire and the name box come and go. The answer to
        // that box must be queued before startUp() is called, or the box counts as cancelled. A
        // failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(QTest::qWaitFor([this] { return flow->mainScreen() != nullptr; }, 2000));
    }

    // Presses a picture on the main screen as a mouse would, found by its object name. The main
    // screen must exist. The click is handled before this returns, with any scripted box it opens,
    // so answers have to be queued first.
    void click(const char* toolName)
    {
        auto* button = flow->mainScreen()->findChild<PictureButton*>(toolName);
        ASSERT_NE(button, nullptr) << toolName;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Answers the parents' question right, whatever the two numbers.
    std::function<void(const ScriptedDialogs::Shown&)> answerParentsRight()
    {
        // Meant for ScriptedDialogs::whileOpen. It reads the two numbers from the text of the open
        // box and queues their product: "Hoeveel is 7 x 8" gives "56". A box without that question
        // gets no answer queued, so the hook can stay set while other boxes come by.
        return [this](const ScriptedDialogs::Shown& box) {
            int a = 0, b = 0;
            const auto at = box.text.find("Hoeveel is ");
            if (at != std::string::npos &&
                std::sscanf(box.text.c_str() + at, "Hoeveel is %d x %d", &a, &b) == 2)
                dialogs.textAnswers.push_back(std::to_string(a * b));
        };
    }

    int openHelpScreens() const { return static_cast<int>(flow->helpScreens().size()); }

    FakeRandom random{{0.3, 0.7, 0.1, 0.9, 0.5}};
    RecordingSound sound;
    FakeMidiPlayer midi;
    FakeSpeaker speaker;
    Narrator narrator{speaker, midi, true};
    ScriptedDialogs dialogs;
    NoUrls urls;
    std::filesystem::path folder;
    std::unique_ptr<Session> session;
    int programEnds = 0;
    // Declared last, so that it is also destroyed first if TearDown() did not get to it.
    std::unique_ptr<ScreenFlow> flow;
};

TEST_F(ScreenFlowTest, StartUpRunsOnceEvenWhenTheNameTakesLongerThanTheTimer)
{
    flow->start();
    ASSERT_NE(flow->introScreen(), nullptr);
    EXPECT_TRUE(flow->introScreen()->isVisible());
    EXPECT_EQ(flow->mainScreen(), nullptr);
    EXPECT_TRUE(midi.calls.empty());

    // Counted rather than set, so that a second name box would show up as 2.
    int mainScreensSeenDuringPrompt = 0;
    int introsSeenDuringPrompt = 0;
    std::vector<std::string> saidDuringPrompt;
    dialogs.textAnswers.push_back("Anna");
    dialogs.whileOpen = [&](const ScriptedDialogs::Shown&) {
        // The child takes its time: the start-up timer would have fired several times.
        runEventsFor(60);
        // The pointer is tested first because the screen may not exist yet; the outcome adds 0 or
        // 1.
        mainScreensSeenDuringPrompt += flow->mainScreen() && flow->mainScreen()->isVisible();
        introsSeenDuringPrompt += flow->introScreen() && flow->introScreen()->isVisible();
        // A copy of what was said up to now. The speaker's own list goes on growing after the box,
        // so only a copy can show that nothing was said while it was open.
        saidDuringPrompt = speaker.said;
        EXPECT_TRUE(flow->introScreen() != nullptr)
            << "the start-up screen closes after the answer";
    };
    flow->introScreen()->startTimer().start(1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return flow->introScreen() == nullptr; }, 2000));
    // Gives a second start the time to happen. Without this wait the count of boxes below could be
    // right merely because the test looked too early.
    runEventsFor(60);

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, ScriptedDialogs::Shown::Kind::Text);
    EXPECT_EQ(dialogs.shown[0].text, "Vul even je naam in. (maximum 15 tekens a.u.b.)\r\n\r\n"
                                     "Klik daarna op de knop 'Uitleg' (of druk op F1)\r\n"
                                     "voor iets meer uitleg bij dit programma.");
    EXPECT_EQ(dialogs.shown[0].title, "JE NAAM IS ...");
    EXPECT_EQ(mainScreensSeenDuringPrompt, 1) << "the main screen is shown before the prompt";
    EXPECT_EQ(introsSeenDuringPrompt, 0) << "the start-up screen stands between screen and box";
    EXPECT_EQ(session->playerName(), "Anna");
    // The first question waits for the row to be seen, and is said once.
    EXPECT_TRUE(saidDuringPrompt.empty());
    EXPECT_EQ(speaker.said,
              std::vector<std::string>{"Welke kleur komt er in het rondje boven het pijltje?"});
    // The holder's start-up sequence, run once: the start-up tune ends up playing.
    const std::vector<std::string> expected = {"file cooleys.mid", "play", "stop", "play"};
    // Compares the full list, so a start-up sequence that ran twice would fail here by its extra
    // calls.
    EXPECT_EQ(flowCalls(midi), expected);
    EXPECT_EQ(flow->mainScreen()->state().series.count, 0);
}

// The program shows its start-up screen before it makes the rest, and hands it over: the
// screen's time goes on from where it was, and a time that ran out meanwhile still starts.
TEST_F(ScreenFlowTest, AStartUpScreenHandedOverStartsTheProgramWhetherItsTimeRunsOrRanOut)
{
    for (const bool ranOut : {false, true}) {
        SCOPED_TRACE(ranOut ? "ran out" : "runs");
        flow = std::make_unique<ScreenFlow>(services(false));
        dialogs.textAnswers.push_back("Anna");
        // Made with a bare new because start() below takes the screen over; the flow closes it and
        // the test never deletes it.
        auto* intro = new IntroScreen;
        intro->show();
        // 1 ms lets the time run out before the flow has the screen, 50 ms leaves it running at
        // the handover.
        intro->startTimer().start(ranOut ? 1 : 50);
        if (ranOut) {
            // The timer fires here while no flow is listening. The flow can therefore not count on
            // its signal and has to notice that the timer has already stopped.
            ASSERT_TRUE(QTest::qWaitFor([intro] { return !intro->startTimer().isActive(); }, 2000));
        }
        flow->start(intro);
        EXPECT_EQ(flow->introScreen(), intro);
        EXPECT_EQ(flow->mainScreen(), nullptr) << "nothing starts before the event loop runs";
        ASSERT_TRUE(QTest::qWaitFor([this] { return flow->introScreen() == nullptr; }, 2000));
        ASSERT_NE(flow->mainScreen(), nullptr);
        EXPECT_TRUE(flow->mainScreen()->isVisible());
        EXPECT_EQ(session->playerName(), "Anna");
    }
}

TEST_F(ScreenFlowTest, CancelledPromptMakesTheChildVriendje)
{
    startUp(); // no scripted answer: the box is cancelled
    // The cancelled box gives no name, and the session then goes by this fallback name.
    EXPECT_EQ(session->playerName(), "vriendje");
}

TEST_F(ScreenFlowTest, BackgroundClickClosesEveryHelpScreen)
{
    startUp();
    click("imgHelp");
    click("imgHelp");
    // A second click opens a second screen and does not just raise the first, so there is more
    // than one to close.
    EXPECT_EQ(openHelpScreens(), 2);
    for (HelpScreen* help : flow->helpScreens())
        EXPECT_TRUE(help->isVisible());

    // The spot near the corner has to be bare background: a click on a picture would do that
    // picture's work instead.
    QTest::mouseClick(flow->mainScreen(), Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openHelpScreens(), 0);
    EXPECT_TRUE(flow->mainScreen()->isVisible());
}

TEST_F(ScreenFlowTest, AHeldOrHammeredF1OpensAtMostThreeHelpScreens)
{
    startUp();
    MainScreen* main = flow->mainScreen();
    // The last argument marks the event as an automatic repeat, as the system sends them while a
    // key is held down. QTest::keyClick has no such mark, so the event is made by hand.
    const auto f1 = [main](bool repeat) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(main, &press);
    };
    // Held: the first press opens one, the repeats none.
    f1(false);
    for (int i = 0; i < 50; ++i)
        f1(true);
    EXPECT_EQ(openHelpScreens(), 1);
    // Pressed again and again, by the key or the picture: three and no more.
    for (int i = 0; i < 200; ++i)
        f1(false);
    for (int i = 0; i < 20; ++i)
        click("imgHelp");
    // One was open already, and 220 more requests by key and picture bring the number to three,
    // not to 221.
    EXPECT_EQ(openHelpScreens(), ScreenFlow::kMostHelpScreens);
    // One closed makes room for one more.
    flow->helpScreens().front()->close();
    // The closed screen leaves the flow's list when it is deleted, which this makes happen now.
    // Before that it could still count towards the limit.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openHelpScreens(), 2);
    // Two presses with room for one: the first brings the number from two to three, the second
    // must do nothing.
    f1(false);
    f1(false);
    EXPECT_EQ(openHelpScreens(), 3);
    for (HelpScreen* help : flow->helpScreens())
        EXPECT_TRUE(help->isVisible());
}

TEST_F(ScreenFlowTest, AboutScreenHidesTheMainScreenAndAgreeingReturnsToTheSameExercise)
{
    startUp();
    MainScreen* main = flow->mainScreen();
    // The time limit is switched on through the settings, opened and closed as a parent would do
    // it; the countdown is running once they are closed.
    main->rules().openSettings();
    main->rules().setSwitch(Switch::TimeLimit, true);
    main->rules().closeSettings();
    ASSERT_TRUE(main->countdownTimer().isActive());
    // With steps of 50 ms, the 300 ms spent on the about screen below would move a running
    // countdown about six steps, enough to be noticed.
    main->countdownTimer().setInterval(50);
    // Two answers put the cursor past its first place, so a row that was started afresh would be
    // seen to differ.
    main->rules().choose(3);
    main->rules().choose(5);
    // Must be a copy: state() goes on changing, and a reference would compare the later state with
    // itself.
    const MainScreenState before = main->state();

    click("imgInfo");
    AboutScreen* about = flow->aboutScreen();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_FALSE(main->isVisible());
    // The caption goes on while the main screen is hidden; the countdown stands still.
    main->titleTimer().setInterval(20);
    runEventsFor(300);
    EXPECT_EQ(main->state().countdownValue, before.countdownValue);
    EXPECT_FALSE(main->countdownTimer().isActive());

    auto* agree = about->findChild<QPushButton*>("cmdSluit");
    ASSERT_NE(agree, nullptr);
    QTest::mouseClick(agree, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(flow->aboutScreen(), nullptr);
    // The same object, not one like it: the main screen was hidden and shown again, which is why
    // the row, the series and the settings are still there.
    ASSERT_EQ(flow->mainScreen(), main);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->state().exercise.cursor, before.exercise.cursor);
    EXPECT_EQ(main->state().series.count, before.series.count);
    EXPECT_EQ(main->state().settings.timeLimit, true);
    // It goes on from where it stood.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return main->state().countdownValue == before.countdownValue + 1; }, 2000));
    EXPECT_TRUE(main->countdownTimer().isActive());
    // The row's pattern is compared place by place, so a failure names the place that changed.
    for (std::size_t i = 0; i < 14; ++i)
        EXPECT_EQ(main->state().exercise.pattern[i], before.exercise.pattern[i]) << i;
    EXPECT_NE(main->windowTitle(), QString("-"));
}

TEST_F(ScreenFlowTest, ClosingWithYesShowsScoresThenTheEndScreenWhichEndsTheProgram)
{
    startUp();
    click("imgHelp");
    // Queued before the click, because the question is asked and answered while the click is being
    // handled.
    dialogs.yesNoAnswers.push_back(true);
    click("imgSluiten");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The name box at the start and the closing question at the end; the checks below look at the
    // last one.
    ASSERT_GE(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown.back().kind, ScriptedDialogs::Shown::Kind::YesNo);
    EXPECT_EQ(dialogs.shown.back().text, "Wil je de 10 hoogste scores zien ?");
    EXPECT_EQ(dialogs.shown.back().title, "EINDE.");
    EXPECT_EQ(dialogs.shown.back().icon, DialogIcon::Information);
    EXPECT_EQ(flow->mainScreen(), nullptr);
    EXPECT_EQ(openHelpScreens(), 0);
    ASSERT_NE(flow->scoresScreen(), nullptr);
    EXPECT_TRUE(flow->scoresScreen()->isVisible());
    EXPECT_EQ(flow->endScreen(), nullptr);

    QTest::mouseClick(flow->scoresScreen()->findChild<QPushButton*>("cmdSluiten"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(flow->scoresScreen(), nullptr);
    ASSERT_NE(flow->endScreen(), nullptr);
    EXPECT_TRUE(flow->endScreen()->isVisible());
    // The goodbye screen is up, but the program ends only when that screen's own timer runs out.
    EXPECT_EQ(programEnds, 0);

    flow->endScreen()->endTimer().start(1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return programEnds > 0; }, 2000));
    // Exactly once, also though the wait above would be content with more.
    EXPECT_EQ(programEnds, 1);
}

TEST_F(ScreenFlowTest, ClosingWithNoGoesStraightToTheEndScreenWithTheName)
{
    dialogs.textAnswers.push_back("Bram");
    startUp();
    click("imgHelp");
    // With no answer queued the question counts as answered with No, so the scores are skipped.
    click("imgSluiten"); // No
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(flow->mainScreen(), nullptr);
    EXPECT_EQ(flow->scoresScreen(), nullptr);
    EXPECT_EQ(openHelpScreens(), 0);
    ASSERT_NE(flow->endScreen(), nullptr);
    // The name may stand in any of the labels, so they are all searched.
    const auto labels = flow->endScreen()->findChildren<QLabel*>();
    const bool nameShown = std::any_of(labels.begin(), labels.end(),
                                       [](QLabel* l) { return l->text().contains("Bram"); });
    EXPECT_TRUE(nameShown);
    ASSERT_FALSE(speaker.said.empty());
    EXPECT_EQ(speaker.said.back(), "Bedankt, Bram");
}

TEST_F(ScreenFlowTest, WindowManagerCloseOfTheMainScreenAsksTheCloseQuestion)
{
    startUp();
    // False means that the window refused to close. Closing goes by way of the question, and it is
    // the flow that takes the main screen away, not the window manager.
    EXPECT_FALSE(flow->mainScreen()->close());
    // Waits, because the question and what follows need not be over when close() returns.
    ASSERT_TRUE(QTest::qWaitFor([this] { return flow->endScreen() != nullptr; }, 1000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(dialogs.shown.back().title, "EINDE.");
    EXPECT_NE(flow->endScreen(), nullptr);
    EXPECT_EQ(flow->mainScreen(), nullptr);
}

} // namespace

TEST_F(ScreenFlowTest, EveryScreenOpensInTheMainScreensModeAndPlace)
{
    // Without F11 the mode follows how the program was started; with F11 it is full screen in both
    // cases.
    const struct {
        bool windowed;
        bool fullScreen; // F11 pressed on the main screen first
        ui::ScreenMode mode;
    } cases[] = {
        {false, false, ui::ScreenMode::Maximised},
        {false, true, ui::ScreenMode::FullScreen},
        {true, false, ui::ScreenMode::Window},
        {true, true, ui::ScreenMode::FullScreen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.windowed ? "window" : "maximised") +
                     (c.fullScreen ? ", F11" : ""));
        // The flow of the round before goes with all its screens first, so that no old window is
        // left while the new one is measured.
        flow.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        flow = std::make_unique<ScreenFlow>(services(c.windowed));
        startUp();
        MainScreen* main = flow->mainScreen();
        if (c.fullScreen)
            QTest::keyClick(main, Qt::Key_F11);
        ASSERT_EQ(ui::screenModeOf(main), c.mode);
        // Taken after F11, so it belongs to the mode under test. It is compared only in a window:
        // in the other modes the place is up to the system, not the flow.
        const QRect place = main->geometry();

        click("imgInfo");
        AboutScreen* about = flow->aboutScreen();
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(ui::screenModeOf(about), c.mode);
        if (c.mode == ui::ScreenMode::Window) {
            EXPECT_EQ(about->geometry(), place);
        }
        QTest::mouseClick(about->findChild<QPushButton*>("cmdSluit"), Qt::LeftButton);
        ASSERT_TRUE(main->isVisible());
        EXPECT_EQ(ui::screenModeOf(main), c.mode) << "back from the about screen";
        if (c.mode == ui::ScreenMode::Window) {
            EXPECT_EQ(main->geometry(), place) << "back from the about screen, at the same place";
        }

        // Yes: the scores screen, then the goodbye screen, each in the same mode and place.
        dialogs.yesNoAnswers.push_back(true);
        click("imgSluiten");
        ASSERT_NE(flow->scoresScreen(), nullptr);
        EXPECT_EQ(ui::screenModeOf(flow->scoresScreen()), c.mode);
        if (c.mode == ui::ScreenMode::Window) {
            EXPECT_EQ(flow->scoresScreen()->geometry(), place);
        }
        // Return does the work of the close button here, and the goodbye screen is there as soon
        // as the key is handled.
        QTest::keyClick(flow->scoresScreen(), Qt::Key_Return);
        ASSERT_NE(flow->endScreen(), nullptr);
        EXPECT_EQ(ui::screenModeOf(flow->endScreen()), c.mode);
        if (c.mode == ui::ScreenMode::Window) {
            EXPECT_EQ(flow->endScreen()->geometry(), place);
        }
    }
}

TEST_F(ScreenFlowTest, TheParentsViewOpensBehindTheQuestionAndItsLockGuardsTheGearAndTheCross)
{
    startUp();
    MainScreen* main = flow->mainScreen();
    const auto answerRight = answerParentsRight();

    // The hook stays set for the boxes that follow, until it is cleared to let a question go
    // unanswered.
    dialogs.whileOpen = answerRight;
    click("imgVoortgang");
    ProgressScreen* view = flow->progressScreen();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(main->isVisible());
    // The box on the parents' view changes the preferences that the main screen works with, so the
    // lock holds at once and without a restart.
    view->findChild<QCheckBox*>("chkOpSlot")->click();
    EXPECT_TRUE(main->preferences().locked);
    QTest::mouseClick(view->findChild<QPushButton*>("cmdSluiten"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(flow->progressScreen(), nullptr);
    EXPECT_TRUE(main->isVisible());

    // Locked: a cancelled question keeps the settings shut and the program open.
    dialogs.whileOpen = nullptr;
    // With the hook cleared and no answer queued, the parents' question is cancelled.
    click("imgInstellen");
    EXPECT_FALSE(main->state().settingsVisible);
    // One box more, and it is the parents' question: the question about the scores, which belongs
    // to closing, must not have been reached.
    const auto boxes = dialogs.shown.size();
    click("imgSluiten");
    ASSERT_EQ(dialogs.shown.size(), boxes + 1);
    EXPECT_EQ(dialogs.shown.back().title, "VOOR DE OUDERS");
    EXPECT_EQ(flow->endScreen(), nullptr);
    dialogs.whileOpen = answerRight;
    click("imgInstellen");
    EXPECT_TRUE(main->state().settingsVisible);

    // A wrong answer opens nothing. Last, as the question after it waits and this test does
    // not sit the wait out.
    dialogs.whileOpen = nullptr;
    // The question asks for a product, and this is not it for the numbers used here; the box after
    // it confirms that.
    dialogs.textAnswers = {"1"};
    click("imgSluiten");
    EXPECT_EQ(flow->endScreen(), nullptr);
    EXPECT_EQ(dialogs.shown.back().text, "Dat antwoord is niet juist.");
    // The next question waits (about two seconds), and an answer handed over meanwhile
    // does not count.
    dialogs.whileOpen = answerRight;
    // The right answer is queued this time, so only the wait can be what keeps the goodbye screen
    // away.
    click("imgSluiten");
    EXPECT_GT(dialogs.textWaits.back(), 1000);
    EXPECT_EQ(flow->endScreen(), nullptr);
}

TEST_F(ScreenFlowTest, TheMainScreensNewScaleReachesTheHelpScreensTheScreensOpenedLaterAndTheBoxes)
{
    std::vector<double> told;
    // Made by hand because this test needs a scale that follows the window and a callback that
    // hears of each new one. It runs in a window, so the resize below sets the size directly.
    flow = std::make_unique<ScreenFlow>(ScreenFlow::Services{
        {random, sound, dialogs, *session},
        midi,
        urls,
        [this] { ++programEnds; },
        true,
        narrator,
        ui::LayoutScale::following(1.0),
        [&told](const ui::LayoutScale& scale) { told.push_back(scale.factor()); }});
    startUp();
    click("imgHelp");
    ASSERT_EQ(openHelpScreens(), 1);
    HelpScreen* help = flow->helpScreens().front();
    const ui::LayoutScale one = ui::LayoutScale::fixed(1.0);
    // Sizes are given in layout units and turned into pixels by px(), so the expected size comes
    // from the same conversion the screens use, with its rounding.
    ASSERT_EQ(help->size(), QSize(one.px(8415), one.px(4920)));

    // Twice the design size: the box grows to twice its size, and the flow passes that on.
    flow->mainScreen()->resize(1600, 1120);
    const ui::LayoutScale two = ui::LayoutScale::fixed(2.0);
    // One resize gives one report: the list would show a second call or a step in between.
    EXPECT_EQ(told, std::vector<double>{2.0});
    // This help screen was open before the change and has to grow along with the main screen.
    EXPECT_EQ(help->size(), QSize(two.px(8415), two.px(4920)));
    // This screen is opened after the change and must start at the new scale, not at the one the
    // flow was made with.
    click("imgInfo");
    ASSERT_NE(flow->aboutScreen(), nullptr);
    EXPECT_EQ(flow->aboutScreen()->findChild<QWidget*>("layoutBox")->size(),
              QSize(two.px(12000), two.px(8400)));
}

TEST_F(ScreenFlowTest, WithoutTheParentsViewsModuleTheParentIsToldAndTheChildPlaysOn)
{
    // Three ways in which the module cannot be loaded. The folder for the module is made in each
    // of them, so only the file itself is at fault.
    const struct {
        const char* name;
        const char* content; // null: no module file at all, unless it is a pipe
        bool pipe;
    } cases[] = {{"missing", nullptr, false},
                 {"not a library", "not a library", false},
                 {"a pipe", nullptr, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path program = folder / c.name;
        std::filesystem::create_directories((program / kProgressViewModule).parent_path());
        // Tested before the content, since the row for the pipe has null content just like the row
        // for the missing file.
        if (c.pipe) {
            // The loader would wait for a writer that never comes.
            ASSERT_EQ(::mkfifo((program / kProgressViewModule).c_str(), 0600), 0);
        } else if (c.content != nullptr) {
            std::FILE* file = std::fopen((program / kProgressViewModule).c_str(), "w");
            ASSERT_NE(file, nullptr);
            std::fputs(c.content, file);
            std::fclose(file);
        }
        // A new flow for each row, as the program folder is given to it when it is made.
        flow.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        flow = std::make_unique<ScreenFlow>(services(false, QString::fromStdString(program)));
        startUp();
        // The question is answered right, so what stops the view is the module and not the lock in
        // front of it.
        dialogs.whileOpen = answerParentsRight();
        QTest::keyClick(flow->mainScreen(), Qt::Key_F9);
        EXPECT_EQ(flow->progressScreen(), nullptr);
        ASSERT_FALSE(dialogs.shown.empty());
        EXPECT_EQ(dialogs.shown.back().title, "VOORTGANG");
        EXPECT_NE(dialogs.shown.back().text.find("Installeer ZOMMEL opnieuw."), std::string::npos);
        // The failure costs the child nothing: the main screen is back in sight, or never left it.
        EXPECT_TRUE(flow->mainScreen()->isVisible());
        dialogs.whileOpen = nullptr;
    }
}

TEST_F(ScreenFlowTest, BehindTheHelpTheParentsQuestionOrTheirViewTheTimeStandsStillAndNothingIsKept)
{
    enum class Cover { Help, Gate, View };
    // Each round hides the row in another way, from a fresh flow, and ends with the same checks.
    for (const Cover cover : {Cover::Help, Cover::Gate, Cover::View}) {
        SCOPED_TRACE(static_cast<int>(cover));
        flow.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Drops the boxes, answers and hook of the round before, so no leftover answer can be used
        // up by this round's name box.
        dialogs = ScriptedDialogs{};
        flow = std::make_unique<ScreenFlow>(services(false));
        startUp();
        MainScreen* main = flow->mainScreen();
        main->rules().openSettings();
        main->rules().setSwitch(Switch::TimeLimit, true);
        main->rules().closeSettings();
        // Fifteen steps of 40 ms: 600 ms to the time-out.
        main->countdownTimer().setInterval(40);
        // The bar has to be under way first. A bar that was set back to 0 could otherwise not be
        // told from one that stood still.
        ASSERT_TRUE(QTest::qWaitFor([&] { return main->state().countdownValue >= 3; }, 2000));
        // Marks where this round's covered part begins; the check for a time-out message looks
        // only at boxes from here on.
        const auto boxes = dialogs.shown.size();

        // Stays -1 unless the time was seen to stand still, so one check below catches a bar that
        // moved, a timer that kept running and a cover that never opened.
        int stoodAt = -1;
        const auto standsStill = [&] {
            const int at = main->state().countdownValue;
            // Longer than the 600 ms of a whole row, so a countdown that went on behind the cover
            // would not just move but run out.
            runEventsFor(800);
            if (main->state().countdownValue == at && !main->countdownTimer().isActive())
                stoodAt = at;
        };
        if (cover == Cover::Help) {
            click("imgHelp");
            standsStill();
            flow->helpScreens().front()->close();
        } else if (cover == Cover::Gate) {
            // The parent takes a while over the question, then gives a wrong answer.
            dialogs.textAnswers = {"1"};
            // A wrong answer brings up a message box as well, and the hook runs for that one too.
            // Only the text box is the question, so the measuring is done there and once.
            dialogs.whileOpen = [&](const ScriptedDialogs::Shown& box) {
                if (box.kind == ScriptedDialogs::Shown::Kind::Text)
                    standsStill();
            };
            // Returns when the question and its message are over, so the hook can be cleared right
            // after it.
            QTest::keyClick(main, Qt::Key_F9);
            dialogs.whileOpen = nullptr;
        } else {
            dialogs.whileOpen = answerParentsRight();
            QTest::keyClick(main, Qt::Key_F9);
            dialogs.whileOpen = nullptr;
            // Stops here if the view did not open, as the close button is looked up on it below.
            ASSERT_NE(flow->progressScreen(), nullptr);
            standsStill();
            QTest::mouseClick(flow->progressScreen()->findChild<QPushButton*>("cmdSluiten"),
                              Qt::LeftButton);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // At least 3, because the bar had got that far before it was covered.
        EXPECT_GE(stoodAt, 3) << "the bar moved while the row was hidden";
        // A row that timed out behind the cover would have been counted in the series.
        EXPECT_EQ(main->state().series.count, 0);
        for (std::size_t i = boxes; i < dialogs.shown.size(); ++i)
            EXPECT_NE(dialogs.shown[i].title, "OEPS ! FOUT !");

        // Seen again, the row's time goes on from where it stood and runs out.
        ASSERT_TRUE(QTest::qWaitFor([&] { return main->state().series.count == 1; }, 2000));
        // The one row in the series was ended by the clock and not by an answer, as the title of
        // the last box shows.
        EXPECT_EQ(dialogs.shown.back().title, "OEPS ! FOUT !");
    }
}

namespace {
// The kind the ladder gives this child first, from what the store keeps.
std::string_view firstKindFor(ProgressStore& store, const std::string& child)
{
    // Works out the expected choice apart from the flow, with its own ratings and ladder on the
    // same store. Nothing is answered here, so asking does not use up a row.
    ProgressRatings ratings(store);
    std::vector<std::string> names;
    // The names go in by the order of the table, because the ladder answers with an index that is
    // looked up in that same table at the end.
    for (const TaskFamily& family : kTaskFamilies)
        names.emplace_back(family.name);
    AdaptiveLadder ladder(names, ratings);
    ladder.startChild(child);
    return kTaskFamilies[ladder.nextKind()].name;
}
} // namespace

TEST_F(ScreenFlowTest, InVanzelfTheFirstRowIsChosenForTheChildWhoseNameWasTyped)
{
    // The middle number is the count of answered rows, 60, which is how one more answer can be
    // recognised below as 61.
    const Rating top{4.0, 60, 12};
    // In the first case the typed child is the strong one. In the second the fallback name is
    // strong and Daan is new, so a row chosen before the name was known would be too hard for him.
    const struct {
        const char* strong; // the child the store rates high
        const char* typed;
    } cases[] = {{"Lotte", "Lotte"}, {"vriendje", "Daan"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        AdaptiveRun run;
        // Stored before the flow is made, so the ladder finds it at start-up.
        ASSERT_TRUE(run.store.setAbility(c.strong, top, {}));
        const std::string_view expected = firstKindFor(run.store, c.typed);
        // Guards the test itself: if both children got the same first kind, the check on the
        // family below would pass for the wrong child too.
        ASSERT_NE(expected, firstKindFor(run.store, "vriendje"))
            << "the case tells the children apart";
        flow.reset();
        flow = std::make_unique<ScreenFlow>(servicesFor(run));
        dialogs.textAnswers = {c.typed};
        startUp();
        const MainScreenState& s = flow->mainScreen()->state();
        EXPECT_EQ(s.family, expected);
        // The row on the screen must really be laid out from the chosen family, in the order the
        // state gives, and not be left from an earlier choice.
        EXPECT_EQ(s.exercise.pattern, layOutTaskRow(taskFamily(s.family), s.shuffled).pattern);
        EXPECT_EQ(flow->mainScreen()->rules().ladder().childName(), c.typed);
        // The star stands where the named child is on the ladder.
        EXPECT_EQ(s.ladderHeight > 0.3, std::string(c.strong) == c.typed) << s.ladderHeight;

        // The row is answered for the child who sees it.
        answerOpenCircles(flow->mainScreen()->rules(), true);
        flow->mainScreen()->rules().check();
        // One checked row adds one to the typed child alone: 60 + 1 = 61 when that child was the
        // strong one, and 0 + 1 = 1 for Daan.
        EXPECT_EQ(run.store.ability(c.typed)->count, std::string(c.strong) == c.typed ? 61 : 1);
        // The flow uses the store and preferences of this round's run, which end with this pass of
        // the loop, so the flow and its screens must be gone before that.
        flow.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ScreenFlowTest, AChildWipedInTheParentsViewPlaysOnFromNothing)
{
    AdaptiveRun run;
    flow.reset();
    flow = std::make_unique<ScreenFlow>(servicesFor(run));
    dialogs.textAnswers = {"Lotte"};
    startUp();
    MainScreen* main = flow->mainScreen();
    // Four rows answered right, so that there is a rating, a history and a series to wipe.
    for (int row = 0; row < 4; ++row) {
        answerOpenCircles(main->rules(), true);
        main->rules().check();
    }
    ASSERT_EQ(run.store.ability("Lotte")->count, 4);

    dialogs.whileOpen = answerParentsRight();
    QTest::keyClick(main, Qt::Key_F9);
    dialogs.whileOpen = nullptr;
    ASSERT_NE(flow->progressScreen(), nullptr);
    // Answers the question that the wipe button asks. The hook was cleared above, as the parents'
    // question is already behind us.
    dialogs.yesNoAnswers = {true};
    QTest::mouseClick(flow->progressScreen()->findChild<QPushButton*>("cmdWissen"), Qt::LeftButton);
    QTest::mouseClick(flow->progressScreen()->findChild<QPushButton*>("cmdSluiten"),
                      Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(main->isVisible());
    EXPECT_EQ(main->state().series.count, 0) << "a new series";
    EXPECT_EQ(main->state().series.points, 0);
    // Four right answers had moved the child's rating; the row now shown must belong to the first
    // kind again.
    EXPECT_EQ(main->state().unit, kPatternKinds.front()) << "the ladder starts at its foot";

    answerOpenCircles(main->rules(), true);
    main->rules().check();
    // The ladder in memory and the store are both checked. If only the store were wiped, the
    // ladder would go on from four and give 5 here.
    EXPECT_EQ(main->rules().ladder().child().count, 1);
    EXPECT_EQ(run.store.ability("Lotte")->count, 1);
    EXPECT_EQ(run.store.abilityHistory("Lotte")->size(), 1u);
    const auto series = run.store.recentSeries("lotte", 10);
    ASSERT_TRUE(series);
    // One series with one checked row: neither the old series nor its four rows came back with the
    // first answer after the wipe.
    ASSERT_EQ(series->size(), 1u);
    EXPECT_EQ((*series)[0].checked, 1);
    // The numbering of the kept exercises starts again at 1. Without the wipe the list would hold
    // the four earlier rows as well.
    std::vector<int> numbers;
    run.store.forEachExercise("lotte",
                              [&](const ExerciseRow& r) { numbers.push_back(r.exercise.number); });
    EXPECT_EQ(numbers, std::vector<int>{1});
    // The run is a local of this test and its store is used by the flow, so the flow has to go
    // first.
    flow.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {
// The first accessible below `root` (itself included) that `wanted` accepts.
QAccessibleInterface* findFace(QAccessibleInterface* root,
                               const std::function<bool(QAccessibleInterface*)>& wanted)
{
    // A child in the tree can be null, so the search takes that as nothing found and goes on with
    // the next.
    if (root == nullptr)
        return nullptr;
    if (wanted(root))
        return root;
    // Depth first and in child order: everything below one child is searched before its neighbour,
    // and the first match ends the search.
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface* found = findFace(root->child(i), wanted))
            return found;
    return nullptr;
}

// Gives null for a null object, which findFace() accepts as a root and expectWindow() rules out
// beforehand.
QAccessibleInterface* faceOf(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Matches the whole name, capitals and punctuation included. The result is null when nothing on
// the screen has it, so callers check it before they ask for its role.
QAccessibleInterface* namedFace(QWidget* screen, const QString& name)
{
    return findFace(faceOf(screen), [&](QAccessibleInterface* face) {
        return face->text(QAccessible::Name) == name;
    });
}

// A screen to a screen reader: a window named by its caption (or the given name).
void expectWindow(QWidget* screen, const QString& name)
{
    // Leaves only this helper when the screen is missing; the test that called it goes on.
    ASSERT_NE(screen, nullptr);
    QAccessibleInterface* face = faceOf(screen);
    EXPECT_EQ(face->role(), QAccessible::Window) << name.toStdString();
    EXPECT_EQ(face->text(QAccessible::Name), name);
}
} // namespace

TEST_F(ScreenFlowTest, AScreenReaderFindsEveryScreenAsAWindowWithItsTextsAndPictures)
{
    // Not startUp(), which would have closed the start-up screen before it could be looked at.
    flow->start();
    expectWindow(flow->introScreen(), "ZOMMEL");
    QAccessibleInterface* logo = namedFace(flow->introScreen(), "Logo van Veluno: leren is spelen");
    ASSERT_NE(logo, nullptr) << "the start-up logo has a name";
    EXPECT_EQ(logo->role(), QAccessible::Graphic);
    flow->introScreen()->startTimer().start(1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return flow->mainScreen() != nullptr; }, 2000));

    MainScreen* main = flow->mainScreen();
    expectWindow(main, "ZOMMEL");
    QAccessibleInterface* mascot = namedFace(main, "De beer");
    ASSERT_NE(mascot, nullptr) << "the mascot has a name";
    EXPECT_EQ(mascot->role(), QAccessible::Graphic);

    // The help text, which the screen draws as a scrolling picture, is there as text.
    click("imgHelp");
    ASSERT_EQ(openHelpScreens(), 1);
    HelpScreen* help = flow->helpScreens().front();
    expectWindow(help, help->windowTitle());
    // The role alone is not enough, as a plain label can have it too. The text interface is what
    // lets a reader walk through the words.
    QAccessibleInterface* helpText = findFace(faceOf(help), [](QAccessibleInterface* face) {
        return face->role() == QAccessible::StaticText && face->textInterface() != nullptr;
    });
    ASSERT_NE(helpText, nullptr) << "no text in the help screen";
    EXPECT_EQ(helpText->text(QAccessible::Name), "Uitleg");
    QAccessibleTextInterface* text = helpText->textInterface();
    const QString all = text->text(0, text->characterCount());
    EXPECT_TRUE(all.startsWith("ZOMMEL\nSpelen met kleurpatronen")) << all.left(60).toStdString();
    EXPECT_TRUE(all.contains("Klik op de juiste kleur onderaan.")) << "a line from the middle";
    // Line by line, as a reader walks it.
    int start = 0, end = 0;
    // A line comes with its line break, so the first one ends in "\n". The two numbers receive
    // where the line starts and ends.
    EXPECT_EQ(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end), "ZOMMEL\n");
    // Closes the help screen by a click on the background, so that the main screen is free again
    // for the steps below.
    QTest::mouseClick(main, Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    click("imgInfo");
    expectWindow(flow->aboutScreen(), flow->aboutScreen()->windowTitle());
    EXPECT_NE(namedFace(flow->aboutScreen(), "Logo van Veluno: leren is spelen"), nullptr);
    QTest::mouseClick(flow->aboutScreen()->findChild<QPushButton*>("cmdSluit"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The parent's view, and each of its five plots with its figures as text.
    dialogs.whileOpen = answerParentsRight();
    QTest::keyClick(main, Qt::Key_F9);
    ProgressScreen* view = flow->progressScreen();
    ASSERT_NE(view, nullptr);
    expectWindow(view, "Voortgang");
    int plots = 0;
    for (QWidget* plot : view->findChildren<QWidget*>()) {
        // Asks for the class by name, so this test needs no header of the chart library; other
        // widgets of the view are passed over.
        if (!plot->inherits("QChartView"))
            continue;
        ++plots;
        QAccessibleInterface* face = faceOf(plot);
        EXPECT_EQ(face->role(), QAccessible::Chart) << plot->objectName().toStdString();
        EXPECT_FALSE(face->text(QAccessible::Name).isEmpty()) << plot->objectName().toStdString();
        // The description is where a plot's figures can be heard. A name alone would tell a
        // listener that there is a chart but not what it shows.
        EXPECT_FALSE(face->text(QAccessible::Description).isEmpty())
            << plot->objectName().toStdString();
    }
    // Three per day and the level among the kinds' bands.
    EXPECT_EQ(plots, 4);
    dialogs.whileOpen = nullptr;
    QTest::mouseClick(view->findChild<QPushButton*>("cmdSluiten"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Yes leads past the scores screen, so both closing screens can be looked at in one run.
    dialogs.yesNoAnswers.push_back(true);
    click("imgSluiten");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    expectWindow(flow->scoresScreen(), flow->scoresScreen()->windowTitle());
    QTest::mouseClick(flow->scoresScreen()->findChild<QPushButton*>("cmdSluiten"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    expectWindow(flow->endScreen(), flow->endScreen()->windowTitle());
    QAccessibleInterface* goodbye = namedFace(flow->endScreen(), "De beer zwaait je gedag");
    ASSERT_NE(goodbye, nullptr) << "the goodbye picture has a name";
    EXPECT_EQ(goodbye->role(), QAccessible::Graphic);
}
