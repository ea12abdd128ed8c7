// The main screen showing a row of each task: the rows, the arrow, the choices the row offers,
// the task's line and picture, and what a screen reader hears of them.
#include "ExerciseTestSupport.h"
#include "TaskStates.h"
#include "exercise/TaskTexts.h"
#include "exercise/ui/CircleShape.h"
#include "exercise/ui/ExerciseView.h"
#include "exercise/ui/MainScreen.h"
#include "exercise/ui/TaskPicture.h"
#include "media/MusicHolder.h"
#include "support/FakeMidiPlayer.h"
#include "support/LayoutCheck.h"
#include "support/MemoryPreferences.h"
#include "ui/LayoutScale.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

using task_states::colourOf;
using task_states::Phase;
using task_states::stateOf;

const Qt::Key kChoiceKeys[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5,
                               Qt::Key_6, Qt::Key_7, Qt::Key_8, Qt::Key_9, Qt::Key_0};

QString qtext(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class TaskScreenTest : public ::testing::Test {
protected:
    explicit TaskScreenTest(double scale = 1.0)
        : music(midi, ZOMMEL_RUNTIME_DIR), screen(services(), ui::LayoutScale::fixed(scale))
    {
        screen.startSeries();
        screen.show();
        view = screen.findChild<ExerciseView*>();
    }

    MainScreen::Services services()
    {
        return {{.random = random,
                 .sound = sound,
                 .dialogs = dialogs,
                 .session = session,
                 .preferences = preferences,
                 .clock = clock},
                scores,
                music,
                [](const std::string& name) { return SoundClip("clip:" + name); },
                Narrator::none()};
    }

    template <typename W = QWidget> W* child(const QString& name)
    {
        auto* w = screen.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    CircleShape* circle(const char* row, int i)
    {
        return child<CircleShape>(QString("%1%2").arg(row).arg(i));
    }
    // What the circles of a row show, as letters of task_states' colours ('-' grey), up to
    // the last one shown; hidden circles in between are '.'.
    std::string shown(const char* row)
    {
        std::string letters;
        for (int i = 0; i < Exercise::kCircles; ++i) {
            CircleShape* c = circle(row, i);
            char letter = '.';
            if (c->isVisible()) {
                letter = '-';
                for (char l = 'A'; l <= 'J'; ++l)
                    if (c->fill() == paletteColour(colourOf(l)))
                        letter = l;
            }
            letters.push_back(letter);
        }
        return letters.substr(0, letters.find_last_not_of('.') + 1);
    }
    static QString nameOf(QObject* object)
    {
        return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
    }

    FakeRandom random{{0.05, 0.55, 0.25, 0.85, 0.45, 0.65, 0.15, 0.95, 0.35, 0.75}};
    RecordingSound sound;
    ScriptedDialogs dialogs;
    RecordingScores scores;
    FakeMidiPlayer midi;
    Session session{ZOMMEL_RUNTIME_DIR, {}};
    MusicHolder music;
    MemoryPreferences preferences;
    FakeClock clock{Moment{1'800'000'000'000, 60}};
    MainScreen screen;
    ExerciseView* view = nullptr;
};

TEST_F(TaskScreenTest, EachTaskShowsItsRowsTheArrowAndWhatWasRightAsTheStateSays)
{
    const struct {
        Task task;
        Phase phase;
        std::string top, solution, working, right;
        int arrowUnder; // the working row's circle, or the top row's for extend; -1 none
        bool secondLine;
    } cases[] = {
        {Task::Copy, Phase::Open, "AABAAB", "", "AAB---", "", 3, false},
        {Task::Copy, Phase::Wrong, "AABAAB", "", "AABABB", "AABAAB", -1, false},
        {Task::Extend, Phase::Open, "ABABABABAB----", "", "", "", 10, true},
        {Task::Extend, Phase::Wrong, "ABABABABABAAAA", "........ABABAB", "", "", -1, true},
        {Task::Abstract, Phase::Open, "ABBABB", "", "EFF---", "", 3, false},
        // Right in any new colours: the child's own, E for A and F for B.
        {Task::Abstract, Phase::Wrong, "ABBABB", "", "EFFEEF", "EFFEFF", -1, false},
        {Task::Unit, Phase::Open, "AABAABAABAABAA", "", "A--", "", 1, false},
        {Task::Unit, Phase::Wrong, "AABAABAABAABAA", "", "ABA", "AAB", -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(task_states::nameOf(c.task)) +
                     (c.phase == Phase::Open ? " open" : " wrong"));
        view->show(stateOf(c.task, c.phase), false);
        EXPECT_EQ(shown("shpCirkel"), c.top);
        EXPECT_EQ(shown("shpCirkel2_"), c.solution);
        EXPECT_EQ(shown("shpWerkrij"), c.working);
        EXPECT_EQ(shown("shpJuisteRij"), c.right);
        EXPECT_EQ(child<QLabel>("lblOplossing")->isVisible(), !c.solution.empty());
        EXPECT_EQ(child<QLabel>("lblJuisteRij")->isVisible(), !c.right.empty());
        EXPECT_EQ(child<QLabel>("lblVraag2")->isVisible(), c.secondLine);

        auto* arrow = child<QLabel>("imgPijl");
        EXPECT_EQ(arrow->isVisible(), c.arrowUnder >= 0);
        if (c.arrowUnder >= 0) {
            // Under the circle the next choice fills, in its column.
            const bool working = c.task != Task::Extend;
            const QRect under =
                circle(working ? "shpWerkrij" : "shpCirkel", c.arrowUnder)->geometry();
            EXPECT_LE(std::abs(arrow->geometry().center().x() - under.center().x()), 1);
            EXPECT_GT(arrow->geometry().top(), under.bottom());
            EXPECT_LT(arrow->geometry().bottom(), child("imgKeuze0")->geometry().top());
        }
        EXPECT_EQ(child<QLabel>("lblVraag")->text(), qtext(taskQuestion(c.task)));
        EXPECT_EQ(child<TaskPicture>("imgTaak")->task(), c.task);
    }

    // The right working row stands under the child's, column by column, clear of the choices.
    view->show(stateOf(Task::Copy, Phase::Wrong), false);
    for (int i = 0; i < 6; ++i) {
        const QRect child = circle("shpWerkrij", i)->geometry();
        const QRect right = circle("shpJuisteRij", i)->geometry();
        EXPECT_LE(std::abs(right.center().x() - child.center().x()), 1) << i;
        EXPECT_GT(right.top(), child.bottom()) << i;
        EXPECT_LT(right.bottom(), circle("imgKeuze", 0)->geometry().top()) << i;
    }
    EXPECT_GT(child("lblJuisteRij")->geometry().left(),
              circle("shpJuisteRij", 5)->geometry().right());

    // A right working row is its own solution: nothing more under it.
    MainScreenState right = stateOf(Task::Copy, Phase::Wrong);
    task_states::fillWorking(right.exercise, "AABAAB");
    right.verdict = Verdict::Right;
    view->show(right, false);
    EXPECT_EQ(shown("shpWerkrij"), "AABAAB");
    EXPECT_EQ(shown("shpJuisteRij"), "");
    EXPECT_FALSE(child("lblJuisteRij")->isVisible());

    // An extend row with its grey circle in the middle: the solution stands from there on, its
    // label still left of it.
    MainScreenState middle = stateOf(Task::Extend, Phase::Wrong);
    middle.exercise.answerStart = 5;
    view->show(middle, false);
    EXPECT_EQ(shown("shpCirkel2_"), ".....BABABABAB");
    auto* label = child("lblOplossing");
    EXPECT_TRUE(label->isVisible());
    EXPECT_LT(label->geometry().right(), circle("shpCirkel2_", 5)->geometry().left());
    EXPECT_GE(label->geometry().left(), 0);

    // Back to extend, the screen is as it always was.
    screen.refresh();
    const std::string row = shown("shpCirkel");
    ASSERT_EQ(row.size(), 14u);
    EXPECT_EQ(row.substr(8), "------");
    EXPECT_EQ(shown("shpWerkrij"), "");
    EXPECT_EQ(child<QLabel>("lblVraag")->text(),
              "Welke kleur komt er in het rondje boven het pijltje ?");
    expectPlaces(screen, {{"imgPijl", 120 + 840 * 8, 1560, 735, 735}}, screen.scale());
    EXPECT_TRUE(child("lblVraag2")->isVisible());
}

TEST_F(TaskScreenTest, ChoicesNotOfferedTakeNoClickNoKeyNoTabAndNoScreenReader)
{
    const MainScreenState abstract = stateOf(Task::Abstract, Phase::Open);
    std::set<int> offered;
    for (int k = 0; k < kColourCount; ++k)
        if (abstract.exercise.offered[static_cast<std::size_t>(k)])
            offered.insert(k);
    ASSERT_EQ(offered.size(), 3u);
    view->show(abstract, false);
    const auto rulesRow = [this] { return screen.state().exercise.filled; };
    const auto before = rulesRow();

    // Keys, clicks (with the mouse or a screen reader's press) and the view's own way in.
    for (int k = 0; k < kColourCount; ++k) {
        if (offered.count(k))
            continue;
        SCOPED_TRACE(k);
        auto* choice = circle("imgKeuze", k);
        EXPECT_FALSE(choice->isVisible());
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(choice)->state().invisible);
        QTest::keyClick(&screen, kChoiceKeys[k]);
        QTest::mouseClick(choice, Qt::LeftButton);
        choice->press();
        view->pressChoice(k);
        EXPECT_EQ(rulesRow(), before);
    }

    // Tab goes round the offered choices only, starting from the first.
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    std::set<QString> stops;
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        stops.insert(QApplication::focusWidget()->objectName());
    }
    for (int k = 0; k < kColourCount; ++k)
        EXPECT_EQ(stops.count(QString("imgKeuze%1").arg(k)), offered.count(k)) << k;

    // A choice with the keyboard that the next row no longer offers hands it to one it does.
    view->show(MainScreenState{}, false);
    int notOffered = 0;
    while (offered.count(notOffered))
        ++notOffered;
    circle("imgKeuze", notOffered)->setFocus(Qt::TabFocusReason);
    view->show(abstract, false);
    EXPECT_EQ(QApplication::focusWidget(), circle("imgKeuze", *offered.begin()));

    // An offered choice still chooses, by key: the rules' own row takes it.
    QTest::keyClick(&screen, kChoiceKeys[*offered.begin()]);
    EXPECT_NE(rulesRow(), before);
}

