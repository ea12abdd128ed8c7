#include "exercise/ui/MainScreen.h"
#include "ExerciseTestSupport.h"
#include "exercise/Palette.h"
#include "exercise/PatternKinds.h"
#include "exercise/RightWorkingRow.h"
#include "exercise/TaskFamilies.h"
#include "exercise/ui/CircleShape.h"
#include "exercise/ui/LadderView.h"
#include "exercise/ui/PictureButton.h"
#include "media/MusicHolder.h"
#include "platform/Twips.h"
#include "support/FakeClock.h"
#include "support/FakeMidiPlayer.h"
#include "support/LayoutCheck.h"
#include "support/MemoryPreferences.h"
#include "ui/Announcer.h"
#include "ui/ColouredWidgets.h"
#include "ui/LayoutScale.h"
#include "ui/PictureLabel.h"
#include "ui/ScreenColours.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

class MainScreenTest : public ::testing::Test {
protected:
    explicit MainScreenTest(double scale = 1.0, bool followsScreen = false)
        : music(midi, ZOMMEL_RUNTIME_DIR),
          screen(services(),
                 followsScreen ? ui::LayoutScale::following(scale) : ui::LayoutScale::fixed(scale))
    {
        screen.startSeries();
        screen.show();
    }

    // Searches all levels below the screen, so a control inside a frame is found by its name
    // alone. A missing name or a wrong widget type is reported under that name.
    template <typename W> W* child(const QString& name)
    {
        auto* w = screen.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }

    // Clicks, with the mouse, the choice circle that shows the colour this circle needs.
    void clickRightColour()
    {
        // The arrow marks the circle that the next choice fills, so the wanted colour is read
        // there before the click.
        const int at = screen.state().exercise.cursor;
        const Rgb wanted = screen.state().solutionFill(at);
        for (int k = 0; k < 10; ++k)
            if (ChoiceColours[static_cast<std::size_t>(k)] == wanted) {
                QTest::mouseClick(child<CircleShape>(QString("imgKeuze%1").arg(k)), Qt::LeftButton);
                // Stops at the first match. Falling out of the loop means that no choice has the
                // colour, which fails the test.
                return;
            }
        FAIL() << "no choice shows the wanted colour";
    }

    // Answers the row with the mouse as a child who sees its task, right or wrong, and clicks
    // "Juist ?".
    void answerRowWithTheMouse(bool right)
    {
        if (screen.state().again.visible) // a series ended: "Nog eens"
            QTest::mouseClick(child<QPushButton>("cmdOpnieuw"), Qt::LeftButton);
        clock.advanceMs(6000);
        for (const ColourIndex colour : childChoices(screen.state().exercise, right)) {
            int k = 0;
            while (ChoiceIndices[static_cast<std::size_t>(k)] != colour)
                ++k;
            auto* choice = child<CircleShape>(QString("imgKeuze%1").arg(k));
            ASSERT_TRUE(offersChoice(screen.state().exercise, k)) << "the choice is offered";
            QTest::mouseClick(choice, Qt::LeftButton);
        }
        auto* check = child<QPushButton>("cmdControleer");
        ASSERT_TRUE(check->isVisible()) << screen.state().family;
        QTest::mouseClick(check, Qt::LeftButton);
    }

    MainScreen::Services services()
    {
        return {{random, sound, dialogs, session, preferences, NoProgressStore::instance(), clock},
                scores,
                music,
                [](const std::string& name) { return SoundClip("clip:" + name); }};
    }

    FakeRandom random{{0.05, 0.55, 0.25, 0.85, 0.45, 0.65, 0.15, 0.95, 0.35, 0.75}};
    RecordingSound sound;
    ScriptedDialogs dialogs;
    RecordingScores scores;
    FakeMidiPlayer midi;
    Session session{ZOMMEL_RUNTIME_DIR, {}};
    MusicHolder music;
    MemoryPreferences preferences;
    // Rows take the time a child takes: a row filled in at once looks clicked at random.
    FakeClock clock{Moment{1'800'000'000'000, 60}};
    MainScreen screen;
};

TEST_F(MainScreenTest, ControlsStandAtTheirPlacesInTwips)
{
    expectPlaces(screen,
                 {
                     {"shpCirkel0", 120, 600, 735, 735},
                     {"shpCirkel13", 120 + 840 * 13, 600, 735, 735},
                     {"imgKeuze0", 1440, 3120, 735, 735},
                     {"imgKeuze9", 1440 + 840 * 9, 3120, 735, 735},
                     {"img01", 7320, 3960, 4575, 4320},
                     {"imgInfo", 360, 7560, 630, 630},
                     {"imgSluiten", 3960, 7560, 630, 630},
                 },
                 screen.scale());
    EXPECT_GE(screen.minimumWidth(), screen.scale().px(12000));
    EXPECT_EQ(child<PictureButton>("imgHelp")->toolTip(), "HELP : Uitleg");
    EXPECT_FALSE(child<QLabel>("img01")->pixmap().isNull())
        << "the exercise picture is read from Beeld";
}

TEST_F(MainScreenTest, HasATitleBarButNoWindowMenuOrButtons)
{
    const Qt::WindowFlags flags = screen.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    // This hint turns off Qt's default set of title bar parts, so that just the ones named remain.
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    for (Qt::WindowType hint : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint})
        EXPECT_FALSE(flags.testFlag(hint)) << std::hex << hint;
}

TEST_F(MainScreenTest, CaptionShowsADashUntilTheFirstTitleTick)
{
    EXPECT_EQ(screen.windowTitle(), "-");
    EXPECT_EQ(screen.titleTimer().interval(), 600);
    // Starts the timer again at 1 ms, so the test need not wait for the real 600 ms.
    screen.titleTimer().start(1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return screen.windowTitle() != "-"; }, 1000));
    // Stopped before the title is read, so that it cannot scroll on between the comparisons.
    screen.titleTimer().stop();
    // A turn of the scrolling title: it may have ticked more than once meanwhile.
    const QString title = QString(30, ' ') + "ZOMMEL";
    const QString shown = screen.windowTitle();
    EXPECT_EQ(shown.size(), title.size()) << shown.toStdString();
    // A string written twice contains each of its rotations, so with equal lengths this accepts
    // any point of the scroll and nothing else.
    EXPECT_TRUE((title + title).contains(shown)) << shown.toStdString();
}

TEST_F(MainScreenTest, ClickingChoicesFillsTheRowMovesTheArrowAndCheckingScores)
{
    auto* arrow = child<QLabel>("imgPijl");
    const int firstArrowX = arrow->x();
    clickRightColour();
    EXPECT_EQ(arrow->x(), firstArrowX + screen.scale().px(840));
    EXPECT_EQ(child<CircleShape>("shpCirkel8")->fill(), screen.state().solutionFill(8));

    while (screen.state().exercise.cursor < 13)
        clickRightColour();
    clickRightColour(); // the last circle
    auto* check = child<QPushButton>("cmdControleer");
    ASSERT_TRUE(check->isVisible());
    QTest::mouseClick(check, Qt::LeftButton);

    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().title, "PRIMA !");
    EXPECT_EQ(child<QLabel>("lblScore")->text(), "1");
    EXPECT_EQ(child<QLabel>("lblOefening")->text(), "1");
    ASSERT_EQ(scores.offered.size(), 1u);
    EXPECT_EQ(scores.offered[0].first, 1);
}

