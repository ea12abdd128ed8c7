#include "help/ui/HelpScreen.h"
#include "help/HelpLayout.h"
#include "platform/Twips.h"
#include "support/LayoutCheck.h"
#include "ui/ColouredWidgets.h"
#include "ui/LayoutScale.h"

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

constexpr int kHeight = 277;

class HelpScreenTest : public ::testing::Test {
protected:
    std::filesystem::path writeHelp(const QByteArray& bytes)
    {
        const QString path = dir.filePath("Help.txt");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path.toStdString();
    }

    // The screen deletes itself when closed, so it lives on the heap.
    HelpScreen* open(const std::filesystem::path& file, const ui::LayoutScale& scale = {})
    {
        screen = new HelpScreen(file, scale);
        return screen;
    }

    void TearDown() override { delete screen.data(); }

    QPushButton* closeButton() { return screen->findChild<QPushButton*>("cmdEinde"); }

    QTemporaryDir dir;
    QPointer<HelpScreen> screen;
};

QRgb blue(int level)
{
    return qRgb(0, 0, level);
}

} // namespace

TEST_F(HelpScreenTest, IsAFixedToolWindowWithoutControlBoxAtItsPlace)
{
    open(writeHelp("Hallo\r\n"));
    EXPECT_EQ(screen->windowTitle(), "  UITLEG  bij  ZOMMEL.");
    const Qt::WindowFlags flags = screen->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint));
    EXPECT_EQ(screen->minimumSize(), screen->maximumSize());
    EXPECT_EQ(screen->size(), QSize(designPx(8415), designPx(4920)));
    EXPECT_EQ(screen->pos(), QPoint(designPx(3000), designPx(2400)));

    const auto* panel = screen->findChild<QLabel*>("picEinde");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->geometry(), designRect(0, 0, 8415, 4215));
    EXPECT_EQ(panel->contentsRect().size(), QSize(557, kHeight));
    QPushButton* close = closeButton();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), "Sluiten");
    EXPECT_EQ(close->geometry(), designRect(3720, 4320, 1215, 495));
    EXPECT_TRUE(close->isHidden());
}

TEST_F(HelpScreenTest, ShowsAndScrollsOnItsTimer)
{
    open(writeHelp("Hallo\r\n"));
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen));
    const int start = screen->scroll().scrollOffset();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return screen->scroll().scrollOffset() <= start - 3; }, 2000));
    const auto* panel = screen->findChild<QLabel*>("picEinde");
    const QImage shown = panel->pixmap().toImage();
    ASSERT_EQ(shown.size(), QSize(557, kHeight));
    // The text is still below the panel: the bare gradient, blue at the top, black at the bottom.
    EXPECT_EQ(shown.pixel(0, 0), blue(255));
    EXPECT_LE(qBlue(shown.pixel(556, kHeight - 1)), 2);
    EXPECT_EQ(qRed(shown.pixel(300, 140)), 0);
}

TEST_F(HelpScreenTest, ALineIsDrawnCentredInTheColourOfItsHeight)
{
    open(writeHelp("MMMMMMMMMM\r\n"));
    // Line 1 stands at 18 + 277 - (k - 1) in tick k: at 100 in tick 196.
    for (int k = 1; k <= 196; ++k)
        screen->tick();
    const QImage& frame = screen->frame();
    const QRgb colour = ui::toQColor(help::lineColour(100)).rgb();
    int left = frame.width(), right = -1, topRow = frame.height(), bottomRow = -1;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (frame.pixel(x, y) == colour) {
                left = std::min(left, x);
                right = std::max(right, x);
                topRow = std::min(topRow, y);
                bottomRow = std::max(bottomRow, y);
            }
    ASSERT_GE(right, 0) << "no pixel in the line's colour";
    EXPECT_GE(topRow, 100);
    EXPECT_LT(bottomRow, 100 + 18);
    EXPECT_NEAR((left + right) / 2.0, 557 / 2.0, 2.0);
    EXPECT_GT(right - left, 100);
    // Between the letters and beside them the gradient shows.
    EXPECT_EQ(qRed(frame.pixel(5, 110)), 0);
    EXPECT_GT(qBlue(frame.pixel(5, 110)), 0);
}

