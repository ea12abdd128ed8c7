#include "scores/ui/ScoresScreen.h"

#include "scores/ScoreFile.h"
#include "scores/ScoreListLine.h"
#include "support/LayoutCheck.h"
#include "ui/LayoutScale.h"

#include "support/TempFolder.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

class ScoresScreenTest : public ::testing::Test {
protected:
    template <typename T> T* control(const char* name)
    {
        auto* found = screen.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QListWidget* list() { return control<QListWidget>("lstScores"); }

    TempFolder folder;
    std::filesystem::path file = folder.path() / "Data" / "scores1.dat";
    // The screen reads the file as it is made, so the file comes first.
    bool fileWritten = (writeBytes(file, "\"Lotte\",18,2\r\n\"Bas\",4,1\r\n"), true);
    ScoresScreen screen{file};
};

ScoreTable lotteAndBas()
{
    ScoreTable table;
    table.slot(1) = {"Lotte", 18, 2};
    table.slot(2) = {"Bas", 4, 1};
    return table;
}

QColor pixel(const QImage& image, QPoint at)
{
    return image.pixelColor(at);
}

} // namespace

TEST_F(ScoresScreenTest, ControlsStandAtTheirPlacesInTheLayout)
{
    expectPlaces(screen, {
                             {"Label3", 600, 120, 1935, 375},
                             {"Label5", 4800, 120, 255, 375},
                             {"Label6", 5520, 120, 495, 375},
                             {"picDisabled", 240, 600, 5895, 2775},
                             {"lstScores", 0, 0, 5895, 2760},
                             {"Label2", 360, 3480, 2055, 375},
                             {"Label4", 360, 3840, 2775, 375},
                             {"cmdSluiten", 3240, 3600, 1455, 585},
                         });
    EXPECT_EQ(list()->parentWidget(), control<QWidget>("picDisabled"));
    const auto* box = control<QWidget>("layoutBox");
    EXPECT_EQ(box->size(), designRect(0, 0, 6435, 4305).size());
    EXPECT_EQ(control<QWidget>("cmdSluiten")->parentWidget(), box);
    // A full-size screen: it grows, and the table stays in its middle.
    EXPECT_EQ(screen.minimumSize(), box->size());
    screen.show();
    screen.resize(1200, 900);
    EXPECT_EQ(box->geometry().center(), screen.rect().center());
}

TEST_F(ScoresScreenTest, IsAWindowWithItsCaptionAndNoControlBox)
{
    EXPECT_EQ(screen.windowTitle(), "  ZOMMEL  -  DE TOP 10.");
    EXPECT_TRUE(screen.isWindow());
    const Qt::WindowFlags flags = screen.windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window);
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
}

TEST_F(ScoresScreenTest, TextsStandInTheirFontsAndColours)
{
    struct Text {
        const char* name;
        QString text;
        QColor colour;
        int pixelSize;
        bool bold;
        bool underlined;
    };
    const QColor navy(0, 0, 0x80);
    const Text texts[] = {
        {"Label3", "Gebruikers :", navy, 21, false, true},
        {"Label5", "S", navy, 21, false, true},
        {"Label6", "N", navy, 21, false, true},
        {"Label2", "S = Score", Qt::black, 16, true, false},
        {"Label4", "N = Niveau", Qt::black, 16, true, false},
    };
    for (const Text& t : texts) {
        const auto* label = control<QLabel>(t.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), t.text) << t.name;
        EXPECT_EQ(label->palette().color(QPalette::WindowText), t.colour) << t.name;
        EXPECT_EQ(label->font().pixelSize(), t.pixelSize) << t.name;
        EXPECT_EQ(label->font().bold(), t.bold) << t.name;
        EXPECT_EQ(label->font().underline(), t.underlined) << t.name;
        EXPECT_TRUE(label->font().families().contains("Arial")) << t.name;
        EXPECT_TRUE(label->testAttribute(Qt::WA_TranslucentBackground)) << t.name;
        EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignTop) << t.name;
    }

    const auto* button = control<QPushButton>("cmdSluiten");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Sluiten");
    EXPECT_EQ(button->font().pixelSize(), 24);
    EXPECT_TRUE(button->font().families().contains("Arial"));
    EXPECT_TRUE(button->isDefault());

    const QFont listFont = list()->font();
    EXPECT_TRUE(listFont.families().contains("Courier New"));
    EXPECT_EQ(listFont.pixelSize(), 16);
    EXPECT_TRUE(listFont.bold());
    EXPECT_TRUE(QFontInfo(listFont).fixedPitch());
}