// The sound holds the program, so the checked row must already have been painted when it starts.
TEST_F(MainScreenTest, TheCheckedRowIsPaintedBeforeTheSoundPlays)
{
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints;
            // Returning false lets the event go on to the widget, so counting does not prevent the
            // painting.
            return false;
        }
    };
    // Qt paints a window once it is exposed, so without this wait the counts could stay at 0 for
    // the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    auto* verdict = child<QLabel>("imgControle");
    auto* solution = child<CircleShape>("shpCirkel2_13");
    PaintCounter verdictPaints, solutionPaints;
    // Installed before the row is answered, so that paints caused by the check are counted.
    verdict->installEventFilter(&verdictPaints);
    solution->installEventFilter(&solutionPaints);

    struct AtSound {
        bool verdictShown = false, solutionShown = false, checkHidden = false;
        int verdictPaints = 0, solutionPaints = 0;
    } atSound;
    // Runs while the clip is playing, so it sees the screen as the child does at that moment.
    // After the click returns, the next exercise has replaced it.
    sound.whilePlaying = [&](const SoundClip&) {
        atSound = {verdict->isVisible(), solution->isVisible(),
                   !child<QPushButton>("cmdControleer")->isVisible(), verdictPaints.paints,
                   solutionPaints.paints};
    };
    while (screen.state().exercise.cursor < 13)
        clickRightColour();
    clickRightColour();
    QTest::mouseClick(child<QPushButton>("cmdControleer"), Qt::LeftButton);

    ASSERT_EQ(sound.played, std::vector<SoundClip>{"clip:goed.wav"});
    EXPECT_TRUE(atSound.verdictShown);
    EXPECT_TRUE(atSound.solutionShown);
    EXPECT_TRUE(atSound.checkHidden);
    // Being visible is not enough: show() only asks for a paint, which would wait until the
    // program returns to its event loop.
    EXPECT_GT(atSound.verdictPaints, 0) << "the verdict picture was not painted before the sound";
    EXPECT_GT(atSound.solutionPaints, 0) << "the solution row was not painted before the sound";
}

TEST_F(MainScreenTest, CountdownTimesOutBehindAnOpenBoxAndChecksOnlyOnce)
{
    QTest::mouseClick(child<PictureButton>("imgInstellen"), Qt::LeftButton);
    ASSERT_TRUE(child<QGroupBox>("fraInstellen")->isVisible());
    child<QCheckBox>("chkTijd")->click();
    // Closing the panel with its button starts a new series, and that series has the countdown.
    QTest::mouseClick(child<QPushButton>("cmdInstellen"), Qt::LeftButton);
    ASSERT_TRUE(screen.countdownTimer().isActive());
    EXPECT_EQ(screen.countdownTimer().interval(), 1000);
    // "15 seconden": the bar fills one step a second and is full after fifteen.
    EXPECT_EQ(child<QProgressBar>("prgBar1")->maximum() * screen.countdownTimer().interval(),
              15000);
    EXPECT_TRUE(child<QProgressBar>("prgBar1")->isVisible());

    // Time runs out; the verdict box of that check stays open long enough for more ticks.
    int checksWhileOpen = 0;
    dialogs.whileOpen = [&](const ScriptedDialogs::Shown&) {
        // The wait keeps the event loop running inside the open box. At 2 ms a tick, 60 ms leaves
        // room for about thirty ticks, twice what a time-out needs.
        QTest::qWait(60);
        checksWhileOpen = static_cast<int>(scores.offered.size());
    };
    // Shortens the second to 2 ms, so fifteen ticks take about 30 ms.
    screen.countdownTimer().setInterval(2);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !scores.offered.empty(); }, 3000));
    QTest::qWait(30);
    EXPECT_EQ(scores.offered.size(), 1u);
    EXPECT_EQ(screen.state().series.count, 1);
    EXPECT_EQ(dialogs.shown.front().title, "OEPS ! FOUT !") << "an empty row is a wrong answer";
    // Allows 0 or 1, because the order of the offer and the box is not what is tested here. Two
    // would mean a second check behind the box.
    EXPECT_LE(checksWhileOpen, 1);
}

TEST_F(MainScreenTest, AHiddenRowsCountdownStopsAndGoesOnWithTheRestOfItsSecond)
{
    QTest::mouseClick(child<PictureButton>("imgInstellen"), Qt::LeftButton);
    child<QCheckBox>("chkTijd")->click();
    QTest::mouseClick(child<QPushButton>("cmdInstellen"), Qt::LeftButton);
    ASSERT_TRUE(screen.countdownTimer().isActive());
    QTest::qWait(700);
    screen.rules().setCovered(RowCover::About, true);
    EXPECT_FALSE(screen.countdownTimer().isActive());
    QTest::qWait(1200);
    EXPECT_EQ(screen.state().countdownValue, 0) << "a step went by behind the cover";
    QElapsedTimer shown;
    shown.start();
    screen.rules().setCovered(RowCover::About, false);
    ASSERT_TRUE(QTest::qWaitFor([this] { return screen.state().countdownValue == 1; }, 2000));
    EXPECT_LT(shown.elapsed(), 800) << "the step started again from a whole second";
    EXPECT_TRUE(screen.countdownTimer().isActive());
    EXPECT_EQ(screen.countdownTimer().interval(), 1000);
}

// The layout table drawn at the run's scale: every length is its twips / 15 x s, rounded.
struct ScaledPlace {
    double scale;
    const char* name;
    QRect pixels;
};

// Builds the screen at the scale given as the test's parameter, so the layout is made at that
// scale from the start and not adjusted later.
class ScaledMainScreenTest : public MainScreenTest, public ::testing::WithParamInterface<double> {
protected:
    ScaledMainScreenTest() : MainScreenTest(GetParam()) {}
};

TEST_P(ScaledMainScreenTest, ControlsAndFontsStandAtTheirTwipsTimesTheScale)
{
    const ScaledPlace places[] = {
        {1.0, "shpCirkel0", {8, 40, 49, 49}},         {1.0, "imgKeuze9", {600, 208, 49, 49}},
        {1.0, "fraInstellen3", {104, 224, 313, 57}},  {1.0, "opt5", {64, 24, 49, 26}},
        {1.6, "shpCirkel0", {13, 64, 78, 78}},        {1.6, "imgKeuze9", {960, 333, 78, 78}},
        {1.6, "fraInstellen3", {166, 358, 501, 91}},  {1.6, "opt5", {102, 38, 78, 42}},
        {2.4, "shpCirkel0", {19, 96, 118, 118}},      {2.4, "imgKeuze9", {1440, 499, 118, 118}},
        {2.4, "fraInstellen3", {250, 538, 751, 137}}, {2.4, "opt5", {154, 58, 118, 62}},
    };
    for (const ScaledPlace& place : places) {
        if (place.scale == GetParam()) {
            EXPECT_EQ(child<QWidget>(place.name)->geometry(), place.pixels) << place.name;
        }
    }

    // The whole table, the settings panel and the music chooser with it (the panel's controls
    // are fitted to their texts: SettingsPanelTest).
    QTest::mouseClick(child<PictureButton>("imgInstellen"), Qt::LeftButton);
    EXPECT_TRUE(child<QGroupBox>("fraInstellen")->isVisible());
    expectPlaces(screen,
                 {
                     {"lblOplossing", 3600, 1800, 3075, 360},
                     {"img01", 7320, 3960, 4575, 4320},
                     {"cmdVerbeter", 9960, 3120, 1815, 735},
                     {"prgBar1", 1440, 4080, 3015, 495},
                     {"opt1", 120, 360, 735, 390},
                     {"fraMuziek", 240, 3840, 2295, 3495},
                     {"optMuziek5", 120, 2520, 1815, 345},
                     {"imgSluiten", 3960, 7560, 630, 630},
                     {"imgVoortgang", 4680, 7560, 630, 630},
                     {"shp1", 240, 7440, 5175, 855},
                 },
                 screen.scale());
    // 15.75 points are 21 pixels at scale 1.
    EXPECT_EQ(child<QLabel>("lblScore")->font().pixelSize(),
              std::lround(27.75 * 4 / 3 * GetParam()));
    EXPECT_EQ(child<QLabel>("lbl1")->font().pixelSize(), std::lround(21 * GetParam()));
    // The pictures are drawn from their vector sources at the size shown.
    auto* picture = child<ui::PictureLabel>("img01");
    EXPECT_TRUE(picture->drawnFromVector());
    EXPECT_EQ(picture->pixmap().size(), picture->size());
}

INSTANTIATE_TEST_SUITE_P(AtEachScale, ScaledMainScreenTest, ::testing::Values(1.0, 1.6, 2.4));

// Lets the scale follow the window, so a resize lays the screen out again. It starts at 1.0.
class FollowingMainScreenTest : public MainScreenTest {
protected:
    FollowingMainScreenTest() : MainScreenTest(1.0, true) {}