TEST_F(TaskScreenTest, ScreenReadersHearBothRowsTheTaskLineAndItsPicture)
{
    view->show(stateOf(Task::Copy, Phase::Open), false);
    // Colour A is rood, B geel.
    EXPECT_EQ(nameOf(circle("shpCirkel", 2)), "rondje 3: geel");
    EXPECT_EQ(nameOf(circle("shpWerkrij", 0)), "onderste rij, rondje 1: rood");
    EXPECT_EQ(nameOf(circle("shpWerkrij", 2)), "onderste rij, rondje 3: geel");
    EXPECT_EQ(nameOf(circle("shpWerkrij", 3)), "onderste rij, rondje 4: leeg");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(circle("shpWerkrij", 0))->role(),
              QAccessible::Graphic);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(circle("shpCirkel", 6))->state().invisible)
        << "a circle past the copy row's end is not there";
    EXPECT_EQ(nameOf(child("imgPijl")), "pijltje onder rondje 4 van de onderste rij");
    EXPECT_EQ(nameOf(child("lblVraag")), "Doe de rij na : kies dezelfde kleuren.");
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(child("imgTaak"));
    EXPECT_EQ(picture->role(), QAccessible::Graphic);
    EXPECT_EQ(picture->text(QAccessible::Name), qtext(taskPictureName(Task::Copy)));

    view->show(stateOf(Task::Copy, Phase::Wrong), false);
    EXPECT_EQ(nameOf(circle("shpWerkrij", 4)), "onderste rij, rondje 5: geel");
    EXPECT_EQ(nameOf(circle("shpJuisteRij", 4)), "juiste oplossing, rondje 5: rood");

    // Every task's line and picture are its own.
    std::set<QString> lines;
    std::set<QString> pictures;
    for (const Task task : task_states::kTasks) {
        view->show(stateOf(task, Phase::Open), false);
        lines.insert(nameOf(child("lblVraag")));
        pictures.insert(
            QAccessible::queryAccessibleInterface(child("imgTaak"))->text(QAccessible::Name));
    }
    EXPECT_EQ(lines.size(), 4u);
    EXPECT_EQ(pictures.size(), 4u);
}

