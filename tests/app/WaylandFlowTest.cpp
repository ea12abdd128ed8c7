// The program on a Wayland compositor of its own (headless weston, started by
// run-under-weston.sh), through Qt's Wayland platform and the real boxes.
#include "app/ui/IntroScreen.h"
#include "app/ui/ScreenFlow.h"
#include "exercise/ui/MainScreen.h"
#include "help/ui/HelpScreen.h"
#include "media/Narrator.h"
#include "platform/UrlOpener.h"
#include "platform/system/QtDialogs.h"
#include "scores/Session.h"
#include "support/EventLoop.h"
#include "support/FakeMidiPlayer.h"
#include "support/FakeRandom.h"
#include "support/FakeSpeaker.h"
#include "support/RecordingSound.h"
#include "ui/DesktopPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// What the boxes looked like when they opened: whose window they stood over, and their title.
struct SeenBox {
    QString title;
    bool overShownMain = false;
};

class WaylandFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QGuiApplication::platformName().startsWith("wayland"))
            << QGuiApplication::platformName().toStdString();
        folder = std::filesystem::temp_directory_path() /
                 ("zommel-wayland-" + std::to_string(QCoreApplication::applicationPid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "Data");
        std::filesystem::copy_file(std::filesystem::path(ZOMMEL_RUNTIME_DIR) / "Data" /
                                       "scores1.dat",
                                   folder / "Data" / "scores1.dat");
        session = std::make_unique<Session>(ZOMMEL_RUNTIME_DIR, folder / "Data" / "scores1.dat");
        // Every box that opens is looked at, answered and closed, as a child would.
        connect = std::make_unique<QTimer>();
        connect->setInterval(50);
        QObject::connect(connect.get(), &QTimer::timeout, [this] { answerOpenBox(); });
        connect->start();
    }

    void TearDown() override
    {
        connect.reset();
        flow.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::filesystem::remove_all(folder);
    }

    void answerOpenBox()
    {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || box == lastBox)
            return;
        lastBox = box;
        MainScreen* main = flow ? flow->mainScreen() : nullptr;
        const QWindow* over =
            box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
        seen.push_back({box->windowTitle(),
                        main != nullptr && main->isVisible() && over == main->windowHandle()});
        if (auto* name = qobject_cast<QInputDialog*>(box)) {
            QTest::keyClicks(name->findChild<QLineEdit*>(), "Anna");
            QTest::keyClick(name->findChild<QLineEdit*>(), Qt::Key_Return);
        } else {
            box->done(QMessageBox::No);
        }
    }

    void start(bool windowed)
    {
        flow = std::make_unique<ScreenFlow>(ScreenFlow::Services{
            {random, sound, dialogs, *session}, midi, urls, [] {}, windowed, narrator});
        flow->start();
        flow->introScreen()->startTimer().start(1);
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return flow->mainScreen() != nullptr && session->playerName() == "Anna"; },
            10000));
    }

    // Waits for the compositor to have put the screen in this mode.
    bool reaches(QWidget* screen, Qt::WindowState state)
    {
        return QTest::qWaitFor(
            [&] {
                const Qt::WindowStates now = screen->windowHandle()->windowStates();
                return state == Qt::WindowNoState
                           ? (now & (Qt::WindowFullScreen | Qt::WindowMaximized)) == 0
                           : (now & state) != 0;
            },
            5000);
    }

    FakeRandom random{{0.3, 0.7, 0.1, 0.9, 0.5}};
    RecordingSound sound;
    FakeMidiPlayer midi;
    FakeSpeaker speaker;
    Narrator narrator{speaker, midi, true};
    QtDialogs dialogs;
    NoUrls urls;
    std::filesystem::path folder;
    std::unique_ptr<Session> session;
    std::unique_ptr<ScreenFlow> flow;
    std::unique_ptr<QTimer> connect;
    QDialog* lastBox = nullptr;
    std::vector<SeenBox> seen;
};

TEST_F(WaylandFlowTest, TheNameBoxStandsOverTheMainScreenARowIsPlayedByKeysAndF11GoesAndComesBack)
{
    start(false);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].title, "JE NAAM IS ...");
    EXPECT_TRUE(seen[0].overShownMain) << "the name box belongs to the main screen in front";
    MainScreen* main = flow->mainScreen();
    EXPECT_TRUE(reaches(main, Qt::WindowMaximized));
    // Qt's own title bar always offers minimise: a maximised screen has none.
    EXPECT_TRUE(main->windowFlags() & Qt::FramelessWindowHint);

    // A row by keys: the open circles, then Enter checks; the verdict box opens over the screen.
    const auto boxesBefore = seen.size();
    while (main->state().exercise.open && main->state().exercise.cursor < 13)
        QTest::keyClick(main, Qt::Key_1);
    QTest::keyClick(main, Qt::Key_1);
    EXPECT_EQ(main->state().exercise.cursor, 13);
    QTest::keyClick(main, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() > boxesBefore; }, 5000));
    EXPECT_TRUE(seen.back().overShownMain) << seen.back().title.toStdString();
    EXPECT_EQ(main->state().series.count, 1);

    // The help screen, which the program cannot place itself, is given to the main screen.
    QTest::keyClick(main, Qt::Key_F1);
    ASSERT_EQ(flow->helpScreens().size(), 1);
    HelpScreen* help = flow->helpScreens().front();
    EXPECT_EQ(help->windowHandle()->transientParent(), main->windowHandle());
    QTest::keyClick(help, Qt::Key_Escape);

    // Full screen and back, twice: the compositor's sizes are taken, never argued with (a
    // size it did not configure ends the connection, and with it the program).
    for (int round = 0; round < 2; ++round) {
        QTest::keyClick(main, Qt::Key_F11);
        ASSERT_TRUE(reaches(main, Qt::WindowFullScreen)) << round;
        QTest::keyClick(main, Qt::Key_F11);
        ASSERT_TRUE(reaches(main, Qt::WindowMaximized)) << round;
        EXPECT_EQ(ui::screenModeOf(main), ui::ScreenMode::Maximised);
    }
}

TEST_F(WaylandFlowTest, FromAWindowF11GoesFullScreenAndBackToTheWindow)
{
    start(true);
    MainScreen* main = flow->mainScreen();
    const QSize size = main->size();
    // An ordinary window keeps its title bar, to be moved by.
    EXPECT_FALSE(main->windowFlags() & Qt::FramelessWindowHint);
    for (int round = 0; round < 2; ++round) {
        QTest::keyClick(main, Qt::Key_F11);
        ASSERT_TRUE(reaches(main, Qt::WindowFullScreen)) << round;
        QTest::keyClick(main, Qt::Key_F11);
        ASSERT_TRUE(reaches(main, Qt::WindowNoState)) << round;
        EXPECT_EQ(ui::screenModeOf(main), ui::ScreenMode::Window);
        EXPECT_TRUE(QTest::qWaitFor([&] { return main->size() == size; }, 3000))
            << main->width() << "x" << main->height();
    }
}

} // namespace