    // The widget that holds the controls. It keeps the shape of the design and is centred in the
    // window.
    QWidget* box() { return child<QWidget>("layoutBox"); }
};

TEST_F(FollowingMainScreenTest, TheBoxIsCentredAtTheScaleThatFitsTheScreen)
{
    const struct {
        QSize area;
        double scale;
        QRect box;
    } cases[] = {
        {{1920, 1080}, 1080.0 / 560, {188, 0, 1543, 1080}},
        {{3840, 2160}, 2160.0 / 560, {377, 0, 3086, 2160}},
        {{1280, 1024}, 1.6, {0, 64, 1280, 896}},
        // A small screen with a panel: below 1, and nothing is cut off.
        {{1024, 552}, 552.0 / 560, {117, 0, 789, 552}},
        {{800, 560}, 1.0, {0, 0, 800, 560}},
    };
    for (const auto& c : cases) {
        screen.resize(c.area);
        EXPECT_DOUBLE_EQ(screen.scale().factor(), c.scale) << c.area.width();
        EXPECT_EQ(box()->geometry(), c.box) << c.area.width();
        for (const QWidget* control : box()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(box()->rect().contains(control->geometry()))
                << control->objectName().toStdString();
    }
}

TEST_F(FollowingMainScreenTest, ARelayoutKeepsTheExerciseTheAnswerAndThePoints)
{
    screen.resize(800, 560);
    QTest::mouseClick(child<PictureButton>("imgInstellen"), Qt::LeftButton);
    child<QCheckBox>("chkTijd")->click();
    QTest::mouseClick(child<QPushButton>("cmdInstellen"), Qt::LeftButton);
    clickRightColour();
    clickRightColour();
    const MainScreenState before = screen.state();
    ASSERT_TRUE(screen.countdownTimer().isActive());

    screen.resize(1920, 1080);
    ASSERT_DOUBLE_EQ(screen.scale().factor(), 1080.0 / 560);
    EXPECT_EQ(screen.state().exercise.cursor, before.exercise.cursor);
    EXPECT_EQ(screen.state().series.points, before.series.points);
    EXPECT_EQ(screen.state().countdownTicks, before.countdownTicks);
    EXPECT_TRUE(screen.countdownTimer().isActive());
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(screen.state().circleFill(i), before.circleFill(i)) << i;
        EXPECT_EQ(child<CircleShape>(QString("shpCirkel%1").arg(i))->fill(), before.circleFill(i))
            << i;
    }
    // The arrow stands under the circle it stood under, at the new scale.
    EXPECT_EQ(child<QLabel>("imgPijl")->geometry(),
              screen.scale().rect(120 + 840 * before.exercise.cursor, 1560, 735, 735));
    EXPECT_EQ(child<QLabel>("lblVraag")->font().pixelSize(),
              std::lround(21 * screen.scale().factor()));

    // Back to the design size: every place is exact again, however often the scale changed.
    screen.resize(3840, 2160);
    screen.resize(1024, 552);
    screen.resize(800, 560);
    EXPECT_DOUBLE_EQ(screen.scale().factor(), 1.0);
    expectPlaces(screen,
                 {
                     {"shpCirkel13", 120 + 840 * 13, 600, 735, 735},
                     {"imgKeuze0", 1440, 3120, 735, 735},
                     // The left column of the settings shares its widest frame's width.
                     {"fraInstellen2", 1560, 4200, 4695, 855},
                     {"opt3", 1920, 360, 735, 390},
                     {"img01", 7320, 3960, 4575, 4320},
                 },
                 screen.scale());
    EXPECT_EQ(child<QLabel>("imgPijl")->geometry(),
              screen.scale().rect(120 + 840 * before.exercise.cursor, 1560, 735, 735));
    EXPECT_EQ(child<QLabel>("lblVraag")->font().pixelSize(), 21);
}

TEST_F(FollowingMainScreenTest, LaidOutAgainEveryControlStandsAsOnAScreenMadeAtThatScale)
{
    for (const QSize size : {QSize(1920, 1080), QSize(1024, 552), QSize(3840, 2160)}) {
        SCOPED_TRACE(size.width());
        screen.resize(size);
        MainScreen fresh(services(), ui::LayoutScale::fixed(screen.scale().factor()));
        expectSameLayout(*box(), *fresh.findChild<QWidget*>("layoutBox"));
    }
}

namespace keys {
// The index is the number of the choice, so the 0 key comes last and stands for the tenth choice,
// as it does on a keyboard.
const Qt::Key kChoiceKeys[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5,
                               Qt::Key_6, Qt::Key_7, Qt::Key_8, Qt::Key_9, Qt::Key_0};
} // namespace keys

TEST_F(MainScreenTest, KeysDoWhatTheSameClicksDoWithTheSameGuards)
{
    // A live reference, so each reading below shows the state after the latest key.
    auto& s = screen.state();
    const auto press = [this](Qt::Key key) { QTest::keyClick(&screen, key); };

    // Each digit chooses its colour, in the order of the choices on the screen.
    press(keys::kChoiceKeys[0]);
    EXPECT_EQ(s.circleFill(8), ChoiceColours[0]);
    press(keys::kChoiceKeys[9]);
    EXPECT_EQ(s.circleFill(9), ChoiceColours[9]);
    EXPECT_EQ(s.exercise.cursor, 10);

    // Backspace is "Verbeter": once, and then not again while the button is gone.
    press(Qt::Key_Backspace);
    // The arrow goes from 10 back to 9. This hides the correct button, and the next Backspace is
    // then ignored.
    EXPECT_EQ(s.exercise.cursor, 9);
    press(Qt::Key_Backspace);
    EXPECT_EQ(s.exercise.cursor, 9);

    // Enter is "Juist ?": nothing before the row is full.
    press(Qt::Key_Return);
    // Circles are still open and the check button is hidden, so Return must not count a row.
    EXPECT_EQ(s.series.count, 0);
    // Four presses bring the arrow from 9 to 13, and one more fills 13.
    while (s.exercise.cursor < 13)
        press(keys::kChoiceKeys[4]);
    press(keys::kChoiceKeys[4]);
    ASSERT_TRUE(child<QPushButton>("cmdControleer")->isVisible());

    // Keys while the verdict box is open change nothing: no exercise is open then.
    std::vector<Rgb> rowWhileOpen;
    // The row is copied in the hook, because the next exercise has replaced it when the key press
    // returns.
    dialogs.whileOpen = [&](const ScriptedDialogs::Shown&) {
        press(keys::kChoiceKeys[2]);
        press(Qt::Key_Enter);
        press(Qt::Key_Backspace);
        for (int i = 0; i < Exercise::kCircles; ++i)
            rowWhileOpen.push_back(s.circleFill(i));
    };
    press(Qt::Key_Enter);
    EXPECT_EQ(s.series.count, 1);
    // One box shows that the Enter sent while it was open did not check again.
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(scores.offered.size(), 1u);
    // Fourteen circles from one run of the hook. A second box would have added another fourteen.
    ASSERT_EQ(rowWhileOpen.size(), 14u);
    // Still the colour of the 5 key. The 3 key pressed behind the box would have painted over
    // circle 13, where the arrow stood.
    EXPECT_EQ(rowWhileOpen[13], ChoiceColours[4]);
    EXPECT_EQ(rowWhileOpen[12], ChoiceColours[4]);
}

TEST_F(MainScreenTest, AHeldKeyCountsOnce)
{
    QTest::keyClick(&screen, Qt::Key_3);
    // The last argument marks the event as an automatic repeat, as sent while a key is held down.
    // Counted as a press, it would move the arrow to 10.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, "3", true);
    QApplication::sendEvent(&screen, &repeat);
    EXPECT_EQ(screen.state().exercise.cursor, 9);
}

// What the settings panel's switches and the series show, to compare before and after.
struct PanelSnapshot {
    Settings settings;
    Preferences kept;
    Series series;
    std::array<ColourIndex, Exercise::kCircles> pattern;
    std::vector<bool> switches;
    bool operator==(const PanelSnapshot& o) const
    {
        return settings.colours == o.settings.colours &&
               settings.seriesLength == o.settings.seriesLength &&
               settings.timeLimit == o.settings.timeLimit && settings.sounds == o.settings.sounds &&
               kept.panel.sounds == o.kept.panel.sounds &&
               kept.panel.speech == o.kept.panel.speech &&
               kept.panel.shapes == o.kept.panel.shapes && series.count == o.series.count &&
               series.points == o.series.points && series.length == o.series.length &&
               series.level == o.series.level && pattern == o.pattern && switches == o.switches;
    }
};

