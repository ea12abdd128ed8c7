#include "media/ui/MascotView.h"
#include "GifFiles.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The main screen places the mascot at element 0: 2085 x 2550 twips.
class MascotViewTest : public ::testing::Test {
protected:
    // Declared before screen on purpose of lifetime: members are destroyed in reverse order, so
    // screen, and with it its child view, is gone before the dialogs the view was given. Nothing
    // here deletes view itself.
    ScriptedDialogs dialogs;
    QWidget screen;
    MascotView* view = new MascotView(dialogs, &screen);

    void SetUp() override { view->setGeometry(104, 312, 139, 170); }

    // grab() paints the view at once, shown or not, so no event processing is needed first. Alpha
    // is forced to 255 because qRgb() colours carry it and the comparisons are exact.
    QRgb pixel(int x, int y) const { return view->grab().toImage().pixel(x, y) | 0xFF000000; }
    // Looked up by object name, so it gives null if the view has no child timer of exactly this
    // name.
    QTimer* timer() const { return view->findChild<QTimer*>("tmrAnimGif"); }
};

const QRgb kRed = qRgb(255, 0, 0), kBlue = qRgb(0, 0, 255), kGreen = qRgb(0, 255, 0);

} // namespace

TEST_F(MascotViewTest, ShowsTheFramesBuildingUpAndStartingOver)
{
    view->loadAnimation(fixture("three.gif"));
    EXPECT_TRUE(dialogs.shown.empty());
    // Frames are scaled with the 40 x 30 logical screen to fill the widget.
    const QPoint redOnly(120, 20), blueSpot(59, 56), greenSpot(20, 125);
    // The view is 139 x 170, so a file pixel covers about 3.5 x 5.7 screen pixels. blueSpot (59,
    // 56) falls on file pixel (16, 9), inside the blue rectangle at 12, 6 of 10 x 8; greenSpot
    // (20, 125) falls on (5, 22), inside the green one at 2, 20 of 8 x 4.
    struct Step {
        QRgb blue, green;
    };
    // The blue patch must stay when the green one arrives, as frames stack. The fourth step wraps
    // round to the first frame, where both patches must be gone again.
    const Step steps[] = {{kRed, kRed}, {kBlue, kRed}, {kBlue, kGreen}, {kRed, kRed}};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        if (i > 0)
            view->showNextFrame();
        EXPECT_EQ(pixel(redOnly.x(), redOnly.y()), kRed) << "step " << i;
        EXPECT_EQ(pixel(blueSpot.x(), blueSpot.y()), steps[i].blue) << "step " << i;
        EXPECT_EQ(pixel(greenSpot.x(), greenSpot.y()), steps[i].green) << "step " << i;
    }
}

