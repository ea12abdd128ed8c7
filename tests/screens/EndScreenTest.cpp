#include "screens/ui/EndScreen.h"
#include "platform/Twips.h"
#include "scores/Session.h"
#include "screens/EndScreenTexts.h"
#include "ui/TwipsGeometry.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class EndScreenTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // A run of the program in the test's folder, with this answer to the name prompt.
    Session player(const std::string& answer) const
    {
        Session session(folder.path().toStdString(), {});
        session.setPlayerName(answer);
        return session;
    }

    // A picture where the program looks for the goodbye picture.
    void placePicture()
    {
        ASSERT_TRUE(QDir(folder.path()).mkpath("Beeld"));
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::yellow);
        // The reader goes by content, so a PNG under the GIF name stands in for the asset.
        ASSERT_TRUE(picture.save(folder.filePath("Beeld/beer13.gif"), "PNG"));
    }

    static const QLabel* label(const EndScreen& screen, const char* name)
    {
        const auto* found = screen.findChild<QLabel*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(EndScreenTest, IsAWindowCaptionedWithTheTitleAndNoControlBox)
{
    const EndScreen screen(player("Lotte"));
    EXPECT_EQ(screen.windowTitle(), "  ZOMMEL.");
    EXPECT_TRUE(screen.isWindow());
    EXPECT_FALSE(screen.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(screen.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_EQ(screen.palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
}

TEST_F(EndScreenTest, ThanksTheNamedPlayerOrVriendje)
{
    struct Case {
        std::string name;
        QString shown;
    };
    const Case cases[] = {
        {"Lotte", "Lotte"}, {"", "vriendje"}, {"  ", "  "}, {"<b>Jan</b>", "<b>Jan</b>"}};
    for (const Case& c : cases) {
        const EndScreen screen(player(c.name));
        const QLabel* thanks = label(screen, "Label2");
        const QLabel* name = label(screen, "lblNaam");
        ASSERT_TRUE(thanks && name);
        EXPECT_EQ(thanks->text(), "Bedankt,");
        EXPECT_EQ(thanks->geometry(), ui::twipsRect(3840, 5280, 1815, 495));
        EXPECT_EQ(thanks->palette().color(QPalette::WindowText), QColor(0, 0, 0xC0));
        EXPECT_EQ(name->text(), c.shown);
        EXPECT_EQ(name->textFormat(), Qt::PlainText);
        EXPECT_EQ(name->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
        EXPECT_EQ(name->pos(), QPoint(twips(5760), twips(5280)));
    }
}

TEST_F(EndScreenTest, LongNameGrowsItsLabelAndShowsInFull)
{
    // The widest name the name box lets a child type: fifteen of the widest letter.
    const QString longName = "WWWWWWWWWWWWWWW";
    EndScreen screen(player(longName.toStdString()));
    screen.resize(twips(15630), twips(10905));
    const QLabel* name = label(screen, "lblNaam");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), longName);
    EXPECT_EQ(name->x(), twips(5760));
    EXPECT_GT(name->width(), twips(1590));
    EXPECT_GE(name->width(), name->fontMetrics().horizontalAdvance(longName));
    EXPECT_GE(name->height(), name->fontMetrics().height());
    EXPECT_LE(name->geometry().right(), screen.width());
}

TEST_F(EndScreenTest, ClosingTextStandsPhraseByPhraseWithoutGapsAndFitsItsBox)
{
    const EndScreen screen(player("Lotte"));
    const QLabel* closing = label(screen, "Label1");
    ASSERT_NE(closing, nullptr);
    EXPECT_EQ(closing->text(), "Vond je het de moeite waard ?\nFijn zo !\n"
                               "Bedankt voor je moeite en ...\ntot een volgende keer !");
    // Each phrase on a line of its own: none wraps within the label's width.
    for (const QString& phrase : closing->text().split('\n'))
        EXPECT_LE(closing->fontMetrics().horizontalAdvance(phrase), closing->width())
            << phrase.toStdString();
    EXPECT_EQ(closing->textFormat(), Qt::PlainText);
    EXPECT_TRUE(closing->wordWrap());
    // Its place and width are the layout's; it may reach a little lower so that the last
    // line is not cut off, but never down to the grey rule at 8400.
    const QRect box = ui::twipsRect(3840, 5880, 4815, 1455);
    EXPECT_EQ(closing->pos(), box.topLeft());
    EXPECT_EQ(closing->width(), box.width());
    EXPECT_GE(closing->height(), box.height());
    EXPECT_LE(closing->heightForWidth(closing->width()), closing->height());
    EXPECT_LT(closing->geometry().bottom(), twips(8400) - 1);
}

TEST_F(EndScreenTest, PictureIsReadFromTheProgramFolderAndStretched)
{
    placePicture();
    const EndScreen screen(player("Lotte"));
    const QLabel* picture = label(screen, "imgEinde");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->geometry(), ui::twipsRect(3240, 0, 5175, 5295));
    EXPECT_TRUE(picture->hasScaledContents());
    EXPECT_EQ(picture->pixmap().size(), QSize(40, 30));
}

TEST_F(EndScreenTest, MissingPictureLeavesTheImageEmpty)
{
    const EndScreen screen(player("Lotte"));
    const QLabel* picture = label(screen, "imgEinde");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->pixmap().isNull());
}

TEST_F(EndScreenTest, GreyCornerRunsUnderTheTextAndUpToTheTop)
{
    EndScreen screen(player("Lotte"));
    screen.setWindowState(Qt::WindowNoState);
    screen.resize(1280, 1024);
    screen.show();
    // The box of controls stands centred; the rules are drawn from its corner.
    QWidget* box = screen.findChild<QWidget*>("layoutBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->geometry(), QRect((1280 - 802) / 2, (1024 - 562) / 2, 802, 562));
    const QImage shot = box->grab().toImage();
    const QColor grey(0x80, 0x80, 0x80);
    // Along the rule at y = 560 from the left edge, and up the rule at x = 800 to the top.
    for (int x : {0, 200, 799})
        EXPECT_EQ(shot.pixelColor(x, 560), grey) << "x " << x;
    for (int y : {0, 300, 559})
        EXPECT_EQ(shot.pixelColor(800, y), grey) << "y " << y;
    EXPECT_NE(shot.pixelColor(805, 560), grey);
    EXPECT_NE(shot.pixelColor(400, 565), grey);
}

TEST_F(EndScreenTest, TimerRunsFromTheStartAndFiresOnceAfter3500Ms)
{
    EndScreen screen(player("Lotte"));
    QTimer& timer = screen.endTimer();
    EXPECT_TRUE(timer.isActive());
    EXPECT_TRUE(timer.isSingleShot());
    EXPECT_EQ(timer.interval(), 3500);

    QSignalSpy timeUp(&screen, &EndScreen::timeUp);
    timer.start(1);
    ASSERT_TRUE(timeUp.wait(1000));
    QTest::qWait(20);
    EXPECT_EQ(timeUp.count(), 1);
    EXPECT_FALSE(timer.isActive());
}