TEST_F(MainScreenTest, EscapeCancelsAPanelAndLeavesEverythingAsBeforeItOpened)
{
    // The spies are set up before the first key, so a signal sent too early by Escape is counted
    // as well.
    QSignalSpy help(&screen, &MainScreen::helpRequested);
    QSignalSpy background(&screen, &MainScreen::backgroundClicked);
    clickRightColour(); // something of the series to lose
    const QStringList switchNames = {"opt1", "opt2",    "opt3",      "opt4",       "opt5",
                                     "opt6", "chkTijd", "chkGeluid", "chkSpreken", "chkVormpjes"};
    const auto snapshot = [&] {
        PanelSnapshot now{screen.state().settings,
                          preferences.kept,
                          screen.state().series,
                          screen.state().exercise.pattern,
                          {}};
        // Reads the buttons themselves, because the settings could be put back while a box still
        // shows the cancelled choice.
        for (const QString& name : switchNames)
            now.switches.push_back(child<QAbstractButton>(name)->isChecked());
        return now;
    };
    const PanelSnapshot before = snapshot();

    QTest::mouseClick(child<PictureButton>("imgInstellen"), Qt::LeftButton);
    // Each click changes something: another number of colours, another length, and the four boxes
    // turned over.
    for (const char* name : {"opt6", "opt3", "chkTijd", "chkGeluid", "chkSpreken", "chkVormpjes"})
        child<QAbstractButton>(name)->click();
    // Makes sure that the clicks had an effect. Otherwise the comparison after Escape would hold
    // without anything being undone.
    ASSERT_FALSE(snapshot() == before);
    QTest::keyClick(&screen, Qt::Key_Escape);
    EXPECT_FALSE(child<QGroupBox>("fraInstellen")->isVisible());
    EXPECT_FALSE(screen.state().settingsVisible);
    EXPECT_TRUE(snapshot() == before) << "Escape changed the settings or restarted the series";
    // The one choice made before the panel opened is still in the row, so the series was not
    // started again.
    EXPECT_EQ(screen.state().exercise.cursor, 9);

    // The music chooser: the option and the tune come back, nothing plays or stops.
    midi.calls.clear();
    QTest::mouseClick(child<PictureButton>("imgMuziek2"), Qt::LeftButton);
    child<QRadioButton>("optMuziek2")->click();
    QTest::keyClick(&screen, Qt::Key_Escape);
    EXPECT_FALSE(child<QGroupBox>("fraMuziek")->isVisible());
    EXPECT_TRUE(child<PictureButton>("imgMuziek2")->isEnabled());
    EXPECT_FALSE(child<QRadioButton>("optMuziek2")->isChecked());
    // 7 is the tune from before the chooser opened.
    EXPECT_EQ(music.chosenTune(), 7);
    EXPECT_EQ(std::count(midi.calls.begin(), midi.calls.end(), "play"), 0);
    EXPECT_EQ(std::count(midi.calls.begin(), midi.calls.end(), "stop"), 0);

    // Two panels open: Escape closes the one opened last, then the other.
    QTest::mouseClick(child<PictureButton>("imgMuziek2"), Qt::LeftButton);
    // Opened in this order so that the settings are the newest panel and must close first.
    QTest::mouseClick(child<PictureButton>("imgInstellen"), Qt::LeftButton);
    QTest::keyClick(&screen, Qt::Key_Escape);
    EXPECT_TRUE(child<QGroupBox>("fraMuziek")->isVisible());
    EXPECT_FALSE(child<QGroupBox>("fraInstellen")->isVisible());
    QTest::keyClick(&screen, Qt::Key_Escape);
    EXPECT_FALSE(child<QGroupBox>("fraMuziek")->isVisible());
    // Each Escape so far was used up by a panel, so none has reached the help screens.
    EXPECT_EQ(background.count(), 0);
    // With no panel open it closes the help screens, as a click on the screen does.
    QTest::keyClick(&screen, Qt::Key_Escape);
    EXPECT_EQ(background.count(), 1);
    QTest::keyClick(&screen, Qt::Key_F1);
    EXPECT_EQ(help.count(), 1);
    EXPECT_TRUE(snapshot() == before);
}

// The blue of the focus frame is somewhere in the control as drawn.
bool showsFocusFrame(QWidget* control)
{
    // Converted to a format without transparency, so a pixel can be compared exactly with the
    // value of rgb().
    const QImage image = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == ui::toQColor(screen_colours::kFocusFrame).rgb())
                return true;
    return false;
}

TEST_F(MainScreenTest, AnOpenPanelTakesTheKeysAndShowsWhereTheyGo)
{
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    const auto focused = [] { return QApplication::focusWidget(); };
    auto* gear = child<PictureButton>("imgInstellen");
    gear->setFocus(Qt::TabFocusReason);
    QTest::keyClick(gear, Qt::Key_Space);
    ASSERT_TRUE(screen.state().settingsVisible);
    // The keyboard is in the panel, on the colours chosen, and a blue frame says so.
    ASSERT_EQ(focused(), child<QRadioButton>("opt4"));
    EXPECT_TRUE(showsFocusFrame(focused()));
    EXPECT_FALSE(showsFocusFrame(child<QRadioButton>("opt1")));

    // Digits and Backspace do not reach the row behind the panel.
    for (const Qt::Key key : {Qt::Key_3, Qt::Key_1, Qt::Key_Backspace, Qt::Key_Return})
        QTest::keyClick(focused(), key);
    EXPECT_EQ(screen.state().circleFill(8), Grey);
    EXPECT_EQ(screen.state().exercise.cursor, 8);

    // Tab goes round the panel only, in reading order; Enter presses what has the keyboard.
    QStringList expected{"opt1"};
    for (const SwitchSpec& spec : kSwitches)
        expected << spec.objectName;
    expected << "cmdInstellen"
             << "opt4"
             << "opt1";
    QStringList walked;
    while (walked.size() < expected.size()) {
        QTest::keyClick(focused(), Qt::Key_Tab);
        walked << focused()->objectName();
    }
    EXPECT_EQ(walked, expected);
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(focused(), child<QCheckBox>("chkTijd"));
    EXPECT_TRUE(showsFocusFrame(focused()));
    QTest::keyClick(focused(), Qt::Key_Enter);
    EXPECT_TRUE(child<QCheckBox>("chkTijd")->isChecked());
    QTest::keyClick(focused(), Qt::Key_Space);
    EXPECT_FALSE(child<QCheckBox>("chkTijd")->isChecked());
    QTest::keyClick(focused(), Qt::Key_Backtab);
    EXPECT_EQ(focused(), child<QRadioButton>("opt1"));
    QTest::keyClick(focused(), Qt::Key_Right); // the arrows choose within a frame
    EXPECT_TRUE(child<QRadioButton>("opt2")->isChecked());

    // "Sluiten" by Enter starts the new series; the keyboard goes back to the gear.
    child<QPushButton>("cmdInstellen")->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(showsFocusFrame(focused()));
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_FALSE(screen.state().settingsVisible);
    EXPECT_EQ(screen.state().series.length, 20);
    // Not back to the gear, where the next Enter would open the panel again.
    EXPECT_EQ(focused(), &screen);

    // The music chooser alike: the keyboard on its first option, "O.K." by Enter plays.
    auto* chooser = child<PictureButton>("imgMuziek2");
    chooser->setFocus(Qt::TabFocusReason);
    QTest::keyClick(chooser, Qt::Key_Return);
    ASSERT_TRUE(child<QGroupBox>("fraMuziek")->isVisible());
    ASSERT_NE(focused(), nullptr);
    EXPECT_TRUE(child<QGroupBox>("fraMuziek")->isAncestorOf(focused()));
    QTest::keyClick(focused(), Qt::Key_7);
    EXPECT_EQ(screen.state().circleFill(8), Grey);
    midi.calls.clear();
    child<QPushButton>("cmdMuziekKeuze")->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(showsFocusFrame(focused()));
    QTest::keyClick(focused(), Qt::Key_Enter);
    EXPECT_FALSE(child<QGroupBox>("fraMuziek")->isVisible());
    EXPECT_EQ(std::count(midi.calls.begin(), midi.calls.end(), "play"), 1);
    EXPECT_EQ(focused(), &screen);
}