TEST_F(ScoresScreenTest, ColoursAreDrawnExactly)
{
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    const QImage image = screen.grab().toImage();

    EXPECT_EQ(pixel(image, {2, 2}), QColor(0xE0, 0xE0, 0xE0));
    const QRect button = control<QWidget>("cmdSluiten")->geometry();
    EXPECT_EQ(pixel(image, button.topLeft() + QPoint(6, 6)), QColor(0xC0, 0xFF, 0xFF));

    // The list keeps its colours although its container is disabled.
    const QRect listArea = designRect(240, 600, 5895, 2760);
    EXPECT_EQ(pixel(image, listArea.bottomRight() - QPoint(6, 6)), QColor(0xFF, 0xFF, 0xC0));
    bool textColourSeen = false;
    for (int y = listArea.top(); y < listArea.top() + 20 && !textColourSeen; ++y)
        for (int x = listArea.left(); x < listArea.left() + 100 && !textColourSeen; ++x)
            textColourSeen = pixel(image, {x, y}) == QColor(0, 0, 0xC0);
    EXPECT_TRUE(textColourSeen);
}

TEST_F(ScoresScreenTest, TheListShowsTheFileAsTenLines)
{
    // The file holds two records; the other eight slots stay empty.
    EXPECT_EQ(screen.lines(), scoreListLines(lotteAndBas()));
    ASSERT_EQ(list()->count(), 10);
    EXPECT_EQ(list()->item(0)->text(), QString("1. Lotte") + QString(22, ' ') + "18    2");

    // Reading again: a later, shorter file overwrites only the slots it names.
    writeBytes(file, "\"Kim\",30,3\r\n");
    screen.loadScoreList(file);
    ScoreTable expected = lotteAndBas();
    expected.slot(1) = {"Kim", 30, 3};
    EXPECT_EQ(screen.lines(), scoreListLines(expected));

    // Lines made from the main screen's table replace the list.
    const std::vector<std::string> lines = scoreListLines(ScoreTable{});
    screen.setLines(lines);
    EXPECT_EQ(screen.lines(), lines);
}

TEST_F(ScoresScreenTest, AMissingFileShowsTenEmptySlots)
{
    const ScoresScreen bare(folder.path() / "nergens" / "scores1.dat");
    EXPECT_EQ(bare.lines(), scoreListLines(ScoreTable{}));
}