TEST_F(MascotViewTest, AdvancesOnItsTimerWithEachFramesDelay)
{
    QElapsedTimer clock;
    // Started before the load, so loading time can only lengthen what is measured; the checks on
    // elapsed time are therefore lower bounds.
    clock.start();
    view->loadAnimation(fixture("three.gif"));
    ASSERT_NE(timer(), nullptr);
    EXPECT_TRUE(timer()->isActive());
    EXPECT_EQ(timer()->interval(), 100);

    // No event loop runs in a test, so the timer fires only while events are processed here. The
    // 3000 ms limit, counted from the start for both loops, turns a stuck timer into a failed
    // check instead of a hang.
    while (view->cycle().animFrame() == 0 && clock.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(view->cycle().animFrame(), 1);
    EXPECT_GE(clock.elapsed(), 90);
    EXPECT_EQ(timer()->interval(), 200);
    while (view->cycle().animFrame() != 0 && clock.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(view->cycle().animFrame(), 0); // 100 + 200 + 300 ms, then element 0 alone
    EXPECT_GE(clock.elapsed(), 550);         // a coarse timer may fire up to 5 % early
}

TEST_F(MascotViewTest, ShippedMascotLoadsEveryFrameAndMoves)
{
    view->loadAnimation(shippedMascot());
    EXPECT_TRUE(dialogs.shown.empty());
    const auto images = walkGif(readBytes(shippedMascot()));
    EXPECT_EQ(view->cycle().animLastFrame(), static_cast<int>(images.size()) - 1);
    EXPECT_EQ(timer()->interval(), images[0].delayMs);

    const QImage first = view->grab().toImage();
    int changed = 0;
    // No events are processed in this test, so the timer cannot add steps of its own and frame k
    // stays in step with images[k].
    for (std::size_t k = 1; k < images.size(); ++k) {
        view->showNextFrame();
        EXPECT_EQ(timer()->interval(), images[k].delayMs);
        changed += view->grab().toImage() != first;
    }
    EXPECT_GT(changed, 0);
    view->showNextFrame();
    EXPECT_TRUE(view->grab().toImage() == first); // element 0 alone again
}

TEST_F(MascotViewTest, HundredFramesLoadInOneCall)
{
    view->loadAnimation(fixture("hundred.gif"));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(view->cycle().animLastFrame(), 99);
    EXPECT_EQ(timer()->interval(), 50);
}

TEST_F(MascotViewTest, MissingOrHugeFileGivesTheMessageAndNoTimer)
{
    // The two paths fail at different stages: one cannot be read, the other is read and cut into a
    // frame that decodeFrame refuses. Both must end in the same single message.
    for (const std::string& path :
         {std::string("/nonexistent/beertje1.gif"), fixture("huge.gif")}) {
        dialogs.shown.clear();
        view->loadAnimation(path);
        ASSERT_EQ(dialogs.shown.size(), 1u) << path;
        EXPECT_EQ(dialogs.shown[0].text, "Bestand niet gevonden.");
        EXPECT_EQ(dialogs.shown[0].title, "OEPS ! EEN FOUT !");
        EXPECT_FALSE(timer()->isActive()) << path;
    }
}

TEST_F(MascotViewTest, MissingFileLeavesTheRunningAnimationAlone)
{
    view->loadAnimation(fixture("three.gif"));
    view->showNextFrame();
    // The failed load must leave the second frame on show with its 200 ms delay. A damaged file
    // that can be read is different: refusing it stops the cycle.
    view->loadAnimation("");
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(timer()->isActive());
    EXPECT_EQ(timer()->interval(), 200);
    EXPECT_EQ(pixel(59, 56), kBlue);
}

// Every cut-short or damaged copy of a mascot either loads, with a picture in each element and
// a running cycle, or gives the message with the cycle stopped; it never brings the program down.
TEST_F(MascotViewTest, TruncatedAndDamagedFilesNeverCrash)
{
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("zommel-mascotview-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "beertje1.gif").string();
    std::vector<Bytes> damaged;
    const Bytes three = readBytes(fixture("three.gif"));
    // Every length from the empty file up to one byte short of the whole.
    for (std::size_t n = 0; n < three.size(); ++n)
        damaged.emplace_back(three.begin(), three.begin() + static_cast<std::ptrdiff_t>(n));
    // Each byte in turn is set to each of four values: the three bytes of the frame marker 00 21
    // F9, which can make or break a cut, and FF.
    for (std::size_t i = 0; i < three.size(); ++i)
        for (std::uint8_t value : {0x00, 0x21, 0xF9, 0xFF}) {
            Bytes copy = three;
            copy[i] = value;
            damaged.push_back(copy);
        }
    const Bytes mascot = readBytes(shippedMascot());
    for (std::size_t n = 0; n < mascot.size(); n += 997)
        damaged.emplace_back(mascot.begin(), mascot.begin() + static_cast<std::ptrdiff_t>(n));

    int loaded = 0, refused = 0;
    for (const Bytes& bytes : damaged) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the load. Truncating matters because the copies differ in length: a shorter one
        // would otherwise keep the tail of the last.
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        dialogs.shown.clear();
        view->loadAnimation(path);
        // Called after a refusal too, so stepping and painting must also cope with a view whose
        // load failed. The one view takes all the files, so a refusal has to stop a cycle that an
        // earlier file started.
        view->showNextFrame();
        view->grab();
        if (dialogs.shown.empty()) {
            ++loaded;
            EXPECT_TRUE(view->cycle().timerEnabled());
            EXPECT_EQ(view->cycle().animLastFrame() + 1,
                      static_cast<int>(view->cycle().elements().size()));
        } else {
            ++refused;
            EXPECT_FALSE(view->cycle().timerEnabled());
        }
    }
    std::filesystem::remove_all(dir);
    // Both outcomes must occur, or one branch of the checks above would never have been tried.
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
}

TEST_F(MascotViewTest, VectorFramesBesideTheGifAreDrawnSharpAtTheSizeShown)
{
    QTemporaryDir folder;
    const std::string gif = folder.filePath("dans.gif").toStdString();
    std::filesystem::copy_file(fixture("three.gif"), gif);
    // Three poses, each split down the middle into two colours.
    const char* colours[][2] = {
        {"#FF0000", "#00FF00"}, {"#0000FF", "#FFFF00"}, {"#000000", "#FFFFFF"}};
    // The number counts from 1 and is padded to two digits: dans-01.svg to dans-03.svg for
    // dans.gif.
    for (int k = 0; k < 3; ++k) {
        std::ofstream(
            folder.filePath(QString("dans-%1.svg").arg(k + 1, 2, 10, QChar('0'))).toStdString())
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\" viewBox=\"0 0 "
               "40 30\">"
            << "<rect width=\"20\" height=\"30\" fill=\"" << colours[k][0] << "\"/>"
            << "<rect x=\"20\" width=\"20\" height=\"30\" fill=\"" << colours[k][1] << "\"/></svg>";
    }
    // At this scale the colour edge at x = 20 lands on 200, exactly between pixels 199 and 200, so
    // even the pixels touching it must be unmixed.
    view->setGeometry(0, 0, 400, 300); // ten times the file's own size
    view->loadAnimation(gif);
    ASSERT_TRUE(view->drawnFromVectors());
    for (int k = 0; k < 3; ++k) {
        if (k > 0)
            view->showNextFrame();
        // No blur across the edge, however large: the pixels either side are the pure colours.
        EXPECT_EQ(pixel(199, 150), QColor(colours[k][0]).rgb()) << "frame " << k + 1;
        EXPECT_EQ(pixel(200, 150), QColor(colours[k][1]).rgb()) << "frame " << k + 1;
    }
    // A new series loads the same file again: drawn from the vectors as before.
    view->loadAnimation(gif);
    EXPECT_EQ(pixel(199, 150), QColor(colours[0][0]).rgb());
    // Without one of them, the GIF's own frames are drawn.
    std::filesystem::remove(folder.filePath("dans-02.svg").toStdString());
    view->loadAnimation(gif);
    EXPECT_FALSE(view->drawnFromVectors());
    EXPECT_EQ(pixel(10, 10), kRed);
}

namespace {
// The SVG of frame k (from 0) beside a GIF.
QString frameFile(const std::string& gif, int k)
{
    return QString::fromStdString(gif).replace(".gif",
                                               QString("-%1.svg").arg(k + 1, 2, 10, QChar('0')));
}

// The three-frame fixture as `name` in `folder`, with a drawing beside it for each frame: the
// file's own 40 x 30 holding `inside(k)`. Gives the GIF's path.
std::string gifWithDrawings(const QTemporaryDir& folder, const QString& name,
                            const std::function<std::string(int)>& inside)
{
    const std::string gif = folder.filePath(name).toStdString();
    std::filesystem::copy_file(fixture("three.gif"), gif);
    for (int k = 0; k < 3; ++k)
        std::ofstream(frameFile(gif, k).toStdString())
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\">" << inside(k)
            << "</svg>";
    return gif;
}
} // namespace

TEST_F(MascotViewTest, ATickRepaintsOnlyWhatChangesAndEachFrameShowsWhole)
{
    // Three frames of a square that moves on a clear ground, and the shipped bear.
    QTemporaryDir folder;
    const std::string moving = gifWithDrawings(folder, "square.gif", [](int k) {
        return "<rect x=\"" + std::to_string(4 + 6 * k) + "\" y=\"" +
               std::to_string(4 + 3 * (k % 2)) +
               "\" width=\"12\" height=\"12\" fill=\"#C04000\" fill-opacity=\"0.7\"/>";
    });

    // The main screen's mascot at 1280 x 1024.
    view->setGeometry(0, 0, 278, 340);
    screen.resize(300, 360);
    screen.show();
    QApplication::processEvents();
    const QImage blank = view->grab().toImage();
    struct PaintedRegion final : QObject {
        QRegion region;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                region += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } painted;
    view->installEventFilter(&painted);

    for (const std::string& gif : {moving, shippedMascot()}) {
        view->loadAnimation(gif);
        ASSERT_TRUE(view->drawnFromVectors()) << gif;
        // Only the test's own ticks: on a busy machine the view's timer would add its own.
        timer()->stop();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        // What the screen holds: after the first frame, only the repainted parts change.
        QImage shown = view->grab().toImage();
        const int frames = view->cycle().animLastFrame() + 1;
        int partial = 0;
        for (int k = 1; k <= frames; ++k) {
            painted.region = QRegion();
            view->showNextFrame();
            timer()->stop();
            for (int i = 0; i < 5; ++i)
                QApplication::processEvents();
            const QRegion repainted = painted.region;
            {
                QPainter painter(&shown);
                painter.setClipRegion(repainted);
                painter.drawImage(QPoint(0, 0), blank);
            }
            view->render(&shown, repainted.boundingRect().topLeft(), repainted);
            const QImage whole = view->grab().toImage();
            EXPECT_TRUE(shown == whole) << gif << " frame " << k % frames + 1;
            partial += repainted.boundingRect().width() * repainted.boundingRect().height() <
                       view->width() * view->height() / 2;

            // Each frame exactly as its own drawing, laid over the same background.
            QImage drawn(view->size(), QImage::Format_ARGB32_Premultiplied);
            drawn.fill(Qt::transparent);
            {
                QPainter painter(&drawn);
                QSvgRenderer(frameFile(gif, k % frames))
                    .render(&painter, QRectF(QPointF(0, 0), QSizeF(view->size())));
            }
            QImage composed = blank.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QPainter(&composed).drawImage(QPoint(0, 0), drawn);
            EXPECT_TRUE(whole.convertToFormat(QImage::Format_ARGB32_Premultiplied) == composed)
                << gif << " frame " << k % frames + 1;
        }
        // Most ticks change a part of the picture only.
        EXPECT_GT(partial, frames / 2) << gif;
    }
}

TEST_F(MascotViewTest, TheGroundBeneathVectorFramesFollowsThePalette)
{
    // A small square on a clear ground: the rest of the view shows the screen's colour, which
    // the frames are laid on once per size and ground.
    QTemporaryDir folder;
    const std::string gif = gifWithDrawings(folder, "square.gif", [](int k) {
        return "<rect x=\"" + std::to_string(4 + 6 * k) +
               "\" y=\"4\" width=\"8\" height=\"8\" fill=\"#0000FF\"/>";
    });
    view->loadAnimation(gif);
    ASSERT_TRUE(view->drawnFromVectors());
    for (const QColor ground : {QColor(Qt::yellow), QColor(Qt::white), QColor(Qt::yellow)}) {
        QPalette palette = view->palette();
        palette.setColor(QPalette::Window, ground);
        view->setPalette(palette);
        for (int k = 0; k < 3; ++k) {
            if (k > 0)
                view->showNextFrame();
            EXPECT_EQ(pixel(130, 160), ground.rgb()) << "frame " << k + 1;
            // The square of this frame, where its drawing puts it (the view is 139 wide for 40).
            EXPECT_EQ(pixel(static_cast<int>((8 + 6 * k) * 139 / 40.0), 28), kBlue)
                << "frame " << k + 1;
        }
        view->showNextFrame(); // back to the first
    }
}

TEST_F(MascotViewTest, AFrameDrawingThatIsNoPlainFileOfADrawingLeavesTheGifsOwnFrames)
{
    // Each in the place of the second of three drawings; a FIFO must not hold the view up.
    const std::vector<std::pair<std::string, std::function<void(const std::string&)>>> cases = {
        {"a pipe", [](const std::string& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"a link to an endless device",
         [](const std::string& file) { std::filesystem::create_symlink("/dev/zero", file); }},
        {"a drawing far beyond the program's own",
         [](const std::string& file) {
             std::ofstream out(file);
             out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\">";
             for (int k = 0; k < 3000; ++k)
                 out << "<rect width=\"1\" height=\"1\"/>";
             out << "</svg>";
         }},
    };
    for (const auto& [what, make] : cases) {
        QTemporaryDir folder;
        const std::string gif = gifWithDrawings(folder, "dans.gif", [](int) {
            return std::string("<rect width=\"40\" height=\"30\" fill=\"#00FF00\"/>");
        });
        const std::string second = frameFile(gif, 1).toStdString();
        std::filesystem::remove(second);
        make(second);
        view->loadAnimation(gif);
        EXPECT_FALSE(view->drawnFromVectors()) << what;
        EXPECT_EQ(pixel(10, 10), kRed) << what; // the GIF's own first frame
    }
}