// Opened by Tab and Enter and closed by keys, the music panel stays closed at the next Enter,
// which goes on with the row instead; so does the settings panel.
TEST_F(MainScreenTest, APanelClosedByKeysIsNotOpenedAgainByTheNextEnter)
{
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    const auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    auto* music = child<QGroupBox>("fraMuziek");
    auto* settings = child<QGroupBox>("fraInstellen");
    const struct {
        const char* tool;
        QGroupBox* panel;
        Qt::Key close; // Escape, or Enter on the panel's last stop
    } cases[] = {
        {"imgMuziek2", music, Qt::Key_Escape},
        {"imgMuziek2", music, Qt::Key_Return},
        {"imgInstellen", settings, Qt::Key_Escape},
        {"imgInstellen", settings, Qt::Key_Return},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + (c.close == Qt::Key_Escape ? " Escape" : " Enter"));
        child<QWidget>(c.tool)->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Return);
        ASSERT_TRUE(c.panel->isVisible());
        if (c.close == Qt::Key_Return)
            key(Qt::Key_Backtab); // "O.K." and "Sluiten" come last in their rounds
        key(c.close);
        ASSERT_FALSE(c.panel->isVisible());
        const int cursor = screen.state().exercise.cursor;
        key(Qt::Key_Return);
        key(Qt::Key_Enter);
        EXPECT_FALSE(c.panel->isVisible());
        EXPECT_FALSE(screen.state().settingsVisible);
        EXPECT_EQ(screen.state().exercise.cursor, cursor);
        // Tab starts again from the first colour.
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>("imgKeuze0"));
    }
}

// What Enter does, by where the frame is and how far the row is filled.
TEST_F(MainScreenTest, EnterChecksAFullRowWhereverTheFrameIsAndChoosesAFramedColourOnlyBeforeIt)
{
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    const auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    const MainScreenState& s = screen.state();
    QSignalSpy help(&screen, &MainScreen::helpRequested);
    enum class Typed { Two, AllButTheLast, All };
    enum class Outcome { Checked, RedChosen, HelpOpened, Corrected };
    const struct {
        // "" the screen itself; "Tab" one Tab from the screen before typing; "Verbeter"
        // Backspace after typing, then the frame on red.
        const char* framed;
        Typed typed;
        Outcome outcome;
    } cases[] = {
        {"Tab", Typed::All, Outcome::Checked},
        {"imgKeuze0", Typed::All, Outcome::Checked},
        {"imgKeuze0", Typed::Two, Outcome::RedChosen},
        // "Juist ?" shows, but the last circle is still grey.
        {"imgKeuze0", Typed::AllButTheLast, Outcome::RedChosen},
        {"imgKeuze7", Typed::All, Outcome::Checked},
        {"imgHelp", Typed::All, Outcome::Checked},
        {"imgHelp", Typed::Two, Outcome::HelpOpened},
        {"imgVoortgang", Typed::All, Outcome::Checked},
        {"cmdVerbeter", Typed::Two, Outcome::Corrected},
        {"cmdVerbeter", Typed::All, Outcome::Checked},
        // After "Verbeter" in a full row the arrow has a circle to fill again.
        {"Verbeter", Typed::All, Outcome::RedChosen},
        {"cmdControleer", Typed::AllButTheLast, Outcome::Checked},
        {"cmdControleer", Typed::All, Outcome::Checked},
        {"", Typed::All, Outcome::Checked},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.framed) + " typed " + std::to_string(int(c.typed)));
        screen.setFocus();
        if (!s.exercise.open)
            key(Qt::Key_Return); // "Nog eens" after ten rows
        const bool tabFirst = std::string(c.framed) == "Tab";
        if (tabFirst)
            key(Qt::Key_Tab);
        const int toFill = s.exercise.circlesToFill();
        const int typed = c.typed == Typed::Two ? 2 : c.typed == Typed::All ? toFill : toFill - 1;
        for (int i = 0; i < typed; ++i)
            key(keys::kChoiceKeys[2]);
        if (std::string(c.framed) == "Verbeter") {
            key(Qt::Key_Backspace);
            child<QWidget>("imgKeuze0")->setFocus(Qt::TabFocusReason);
        } else if (!tabFirst && *c.framed != 0) {
            child<QWidget>(c.framed)->setFocus(Qt::TabFocusReason);
        }
        if (tabFirst) {
            ASSERT_EQ(QApplication::focusWidget(), child<QWidget>("imgKeuze0"));
        }
        const int count = s.series.count, cursor = s.exercise.cursor, helps = int(help.count());
        key(Qt::Key_Return);
        EXPECT_EQ(s.series.count, count + (c.outcome == Outcome::Checked));
        EXPECT_EQ(int(help.count()), helps + (c.outcome == Outcome::HelpOpened));
        if (c.outcome == Outcome::RedChosen) {
            EXPECT_EQ(s.circleFill(cursor), ChoiceColours[0]);
        }
        if (c.outcome == Outcome::Corrected) {
            EXPECT_EQ(s.exercise.cursor, cursor - 1);
        }
        if (c.outcome != Outcome::Checked) {
            // The row is finished and checked from the screen, for the next case.
            screen.setFocus();
            while (!s.exercise.full())
                key(keys::kChoiceKeys[2]);
            key(Qt::Key_Return);
            ASSERT_EQ(s.series.count, count + 1);
        }
    }
}

// "Verbeter", "Juist ?" and "Nog eens" are Tab stops while they show; one that goes while it
// has the keyboard hands it to the first colour, or to "Nog eens", never to a tool.
TEST_F(MainScreenTest, TheExercisesButtonsAreTabStopsAndAWholeSeriesGoesByKeysAfterATab)
{
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    const auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    const auto focusedName = [] {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    };
    const MainScreenState& s = screen.state();
    while (!s.exercise.full())
        key(keys::kChoiceKeys[1]);
    QStringList walked;
    for (int i = 0; i < 12; ++i) {
        key(Qt::Key_Tab);
        walked << focusedName();
    }
    EXPECT_EQ(walked.mid(9), (QStringList{"imgKeuze9", "cmdVerbeter", "cmdControleer"}));
    ASSERT_EQ(focusedName(), "cmdControleer");
    EXPECT_TRUE(showsFocusFrame(QApplication::focusWidget()));
    key(Qt::Key_Space);
    EXPECT_EQ(s.series.count, 1);
    EXPECT_EQ(focusedName(), "imgKeuze0");

    // The rest of the series by digits and Enter, the frame on the first colour.
    QSignalSpy help(&screen, &MainScreen::helpRequested);
    while (s.series.count < s.series.length) {
        const int count = s.series.count;
        while (!s.exercise.full())
            key(keys::kChoiceKeys[3]);
        key(Qt::Key_Enter);
        ASSERT_EQ(s.series.count, count + 1);
        ASSERT_EQ(focusedName(), "imgKeuze0");
    }
    ASSERT_TRUE(child<QPushButton>("cmdOpnieuw")->isVisible());
    child<QWidget>("imgKeuze9")->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "cmdOpnieuw");
    child<QWidget>("imgKeuze0")->setFocus(Qt::TabFocusReason);
    // Enter on a colour once the series is over is "Nog eens"; its frame goes back to red.
    key(Qt::Key_Return);
    EXPECT_EQ(s.series.count, 0);
    EXPECT_TRUE(s.exercise.open);
    EXPECT_EQ(focusedName(), "imgKeuze0");
    EXPECT_EQ(help.count(), 0);
}