TEST_F(TaskScreenTest, ShapesShowOnEveryCircleOfBothRows)
{
    view->show(stateOf(Task::Abstract, Phase::Wrong), true);
    for (int i = 0; i < 6; ++i)
        for (const char* row : {"shpCirkel", "shpWerkrij", "shpJuisteRij"})
            EXPECT_TRUE(circle(row, i)->symbolShown()) << row << i;
    view->show(stateOf(Task::Abstract, Phase::Wrong), false);
    EXPECT_FALSE(circle("shpWerkrij", 0)->symbolShown());
}

class ScaledTaskScreenTest : public TaskScreenTest, public ::testing::WithParamInterface<double> {
protected:
    ScaledTaskScreenTest() : TaskScreenTest(GetParam()) {}
};

// At the scales of 1280 x 1024 and 3840 x 2160 every task stands as at the design size, scaled,
// and its line and picture fit beside each other inside the screen.
TEST_P(ScaledTaskScreenTest, EveryTaskStandsAtItsPlacesAndItsLineAndPictureFit)
{
    const ui::LayoutScale& scale = screen.scale();
    std::set<QRgb> pictureLooks;
    for (const Task task : task_states::kTasks) {
        SCOPED_TRACE(task_states::nameOf(task));
        const MainScreenState state = stateOf(task, Phase::Open);
        view->show(state, false);
        if (task != Task::Extend) {
            expectPlaces(
                screen,
                {{"shpWerkrij0", 120, 1560, 735, 735},
                 {"shpWerkrij2", 120 + 840 * 2, 1560, 735, 735},
                 {"shpJuisteRij1", 120 + 840 + 70, 2385, 595, 595},
                 {"imgPijl", 120 + 840 * state.exercise.workingCursor + 70, 2385, 595, 595}},
                scale);
        }
        const QRect line = child("lblVraag")->geometry();
        const QRect picture = child("imgTaak")->geometry();
        EXPECT_GT(picture.left(), line.right());
        EXPECT_LE(picture.right(), scale.px(12000));
        EXPECT_LT(picture.bottom(), circle("shpCirkel", 0)->geometry().top());
        EXPECT_EQ(picture.height(), scale.px(540));

        // Drawn at the size shown, each task's picture its own.
        const QImage drawn = child("imgTaak")->grab().toImage();
        EXPECT_EQ(drawn.size(), picture.size() * drawn.devicePixelRatio());
        QRgb sum = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                sum = sum * 31 + drawn.pixel(x, y);
        pictureLooks.insert(sum);
    }
    EXPECT_EQ(pictureLooks.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(AtEachScale, ScaledTaskScreenTest, ::testing::Values(1.0, 1.6, 3.85));

} // namespace
