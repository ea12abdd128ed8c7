#include "exercise/Palette.h"
#include "exercise/ui/CircleShape.h"
#include "exercise/ui/MainScreen.h"
#include "exercise/ui/PictureButton.h"
#include "media/MusicHolder.h"
#include "platform/Twips.h"
#include "platform/system/Widgets.h"
#include "ExerciseTestSupport.h"
#include "support/FakeMidiPlayer.h"
#include "support/LayoutCheck.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class MainScreenTest : public ::testing::Test {
protected:
    MainScreenTest()
        : music(midi, ZOMMEL_RUNTIME_DIR),
          screen(MainScreen::Services{random, sound, dialogs, scores, music,
                                      [](const std::string& name) { return SoundClip("clip:" + name); },
                                      session})
    {
        screen.FormLoad();
        screen.show();
    }

    template <typename W>
    W* child(const QString& name)
    {
        auto* w = screen.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }

    // Clicks, with the mouse, the choice circle that shows the colour this circle needs.
    void clickRightColour()
    {
        const int at = screen.state().exercise.cursor;
        const Rgb wanted = screen.state().solutionFill(at);
        for (int k = 0; k < 10; ++k)
            if (ChoiceColours[static_cast<std::size_t>(k)] == wanted) {
                QTest::mouseClick(child<CircleShape>(QString("imgKeuze%1").arg(k)), Qt::LeftButton);
                return;
            }
        FAIL() << "no choice shows the wanted colour";
    }

    FakeRandom random{{0.05, 0.55, 0.25, 0.85, 0.45, 0.65, 0.15, 0.95, 0.35, 0.75}};
    RecordingSound sound;
    ScriptedDialogs dialogs;
    RecordingScores scores;
    FakeMidiPlayer midi;
    Session session{ZOMMEL_RUNTIME_DIR, {}};
    MusicHolder music;
    MainScreen screen;
};

TEST_F(MainScreenTest, ControlsStandAtTheirPlacesInTwips)
{
    expectPlaces(screen, {
        {"shpCirkel0", 120, 600, 735, 735},
        {"shpCirkel13", 120 + 840 * 13, 600, 735, 735},
        {"imgKeuze0", 1440, 3120, 735, 735},
        {"imgKeuze9", 1440 + 840 * 9, 3120, 735, 735},
        {"img01", 7320, 3960, 4575, 4320},
        {"imgInfo", 360, 7560, 630, 630},
        {"imgSluiten", 3960, 7560, 630, 630},
    });
    EXPECT_GE(screen.minimumWidth(), twips(12000));
    EXPECT_EQ(child<PictureButton>("imgHelp")->toolTip(), "HELP : Uitleg");
    EXPECT_FALSE(child<QLabel>("img01")->pixmap().isNull()) << "the exercise picture is read from Beeld";
}

TEST_F(MainScreenTest, HasATitleBarButNoWindowMenuOrButtons)
{
    const Qt::WindowFlags flags = screen.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    for (Qt::WindowType hint : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint})
        EXPECT_FALSE(flags.testFlag(hint)) << std::hex << hint;
}

TEST_F(MainScreenTest, CaptionShowsADashUntilTheFirstTitleTick)
{
    EXPECT_EQ(screen.windowTitle(), "-");
    EXPECT_EQ(screen.titleTimer().interval(), 600);
    screen.titleTimer().start(1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return screen.windowTitle() != "-"; }, 1000));
    EXPECT_TRUE(screen.windowTitle().contains("Z") || screen.windowTitle().trimmed().isEmpty());
}

TEST_F(MainScreenTest, ClickingChoicesFillsTheRowMovesTheArrowAndCheckingScores)
{
    auto* arrow = child<QLabel>("imgPijl");
    const int firstArrowX = arrow->x();
    clickRightColour();
    EXPECT_EQ(arrow->x(), firstArrowX + twips(840));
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
    EXPECT_EQ(child<QLabel>("lblMaxScore")->text(), "1");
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
            return false;
        }
    };
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    auto* verdict = child<QLabel>("imgControle");
    auto* solution = child<CircleShape>("shpCirkel2_13");
    PaintCounter verdictPaints, solutionPaints;
    verdict->installEventFilter(&verdictPaints);
    solution->installEventFilter(&solutionPaints);

    struct AtSound {
        bool verdictShown = false, solutionShown = false, checkHidden = false;
        int verdictPaints = 0, solutionPaints = 0;
    } atSound;
    sound.whilePlaying = [&](const SoundClip&) {
        atSound = {verdict->isVisible(), solution->isVisible(), !child<QPushButton>("cmdControleer")->isVisible(),
                   verdictPaints.paints, solutionPaints.paints};
    };
    while (screen.state().exercise.cursor < 13)
        clickRightColour();
    clickRightColour();
    QTest::mouseClick(child<QPushButton>("cmdControleer"), Qt::LeftButton);

    ASSERT_EQ(sound.played, std::vector<SoundClip>{"clip:goed.wav"});
    EXPECT_TRUE(atSound.verdictShown);
    EXPECT_TRUE(atSound.solutionShown);
    EXPECT_TRUE(atSound.checkHidden);
    EXPECT_GT(atSound.verdictPaints, 0) << "the verdict picture was not painted before the sound";
    EXPECT_GT(atSound.solutionPaints, 0) << "the solution row was not painted before the sound";
}

TEST_F(MainScreenTest, CountdownTimesOutBehindAnOpenBoxAndChecksOnlyOnce)
{
    QTest::mouseClick(child<PictureButton>("imgInstellen"), Qt::LeftButton);
    ASSERT_TRUE(child<QGroupBox>("fraInstellen")->isVisible());
    child<QCheckBox>("chkTijd")->click();
    QTest::mouseClick(child<QPushButton>("cmdInstellen"), Qt::LeftButton);
    ASSERT_TRUE(screen.countdownTimer().isActive());
    EXPECT_EQ(screen.countdownTimer().interval(), 1000);
    EXPECT_TRUE(child<QProgressBar>("prgBar1")->isVisible());

    // Time runs out; the verdict box of that check stays open long enough for more ticks.
    int checksWhileOpen = 0;
    dialogs.whileOpen = [&](const ScriptedDialogs::Shown&) {
        QTest::qWait(60);
        checksWhileOpen = static_cast<int>(scores.offered.size());
    };
    screen.countdownTimer().setInterval(2);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !scores.offered.empty(); }, 3000));
    QTest::qWait(30);
    EXPECT_EQ(scores.offered.size(), 1u);
    EXPECT_EQ(screen.state().series.count, 1);
    EXPECT_EQ(dialogs.shown.front().title, "OEPS ! FOUT !") << "an empty row is a wrong answer";
    EXPECT_LE(checksWhileOpen, 1);
}

} // namespace