TEST_F(MainScreenTest, TabWalksTheChoicesAndTheToolBarWithAVisibleMarkAndSpaceOrEnterPresses)
{
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    QStringList stops;
    for (int k = 0; k < 10; ++k)
        stops << QString("imgKeuze%1").arg(k);
    const QStringList tools = {"imgInfo",      "imgMuziek",  "imgMuziek2",  "imgHelp",
                               "imgInstellen", "imgSluiten", "imgVoortgang"};
    stops << tools;
    for (const QString& name : tools)
        EXPECT_FALSE(child<PictureButton>(name)->toolTip().isEmpty()) << name.toStdString();
    QStringList walked;
    // No mark until the child presses Tab.
    EXPECT_EQ(QApplication::focusWidget(), &screen);
    for (int i = 0; i < stops.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        walked << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(walked, stops);
    for (const char* name : {"imgInfo", "imgKeuze3"}) {
        auto* stop = child<QWidget>(name);
        stop->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(showsFocusFrame(stop)) << name;
        screen.setFocus();
        EXPECT_FALSE(showsFocusFrame(stop)) << name;
    }

    // Space or Enter press the tool with the mark while the row is not full.
    for (int k = 0; k < 5; ++k)
        QTest::keyClick(&screen, keys::kChoiceKeys[2]);
    ASSERT_TRUE(child<QPushButton>("cmdControleer")->isVisible());
    QSignalSpy help(&screen, &MainScreen::helpRequested);
    auto* helpTool = child<PictureButton>("imgHelp");
    helpTool->setFocus(Qt::TabFocusReason);
    QTest::keyClick(helpTool, Qt::Key_Space);
    QTest::keyClick(helpTool, Qt::Key_Return);
    EXPECT_EQ(help.count(), 2);
    EXPECT_EQ(screen.state().series.count, 0);
    QTest::keyClick(&screen, keys::kChoiceKeys[2]);

    // A choice with the mark is chosen by Space or Enter.
    QTest::keyClick(&screen, Qt::Key_Backspace);
    auto* red = child<CircleShape>("imgKeuze0");
    red->setFocus(Qt::TabFocusReason);
    QTest::keyClick(red, Qt::Key_Enter);
    EXPECT_EQ(screen.state().circleFill(12), ChoiceColours[0]);
    QTest::keyClick(red, Qt::Key_Space);
    EXPECT_EQ(screen.state().circleFill(13), ChoiceColours[0]);
}

// What a screen reader learns through Qt's accessibility interfaces, which AT-SPI hands on.
TEST_F(MainScreenTest, ScreenReadersHearPlacesColoursButtonsAndTheMusicSwitch)
{
    // Qt keeps and owns the interface it returns, so it is not deleted here.
    const auto face = [](QObject* object) { return QAccessible::queryAccessibleInterface(object); };
    EXPECT_EQ(face(&screen)->text(QAccessible::Name), "ZOMMEL");
    EXPECT_EQ(face(&screen)->role(), QAccessible::Window);

    auto* ninth = child<CircleShape>("shpCirkel8");
    EXPECT_EQ(face(ninth)->role(), QAccessible::Graphic);
    // Spoken places count from 1, so circle 8 is "rondje 9".
    EXPECT_EQ(face(ninth)->text(QAccessible::Name), "rondje 9: leeg");
    // The first circle belongs to the given pattern, so its name must hold a colour and not
    // "leeg". Which colour depends on the row.
    const auto firstName = face(child<CircleShape>("shpCirkel0"))->text(QAccessible::Name);
    EXPECT_TRUE(firstName.startsWith("rondje 1: ") && !firstName.endsWith("leeg"))
        << firstName.toStdString();

    // A choice is a button named by its colour; its press action chooses it.
    auto* red = child<CircleShape>("imgKeuze0");
    QAccessibleInterface* redFace = face(red);
    EXPECT_EQ(redFace->role(), QAccessible::Button);
    EXPECT_EQ(redFace->text(QAccessible::Name), "rood");
    EXPECT_TRUE(redFace->state().focusable);
    // Checked first, because the following lines use the interface at once.
    ASSERT_NE(redFace->actionInterface(), nullptr);
    EXPECT_TRUE(redFace->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    // Does what a screen reader does to press a button. The name of circle 8 then shows that the
    // press reached the rules.
    redFace->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(face(ninth)->text(QAccessible::Name), "rondje 9: rood");
    // The arrow has moved on to circle 9, which is spoken as the tenth.
    EXPECT_EQ(face(child<QLabel>("imgPijl"))->text(QAccessible::Name), "pijltje onder rondje 10");
    EXPECT_FALSE(face(child<QProgressBar>("prgBar1"))->text(QAccessible::Name).isEmpty());

    // Tool pictures are buttons with a press action, described without capitals.
    for (const char* name :
         {"imgInfo", "imgMuziek", "imgMuziek2", "imgHelp", "imgInstellen", "imgSluiten"}) {
        QAccessibleInterface* tool = face(child<PictureButton>(name));
        // The music switch is a check box, the others plain buttons.
        EXPECT_EQ(tool->role(),
                  std::string(name) == "imgMuziek" ? QAccessible::CheckBox : QAccessible::Button)
            << name;
        ASSERT_NE(tool->actionInterface(), nullptr) << name;
        EXPECT_TRUE(tool->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()))
            << name;
        const QString description = tool->text(QAccessible::Description);
        EXPECT_FALSE(description.isEmpty()) << name;
        // A text equal to its own upper case would be written in capitals throughout.
        EXPECT_NE(description, description.toUpper()) << name;
    }

    // The music switch says whether the music is on, and its picture shows it.
    auto* speaker = child<PictureButton>("imgMuziek");
    // Starts the fake player. The refresh then brings the switch on the screen into line with it.
    music.load();
    screen.refresh();
    ASSERT_TRUE(midi.playing);
    EXPECT_TRUE(face(speaker)->state().checkable);
    EXPECT_TRUE(face(speaker)->state().checked);
    // Kept to compare the drawn pictures, since a state that is right for a screen reader may
    // still look the same to the child.
    const QImage onPicture = speaker->grab().toImage();
    face(speaker)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(midi.playing);
    EXPECT_FALSE(face(speaker)->state().checked);
    EXPECT_NE(speaker->grab().toImage(), onPicture) << "the loudspeaker looks the same when off";
    QTest::mouseClick(speaker, Qt::LeftButton);
    EXPECT_TRUE(face(speaker)->state().checked);
    // Back on by mouse gives exactly the first picture, so both ways of pressing lead to the same
    // two states.
    EXPECT_EQ(speaker->grab().toImage(), onPicture);

    // The verdict picture is named after the verdict.
    while (screen.state().exercise.open && screen.state().exercise.cursor < 13)
        clickRightColour();
    clickRightColour();
    QTest::mouseClick(child<QPushButton>("cmdControleer"), Qt::LeftButton);
    // Red was pressed above without looking at the solution, so the verdict may be either one. The
    // test asks just for a name.
    EXPECT_FALSE(face(child<QLabel>("imgControle"))->text(QAccessible::Name).isEmpty());
}

TEST_F(MainScreenTest, TheOpenSettingsPanelLeavesNoPieceOfTheCountersBesideIt)
{
    QTest::mouseClick(child<PictureButton>("imgInstellen"), Qt::LeftButton);
    ASSERT_TRUE(screen.state().settingsVisible);
    for (const char* name : {"lblScore", "lblOefening"}) {
        auto* figure = child<QLabel>(name);
        EXPECT_FALSE(figure->isVisible()) << name;
    }
    QTest::mouseClick(child<QPushButton>("cmdInstellen"), Qt::LeftButton);
    ASSERT_FALSE(screen.state().settingsVisible);
    for (const char* name : {"lblScore", "lblOefening"})
        EXPECT_TRUE(child<QLabel>(name)->isVisible()) << name;
}

TEST_F(MainScreenTest, AColourKeySaysWhichCircleItFilled)
{
    auto* announcer = screen.findChild<ui::Announcer*>();
    ASSERT_NE(announcer, nullptr);
    QSignalSpy said(announcer, &ui::Announcer::announced);
    QTest::keyClick(&screen, Qt::Key_1);
    QTest::keyClick(&screen, Qt::Key_3);
    // A click on a choice, with the mouse or a screen reader's press, is said as well.
    clickRightColour();
    ASSERT_EQ(said.size(), 3);
    EXPECT_EQ(said[0][0].toString(), "rondje 9: rood");
    EXPECT_EQ(said[1][0].toString(), "rondje 10: geel");
    const QString third = said[2][0].toString();
    EXPECT_TRUE(third.startsWith("rondje 11: ") && !third.endsWith("leeg")) << third.toStdString();
    // A screen reader reads it as a notification that shows with the circle's name.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(announcer);
    EXPECT_EQ(face->role(), QAccessible::Notification);
    EXPECT_EQ(face->text(QAccessible::Name), third);
    EXPECT_FALSE(face->state().invisible);

    // "Verbeter" empties a circle: nothing was filled, nothing is said.
    QTest::keyClick(&screen, Qt::Key_Backspace);
    EXPECT_EQ(said.size(), 3);
}

// The pixels the symbol changes in a circle, as a mask.
std::vector<bool> symbolMask(CircleShape& circle)
{
    const bool shown = circle.symbolShown();
    circle.setSymbolShown(false);
    const QImage plain = circle.grab().toImage().convertToFormat(QImage::Format_RGB32);
    circle.setSymbolShown(true);
    const QImage marked = circle.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Puts the setting back as it was found, so that measuring does not change what later checks
    // see.
    circle.setSymbolShown(shown);
    std::vector<bool> mask;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            mask.push_back(plain.pixel(x, y) != marked.pixel(x, y));
    // The mask runs row by row, so pixel x, y stands at y times the width plus x.
    return mask;
}

TEST_F(MainScreenTest, ShapesPutTenDifferentSymbolsInTheCirclesAtEverySize)
{
    auto* shapes = child<QCheckBox>("chkVormpjes");
    EXPECT_FALSE(shapes->isChecked()) << "off by default";
    QTest::keyClick(&screen, Qt::Key_1);
    shapes->click();
    EXPECT_TRUE(preferences.kept.panel.shapes);
    EXPECT_TRUE(child<CircleShape>("shpCirkel0")->symbolShown());
    EXPECT_TRUE(child<CircleShape>("shpCirkel8")->symbolShown());

    for (const int size : {screen.scale().px(735), 4 * screen.scale().px(735)}) {
        std::vector<std::vector<bool>> masks;
        for (int k = 0; k < 10; ++k) {
            auto* choice = child<CircleShape>(QString("imgKeuze%1").arg(k));
            choice->resize(size, size);
            masks.push_back(symbolMask(*choice));
            const auto inked = std::count(masks.back().begin(), masks.back().end(), true);
            // Big enough to see at once, small enough to leave the colour around it.
            EXPECT_GT(inked, size * size / 6) << k << " at " << size;
            EXPECT_LT(inked, size * size / 2) << k << " at " << size;
        }
        for (int a = 0; a < 10; ++a)
            for (int b = a + 1; b < 10; ++b) {
                long differ = 0;
                for (std::size_t i = 0; i < masks[a].size(); ++i)
                    differ += masks[a][i] != masks[b][i];
                EXPECT_GT(differ, size * size / 50)
                    << a << " and " << b << " look alike at " << size;
            }
    }

    // Light on the dark blue, dark on the yellow.
    const auto symbolGrey = [this](int k) {
        auto* choice = child<CircleShape>(QString("imgKeuze%1").arg(k));
        const std::vector<bool> mask = symbolMask(*choice);
        const QImage image = choice->grab().toImage();
        std::vector<int> greys; // of the symbol's pixels; the median skips the soft edge
        for (std::size_t i = 0; i < mask.size(); ++i)
            if (mask[i])
                greys.push_back(qGray(image.pixel(static_cast<int>(i) % image.width(),
                                                  static_cast<int>(i) / image.width())));
        std::nth_element(greys.begin(), greys.begin() + greys.size() / 2, greys.end());
        return greys[greys.size() / 2];
    };
    EXPECT_GT(symbolGrey(8), 200);
    EXPECT_LT(symbolGrey(2), 80);

    // A grey circle carries no symbol; switching off takes them all away.
    auto* grey = child<CircleShape>("shpCirkel13");
    const std::vector<bool> greyMask = symbolMask(*grey);
    EXPECT_EQ(std::count(greyMask.begin(), greyMask.end(), true), 0);
    shapes->click();
    EXPECT_FALSE(child<CircleShape>("imgKeuze0")->symbolShown());
    EXPECT_FALSE(preferences.kept.panel.shapes);
}

namespace {
// Where the ladder's star is painted, from 0 at the widget's top to 1 at its foot; -1 when it
// is not painted at all.
double starPlace(LadderView* ladder)
{
    const QImage image = ladder->grab().toImage();
    double rows = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == QColor(0xFF, 0xD0, 0x20)) {
                rows += y;
                ++count;
            }
    // Fewer than 20 pixels count as no star. This also keeps the division away from a count of 0.
    return count < 20 ? -1.0 : rows / count / image.height();
}
} // namespace