TEST_F(HelpScreenTest, AfterTheFirstPassSluitenShowsAndClosesTheScreen)
{
    open(writeHelp("Een\r\nTwee\r\n"));
    screen->show();
    screen->move(10, 10);
    const int passTicks = 18 * 2 + kHeight + 27;
    for (int k = 1; k < passTicks; ++k)
        screen->tick();
    EXPECT_TRUE(closeButton()->isHidden());
    screen->tick();
    EXPECT_TRUE(closeButton()->isVisible());
    EXPECT_EQ(screen->pos(), QPoint(designPx(3000), designPx(2400)));
    // The frame that ends a pass is the cleared, black buffer.
    const QImage& frame = screen->frame();
    EXPECT_EQ(frame.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(frame.pixel(278, 140), qRgb(0, 0, 0));
    // The next pass runs with "Sluiten" in view.
    screen->tick();
    EXPECT_EQ(screen->frame().pixel(0, 0), blue(255));
    EXPECT_TRUE(closeButton()->isVisible());

    QSignalSpy closed(screen.data(), &HelpScreen::closed);
    QTest::mouseClick(closeButton(), Qt::LeftButton);
    EXPECT_EQ(closed.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(screen.isNull());
}

TEST_F(HelpScreenTest, AMissingHelpFileLeavesTheGradientAndSluiten)
{
    open(std::filesystem::path(dir.path().toStdString()) / "Weg.txt");
    screen->show();
    EXPECT_TRUE(closeButton()->isVisible());
    for (int k = 0; k < 400; ++k)
        screen->tick();
    EXPECT_EQ(screen->frame().pixel(0, 0), blue(255));
    EXPECT_EQ(qRed(screen->frame().pixel(278, 20)), 0);
    screen->close();
}

TEST_F(HelpScreenTest, AHelpFileThatVanishesStopsTheScrollButTheScreenStillCloses)
{
    const std::filesystem::path file = writeHelp("Een\r\n");
    open(file);
    screen->show();
    for (int k = 1; k < 18 + kHeight + 27; ++k)
        screen->tick();
    std::filesystem::remove(file);
    screen->tick();
    EXPECT_FALSE(screen->scroll().timerRunning());
    EXPECT_TRUE(closeButton()->isVisible());
    const int offset = screen->scroll().scrollOffset();
    QTest::qWait(300);
    EXPECT_EQ(screen->scroll().scrollOffset(), offset); // no more ticks
    QSignalSpy closed(screen.data(), &HelpScreen::closed);
    QTest::mouseClick(closeButton(), Qt::LeftButton);
    EXPECT_EQ(closed.count(), 1);
}

namespace {
class ScaledHelpScreenTest : public HelpScreenTest, public ::testing::WithParamInterface<double> {
protected:
    const ui::LayoutScale scale = ui::LayoutScale::fixed(GetParam());
};

TEST_F(HelpScreenTest, EscapeClosesTheScreenEvenBeforeSluitenShows)
{
    open(writeHelp("regel een\r\nregel twee\r\n"));
    screen->show();
    ASSERT_FALSE(closeButton()->isVisible());
    QSignalSpy closed(screen.data(), &HelpScreen::closed);
    QTest::keyClick(screen.data(), Qt::Key_Escape);
    EXPECT_EQ(closed.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(screen.isNull());
}
} // namespace

TEST_P(ScaledHelpScreenTest, StandsAtItsPlaceFromTheMainScreensBoxAndScrollsInLayoutPixels)
{
    const struct {
        double scale;
        QSize size;
        QRect close;
        QPoint place;
    } cases[] = {
        {1.0, {561, 328}, {248, 288, 81, 33}, {300, 210}},
        {1.6, {898, 525}, {397, 461, 130, 53}, {420, 306}},
        {2.4, {1346, 787}, {595, 691, 194, 79}, {580, 434}},
    };
    QByteArray text;
    for (int i = 0; i < 40; ++i)
        text += "Regel\r\n";
    open(writeHelp(text), scale);
    screen->setAnchor(QPoint(100, 50));
    for (const auto& c : cases) {
        if (c.scale != GetParam())
            continue;
        EXPECT_EQ(screen->size(), c.size);
        EXPECT_EQ(closeButton()->geometry(), c.close);
        EXPECT_EQ(screen->pos(), c.place);
    }
    // The panel is drawn at the scale; the scroll moves one layout pixel a tick, whatever the
    // scale, so its speed on screen grows with it.
    EXPECT_EQ(screen->frame().size(), QSize(scale.px(8355), scale.px(4155)));
    const int start = screen->scroll().scrollOffset();
    for (int i = 0; i < 30; ++i)
        screen->tick();
    EXPECT_EQ(screen->scroll().scrollOffset(), start - 30);
    EXPECT_EQ(start, kHeight);
    // The first line's text has come into the lowest part of the panel, drawn at the scale.
    const int top = help::lineTop(1, screen->scroll().scrollOffset() + 1);
    const QImage& frame = screen->frame();
    bool textFound = false;
    for (int y = static_cast<int>(top * GetParam()); y < frame.height() && !textFound; ++y)
        for (int x = 0; x < frame.width() && !textFound; ++x)
            textFound = qRed(frame.pixel(x, y)) > 128;
    EXPECT_TRUE(textFound);
}

INSTANTIATE_TEST_SUITE_P(AtEachScale, ScaledHelpScreenTest, ::testing::Values(1.0, 1.6, 2.4));

TEST_F(HelpScreenTest, FollowsTheMainScreenToASmallerScaleAndGoesOnScrolling)
{
    QByteArray text;
    for (int i = 0; i < 40; ++i)
        text += "Regel\r\n";
    const std::filesystem::path file = writeHelp(text);
    open(file, ui::LayoutScale::fixed(2.4));
    screen->setAnchor(QPoint(100, 50));
    for (int i = 0; i < 10; ++i)
        screen->tick();
    const int offset = screen->scroll().scrollOffset();

    // The main screen shrank: the window, its panel, its button and its place follow.
    screen->followScale(ui::LayoutScale::fixed(1.0), QPoint(40, 30));
    EXPECT_EQ(screen->size(), QSize(561, 328));
    EXPECT_EQ(closeButton()->geometry(), QRect(248, 288, 81, 33));
    EXPECT_EQ(screen->findChild<QLabel*>("picEinde")->geometry(), QRect(0, 0, 561, 281));
    EXPECT_EQ(screen->pos(), QPoint(240, 190));
    EXPECT_EQ(screen->scroll().scrollOffset(), offset);
    screen->tick();
    EXPECT_EQ(screen->frame().size(), QSize(designPx(8355), designPx(4155)));
    // Every part as on a help screen opened at that scale.
    HelpScreen fresh(file, ui::LayoutScale::fixed(1.0));
    expectSameLayout(*screen, fresh);
}
