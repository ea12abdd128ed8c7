// On a real X server (Xvfb) through Qt's xcb platform: what the screen holds is read back from
// the server itself.
#include "ui/DirectRepaint.h"
#include "support/EventLoop.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using ui::DirectRepaint;

// A widget of one colour.
class Plain final : public QWidget {
public:
    Plain(QColor colour, QWidget* parent) : QWidget(parent), colour(colour) {}
    QColor colour;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour); }
};

// Each pixel its own colour, so that a piece from the wrong place shows.
QImage pattern(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 3 % 256, y * 5 % 256, (x + y) % 256));
    return picture;
}

class DirectRepaintTest : public ::testing::Test {
protected:
    QWidget window;
    Plain* target = new Plain(Qt::red, &window);

    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run on an X server";
        window.setGeometry(0, 0, 240, 180);
        target->setGeometry(30, 20, 120, 100);
        window.show();
        ASSERT_TRUE(waitFor([&] { return window.windowHandle()->isExposed(); }, 5000));
        runEventsFor(200);
    }

    // What the X server shows of the window, in its coordinates.
    QImage onScreen(const QRect& rect) const
    {
        QCoreApplication::processEvents();
        return window.screen()
            ->grabWindow(window.winId(), rect.x(), rect.y(), rect.width(), rect.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
};

} // namespace

TEST_F(DirectRepaintTest, PiecesReachTheScreenAndStayThereWhenTheWindowIsUncovered)
{
    DirectRepaint direct(*target);
    const QImage picture = pattern(QSize(120, 100));
    // Two pieces side by side: one from the picture's own place, one from elsewhere in it.
    const std::vector<DirectRepaint::Piece> pieces = {
        {QRect(10, 10, 40, 30), &picture, 1, QPoint(10, 10)},
        {QRect(50, 10, 30, 30), &picture, 1, QPoint(70, 50)}};
    ASSERT_TRUE(direct.show(QRect(10, 10, 70, 30), pieces));
    QImage expected(70, 30, QImage::Format_RGB32);
    {
        QPainter painter(&expected);
        painter.drawImage(QPoint(0, 0), picture.copy(10, 10, 40, 30));
        painter.drawImage(QPoint(40, 0), picture.copy(70, 50, 30, 30));
    }
    EXPECT_EQ(onScreen(QRect(40, 30, 70, 30)), expected);
    // Beside the pieces the widget is as it was.
    EXPECT_EQ(onScreen(QRect(31, 21, 1, 1)).pixel(0, 0), QColor(Qt::red).rgb());

    // A window over it and away again: the server asks Qt for that place, which Qt gives from
    // its backing store without painting anew. The pieces are there too.
    QWidget cover;
    cover.setGeometry(0, 0, 240, 180);
    cover.show();
    ASSERT_TRUE(waitFor([&] { return cover.windowHandle()->isExposed(); }, 5000));
    runEventsFor(100);
    cover.hide();
    runEventsFor(300);
    EXPECT_EQ(onScreen(QRect(40, 30, 70, 30)), expected);
}

TEST_F(DirectRepaintTest, AWidgetThatAnotherCoversIsLeftToQt)
{
    DirectRepaint direct(*target);
    const QImage picture = pattern(QSize(120, 100));
    const std::vector<DirectRepaint::Piece> whole = {
        {QRect(0, 0, 120, 100), &picture, 1, QPoint(0, 0)}};
    // A sibling above it, over one corner; then one beneath it, which covers nothing of it.
    auto* above = new Plain(Qt::blue, &window);
    above->setGeometry(140, 100, 40, 40);
    above->show();
    runEventsFor(100);
    EXPECT_FALSE(direct.show(target->rect(), whole));
    EXPECT_EQ(onScreen(QRect(145, 105, 1, 1)).pixel(0, 0), QColor(Qt::blue).rgb());
    EXPECT_EQ(onScreen(QRect(35, 25, 1, 1)).pixel(0, 0), QColor(Qt::red).rgb());
    above->stackUnder(target);
    runEventsFor(100);
    EXPECT_TRUE(direct.show(target->rect(), whole));
    EXPECT_EQ(onScreen(QRect(30, 20, 120, 100)), picture);
    // Hidden, or with the pieces missing the area, nothing is done either.
    target->hide();
    EXPECT_FALSE(direct.show(target->rect(), whole));
    target->show();
    runEventsFor(100);
    EXPECT_FALSE(direct.show(QRect(0, 0, 130, 100), whole)) << "beyond the widget";
    EXPECT_FALSE(direct.show(QRect(0, 0, 50, 50), whole)) << "a piece beyond the area";
    const std::vector<DirectRepaint::Piece> outside = {
        {QRect(0, 0, 120, 100), &picture, 1, QPoint(10, 0)}};
    EXPECT_FALSE(direct.show(target->rect(), outside)) << "a piece beyond its picture";
}

TEST_F(DirectRepaintTest, APictureChangedUnderTheSameKeyIsSentAgainAfterForget)
{
    DirectRepaint direct(*target);
    QImage picture = pattern(QSize(120, 100));
    const std::vector<DirectRepaint::Piece> whole = {
        {QRect(0, 0, 120, 100), &picture, 7, QPoint(0, 0)}};
    ASSERT_TRUE(direct.show(target->rect(), whole));
    picture.fill(Qt::green);
    direct.forget();
    ASSERT_TRUE(direct.show(target->rect(), whole));
    EXPECT_EQ(onScreen(QRect(30, 20, 120, 100)), picture);
}