// "vanzelf" through the widgets, as a child plays it: one child always right, one always wrong.
TEST_F(MainScreenTest, VanzelfClimbsForAChildAlwaysRightAndStaysLowForOneAlwaysWrong)
{
    auto* ladder = child<LadderView>("ladder");
    EXPECT_FALSE(ladder->isVisible());
    QTest::mouseClick(child<PictureButton>("imgInstellen"), Qt::LeftButton);
    auto* vanzelf = child<QRadioButton>("optVanzelf");
    ASSERT_TRUE(vanzelf->isVisible());
    EXPECT_TRUE(
        child<QGroupBox>("fraInstellen3")
            ->geometry()
            .contains(vanzelf->geometry().translated(child<QGroupBox>("fraInstellen3")->pos())))
        << "vanzelf fits in its frame";
    QTest::mouseClick(vanzelf, Qt::LeftButton);
    EXPECT_TRUE(preferences.kept.panel.adaptive);
    QTest::mouseClick(child<QRadioButton>("opt3"), Qt::LeftButton); // 30 rows
    QTest::mouseClick(child<QPushButton>("cmdInstellen"), Qt::LeftButton);
    ASSERT_TRUE(screen.state().series.adaptive);
    EXPECT_TRUE(ladder->isVisible());
    EXPECT_EQ(ladder->climbed(), 0.0);
    // A screen reader hears how far, not only what the picture is.
    QAccessibleInterface* ladderFace = QAccessible::queryAccessibleInterface(ladder);
    EXPECT_EQ(ladderFace->role(), QAccessible::Graphic);
    EXPECT_EQ(ladderFace->text(QAccessible::Name), "Hoe ver je al geklommen bent");
    const QString rungs = QString(" van %1").arg(LadderView::kRungs);
    EXPECT_EQ(ladderFace->text(QAccessible::Description), "trede 0" + rungs);
    // ... and, finer than the rungs, where the star stands.
    ASSERT_NE(ladderFace->valueInterface(), nullptr);
    EXPECT_EQ(ladderFace->valueInterface()->currentValue().toInt(), 0);
    EXPECT_EQ(ladderFace->valueInterface()->maximumValue().toInt(), 100);
    EXPECT_GT(starPlace(ladder), 0.8) << "the star at the foot of the ladder";
    EXPECT_EQ(screen.state().family, kTaskFamilies.front().name);

    // Up through every task, then at the top.
    for (int row = 0; row < 30; ++row)
        answerRowWithTheMouse(true);
    const std::set<std::string_view> lastFamilies = [&] {
        std::set<std::string_view> families;
        for (int row = 0; row < 6; ++row) {
            families.insert(screen.state().family);
            answerRowWithTheMouse(true);
        }
        return families;
    }();
    EXPECT_GE(lastFamilies.size(), 2u) << "taking turns";
    for (const std::string_view family : lastFamilies)
        EXPECT_EQ(taskFamily(family).task, Task::Unit) << family;
    EXPECT_GT(ladder->climbed(), 0.8);
    const double place = starPlace(ladder);
    EXPECT_GE(place, 0.0);
    EXPECT_LT(place, 0.35) << "the star near the top";
    const QString high = ladderFace->text(QAccessible::Description);
    EXPECT_TRUE(high.endsWith(rungs)) << high.toStdString();
    EXPECT_GE(high.section(' ', 1, 1).toInt(), LadderView::kRungs - 2) << high.toStdString();
    EXPECT_EQ(ladderFace->valueInterface()->currentValue().toInt(),
              std::lround(ladder->climbed() * 100));
    EXPECT_GT(ladderFace->valueInterface()->currentValue().toInt(), 80);
    EXPECT_EQ(screen.rules().ladder().child().count, 36);

    // Another child, always wrong, on the same ladder.
    session.setPlayerName("Daan");
    QTest::mouseClick(child<PictureButton>("imgInstellen"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>("cmdInstellen"), Qt::LeftButton);
    for (int row = 0; row < 15; ++row) {
        EXPECT_EQ(screen.state().exercise.task, Task::Copy) << screen.state().family;
        answerRowWithTheMouse(false);
    }
    EXPECT_EQ(ladder->climbed(), 0.0);
    EXPECT_EQ(ladderFace->text(QAccessible::Description), "trede 0" + rungs);
    EXPECT_EQ(screen.rules().ladder().childName(), "Daan");
    EXPECT_EQ(screen.rules().ladder().child().wrong, 15);
}

// A main screen over remembered switches, its series started.
struct ScreenOverPreferences {
    explicit ScreenOverPreferences(const Preferences& remembered)
        : preferences(keeping(remembered)),
          screen(MainScreen::Services{
              {random, sound, dialogs, session, preferences},
              scores,
              music,
              [](const std::string& name) { return SoundClip("clip:" + name); }})
    {
        screen.startSeries();
    }
    static MemoryPreferences keeping(const Preferences& remembered)
    {
        MemoryPreferences store;
        store.kept = remembered;
        return store;
    }

    FakeRandom random{{0.5}};
    RecordingSound sound;
    ScriptedDialogs dialogs;
    RecordingScores scores;
    FakeMidiPlayer midi;
    MusicHolder music{midi, ZOMMEL_RUNTIME_DIR};
    Session session{ZOMMEL_RUNTIME_DIR, {}};
    MemoryPreferences preferences;
    // Rows take the time a child takes: a row filled in at once looks clicked at random.
    FakeClock clock{Moment{1'800'000'000'000, 60}};
    MainScreen screen;
};

TEST(MainScreenPreferences, TheSwitchesStartAsRememberedAndAreSavedWhenChanged)
{
    ScreenOverPreferences f(
        Preferences{.panel = {.sounds = false, .speech = false, .shapes = true}});
    MainScreen& screen = f.screen;
    MemoryPreferences& preferences = f.preferences;
    EXPECT_FALSE(screen.findChild<QCheckBox*>("chkSpreken")->isChecked());
    EXPECT_TRUE(screen.findChild<QCheckBox*>("chkVormpjes")->isChecked());
    EXPECT_FALSE(screen.findChild<QCheckBox*>("chkGeluid")->isChecked());
    EXPECT_FALSE(screen.state().settings.sounds);
    EXPECT_TRUE(screen.findChild<CircleShape*>("imgKeuze3")->symbolShown());
    EXPECT_EQ(preferences.saves, 0) << "reading is not writing";

    screen.findChild<QCheckBox*>("chkSpreken")->click();
    screen.findChild<QCheckBox*>("chkGeluid")->click();
    EXPECT_EQ(preferences.kept, (Preferences{.panel = {.shapes = true}}));
    EXPECT_EQ(preferences.saves, 2);
    EXPECT_TRUE(screen.state().settings.sounds);
}

TEST(MainScreenPreferences, EverySwitchHasItsBoxWhichSetsItAndKeepsItWhereItIsKept)
{
    ScreenOverPreferences f(Preferences{});
    MainScreen& screen = f.screen;
    MemoryPreferences& preferences = f.preferences;
    for (const SwitchSpec& spec : kSwitches) {
        auto* box = screen.findChild<QCheckBox*>(spec.objectName);
        ASSERT_NE(box, nullptr) << spec.objectName;
        EXPECT_EQ(box->text(), spec.text);
        const bool before = screen.state().settings.*spec.setting;
        EXPECT_EQ(box->isChecked(), before) << spec.objectName;
        const Preferences keptBefore = preferences.kept;

        box->click();
        EXPECT_EQ(screen.state().settings.*spec.setting, !before) << spec.objectName;
        Preferences expected = keptBefore;
        if (spec.preferenceKey)
            expected.panel.*spec.setting = !before;
        EXPECT_EQ(preferences.kept, expected) << spec.objectName;
    }
}

} // namespace