TEST_F(ScoresScreenTest, TheListIsDisplayOnlyAndShowsEveryLine)
{
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    QListWidget* scores = list();
    ASSERT_NE(scores, nullptr);

    EXPECT_FALSE(scores->isEnabled());
    EXPECT_EQ(scores->focusPolicy(), Qt::NoFocus);
    const QRect third = scores->visualItemRect(scores->item(2));
    QTest::mouseClick(scores->viewport(), Qt::LeftButton, {}, third.center());
    QTest::mouseDClick(scores->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_TRUE(scores->selectedItems().isEmpty());
    EXPECT_NE(QApplication::focusWidget(), scores);

    // All ten lines fit, whole, with nothing scrolled away.
    const QRect last = scores->visualItemRect(scores->item(9));
    EXPECT_TRUE(scores->viewport()->rect().contains(last)) << "last line ends at " << last.bottom();
    EXPECT_EQ(scores->visualItemRect(scores->item(0)).top(), 0);
}

// A line longer than the list shows every character up to the list's edge, as the same line
// cut short to what fits does: no ellipsis takes the place of its end.
TEST_F(ScoresScreenTest, ALongLineIsClippedAtTheEdgeNotShortened)
{
    const std::string longLine = "1. Zo\xC3\xAB'?ukasz-Maximiliaan-Alexander-Johannes  12    3";
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    const auto rowImage = [&](const std::string& line) {
        screen.setLines({line});
        QApplication::processEvents();
        const QRect row = list()->visualItemRect(list()->item(0));
        return list()->viewport()->grab(row).toImage().convertToFormat(QImage::Format_RGB32);
    };
    // The longest start of the line that fits the room an item gives its text: shown whole,
    // it is also what the long line shows when cut at the edge; an ellipsis would replace the
    // last of these characters.
    const QFontMetrics metrics(list()->font());
    const QString asText = QString::fromUtf8(longLine.c_str());
    const int margin =
        list()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list()) + 1;
    const int room = list()->viewport()->width() - 2 * margin;
    int fits = 0;
    while (fits < asText.size() && metrics.horizontalAdvance(asText.left(fits + 1)) <= room)
        ++fits;
    ASSERT_GT(asText.size(), fits + 3) << "the line must be longer than the list";
    const QImage whole = rowImage(longLine);
    const QImage cut = rowImage(asText.left(fits).toStdString());
    ASSERT_EQ(whole.size(), cut.size());
    const int compared = metrics.horizontalAdvance(asText.left(fits));
    EXPECT_EQ(whole.copy(0, 0, compared, whole.height()), cut.copy(0, 0, compared, cut.height()));
}

TEST_F(ScoresScreenTest, SluitenEnterOrEscapeAsksToGoOnWithoutClosingItself)
{
    QSignalSpy closing(&screen, &ScoresScreen::closeRequested);
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));

    QTest::mouseClick(control<QPushButton>("cmdSluiten"), Qt::LeftButton);
    EXPECT_EQ(closing.count(), 1);
    QTest::keyClick(&screen, Qt::Key_Return);
    EXPECT_EQ(closing.count(), 2);
    QTest::keyClick(&screen, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(closing.count(), 3);
    // Escape, sent where the keyboard is ("Sluiten"), as on the screens that close.
    QTest::keyClick(control<QPushButton>("cmdSluiten"), Qt::Key_Escape);
    EXPECT_EQ(closing.count(), 4);
    EXPECT_TRUE(screen.isVisible());

    // The screen flow closes it once the goodbye screen is on its way.
    EXPECT_TRUE(screen.close());
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(closing.count(), 4);
}

TEST(ScaledScoresScreen, StandsAtItsTwipsTimesTheScaleAndFitsItsTenLines)
{
    const struct {
        double scale;
        QSize size;
        QRect close;
    } cases[] = {
        {1.0, {429, 287}, {216, 240, 97, 39}},
        {1.6, {686, 459}, {346, 384, 155, 62}},
        {2.4, {1030, 689}, {518, 576, 233, 94}},
    };
    for (const auto& c : cases) {
        const ui::LayoutScale scale = ui::LayoutScale::fixed(c.scale);
        TempFolder folder;
        const std::filesystem::path file = folder.path() / "scores1.dat";
        std::string ten;
        for (int i = 1; i <= 10; ++i)
            ten += "\"Kind" + std::to_string(i) + "\"," + std::to_string(40 - i) + ",3\r\n";
        writeBytes(file, ten);
        ScoresScreen screen(file, scale);
        EXPECT_EQ(screen.findChild<QWidget*>("layoutBox")->size(), c.size) << c.scale;
        EXPECT_EQ(screen.findChild<QPushButton*>("cmdSluiten")->geometry(), c.close) << c.scale;
        expectPlaces(screen,
                     {{"Label3", 600, 120, 1935, 375},
                      {"picDisabled", 240, 600, 5895, 2775},
                      {"Label4", 360, 3840, 2775, 375}},
                     scale);
        auto* list = screen.findChild<QListWidget*>("lstScores");
        screen.show();
        ASSERT_EQ(list->count(), 10);
        // The tenth line lies wholly inside the list at every scale.
        EXPECT_LE(list->visualItemRect(list->item(9)).bottom(), list->viewport()->height())
            << c.scale;
        EXPECT_EQ(list->font().pixelSize(), std::lround(16 * c.scale)) << c.scale;
    }
}
