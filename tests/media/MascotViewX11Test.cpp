// The mascot on a real X server (Xvfb) through Qt's xcb platform, where its frames go straight
// to the screen: what the server shows is read back from it.
#include "GifFiles.h"
#include "media/ui/MascotView.h"
#include "support/EventLoop.h"
#include "support/ScriptedDialogs.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

TEST(MascotViewOnX11, EachFrameOnTheScreenIsTheFrameItsOwnPaintingShows)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run on an X server";
    ScriptedDialogs dialogs;
    QWidget window;
    window.setGeometry(0, 0, 320, 380);
    auto* view = new MascotView(dialogs, &window);
    // The main screen's mascot at 1280 x 1024.
    const QRect place(20, 16, 278, 340);
    view->setGeometry(place);
    window.show();
    ASSERT_TRUE(waitFor([&] { return window.windowHandle()->isExposed(); }, 5000));
    view->loadAnimation(shippedMascot());
    ASSERT_TRUE(view->drawnFromVectors());
    auto* timer = view->findChild<QTimer*>("tmrAnimGif");
    timer->stop(); // only the test's own ticks
    runEventsFor(200);
    const auto onScreen = [&] {
        QCoreApplication::processEvents();
        return window.screen()
            ->grabWindow(window.winId(), place.x(), place.y(), place.width(), place.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const int frames = view->cycle().animLastFrame() + 1;
    ASSERT_GT(frames, 2);
    // Twice round: the second time the server holds every frame already.
    int differing = 0;
    QImage before = onScreen();
    for (int k = 1; k <= 2 * frames; ++k) {
        view->showNextFrame();
        timer->stop();
        const QImage shown = onScreen();
        EXPECT_EQ(shown, view->grab().toImage().convertToFormat(QImage::Format_RGB32))
            << "frame " << k % frames + 1;
        differing += shown != before;
        before = shown;
    }
    EXPECT_GT(differing, frames) << "the bear moves";
}