namespace {
// Looks at the panel at scales from 0.5 to 3.8, where rounding could open gaps or push a control
// over a line.
class SettingsPanelTest : public MainScreenTest, public ::testing::WithParamInterface<double> {
protected:
    SettingsPanelTest() : MainScreenTest(GetParam()) {}
};

// Whether every pixel of a row (or a column) of the image, ends left out, is one colour.
bool evenLine(const QImage& image, bool row, int at, int skip)
{
    const int length = row ? image.width() : image.height();
    // The first pixel after the part skipped sets the colour that the rest must match.
    const QRgb first = row ? image.pixel(skip, at) : image.pixel(at, skip);
    for (int i = skip; i < length - skip; ++i)
        if ((row ? image.pixel(i, at) : image.pixel(at, i)) != first)
            return false;
    return true;
}
} // namespace

TEST_P(SettingsPanelTest, NoControlCrossesItsFramesLineAndNothingShowsBetweenTheFrames)
{
    QTest::mouseClick(child<PictureButton>("imgInstellen"), Qt::LeftButton);
    const int line = screen.scale().linePixels(2);
    const char* names[] = {"fraInstellen3", "fraInstellen2", "fraInstellen4", "fraInstellen",
                           "fraInstellen5"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        auto* frame = child<QGroupBox>(name);
        ASSERT_TRUE(frame->isVisible());
        // The frame drawn alone: its line runs unbroken along all four sides.
        const QImage alone = frame->grab().toImage();
        for (int i = 0; i < line; ++i) {
            EXPECT_TRUE(evenLine(alone, true, i, line)) << "top line, row " << i;
            EXPECT_TRUE(evenLine(alone, true, alone.height() - 1 - i, line)) << "bottom, row " << i;
            EXPECT_TRUE(evenLine(alone, false, i, line)) << "left line, column " << i;
            EXPECT_TRUE(evenLine(alone, false, alone.width() - 1 - i, line))
                << "right, column " << i;
        }
        // The caption fits on the frame, and no control stands over another.
        EXPECT_LE(QFontMetrics(frame->font()).horizontalAdvance(frame->title()) +
                      screen.scale().px(90),
                  frame->width() - line);
        const QList<QWidget*> controls = frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (const QWidget* a : controls) {
            EXPECT_GE(a->width(), a->sizeHint().width()) << a->objectName().toStdString();
            for (const QWidget* b : controls) {
                if (a != b) {
                    EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                        << a->objectName().toStdString() << " over "
                        << b->objectName().toStdString();
                }
            }
        }
    }
    // Neighbouring frames share at most their line, and leave no gap between them: no blue of
    // "Je punten :" or "Oefening :" shows across the row of the last two frames.
    for (const char* a : names)
        for (const char* b : names) {
            const QRect both = child<QWidget>(a)->geometry() & child<QWidget>(b)->geometry();
            if (a != b && !both.isEmpty()) {
                EXPECT_LE(std::min(both.width(), both.height()), line) << a << " and " << b;
            }
        }
    const QRect row =
        child<QWidget>("fraInstellen")->geometry() | child<QWidget>("fraInstellen5")->geometry();
    const QImage shown = screen.grab().toImage();
    const QRect inShot(child<QWidget>("layoutBox")->mapTo(&screen, row.topLeft()), row.size());
    int blue = 0;
    for (int y = inShot.top(); y <= inShot.bottom(); ++y)
        for (int x = inShot.left(); x <= inShot.right(); ++x)
            blue += shown.pixel(x, y) == qRgb(0, 0, 255);
    EXPECT_EQ(blue, 0);
}

INSTANTIATE_TEST_SUITE_P(AtEachScale, SettingsPanelTest, ::testing::Values(0.5, 1.0, 2.0, 3.8));
