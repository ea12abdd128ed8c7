#include "screens/ui/AboutScreen.h"
#include "platform/Twips.h"
#include "platform/UrlOpener.h"
#include "screens/Links.h"
#include "support/LayoutCheck.h"
#include "support/RecordingUrlOpener.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class AboutScreenTest : public ::testing::Test {
protected:
    template <typename T> T* control(const char* name)
    {
        auto* found = screen.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    RecordingUrlOpener opener;
    AboutScreen screen{opener};
};

} // namespace

TEST_F(AboutScreenTest, ControlsStandAtTheirPlacesInTheLayout)
{
    expectPlaces(screen, {
                             {"imgLogo", 360, 240, 3240, 2220},
                             {"lblEmail", 3840, 240, 1095, 375},
                             {"lblMail", 5760, 240, 3255, 375},
                             {"lblWebsite", 3840, 1680, 1455, 375},
                             {"lblURL", 5760, 1680, 3735, 375},
                             {"lblGebruik", 360, 2760, 4455, 495},
                             {"Text2", 360, 3360, 11535, 3735},
                             {"cmdSluit", 4680, 7440, 3375, 615},
                         });
}

TEST_F(AboutScreenTest, IsAWindowWithItsCaptionAndNoControlBox)
{
    EXPECT_EQ(screen.windowTitle(), "   VELUNO - Uw partner in educatieve software");
    EXPECT_TRUE(screen.isWindow());
    const Qt::WindowFlags flags = screen.windowFlags();
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    EXPECT_EQ(screen.palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
}

TEST_F(AboutScreenTest, LabelsShowTheirTextsInTheirColours)
{
    struct Text {
        const char* name;
        QString text;
        QColor colour;
        bool underlined;
    };
    const QColor blue(0, 0, 0xFF);
    const Text texts[] = {
        {"lblEmail", "E-mail : ", blue, false},
        {"lblMail", "info@veluno.example.org", blue, true},
        {"lblWebsite", "Website : ", blue, false},
        {"lblURL", "https://www.veluno.example.org", blue, true},
        {"lblGebruik", "GEBRUIKSOVEREENKOMST", QColor(0xFF, 0, 0), true},
    };
    for (const Text& t : texts) {
        const QLabel* label = control<QLabel>(t.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), t.text) << t.name;
        EXPECT_EQ(label->palette().color(QPalette::WindowText), t.colour) << t.name;
        EXPECT_TRUE(label->font().bold()) << t.name;
        EXPECT_EQ(label->font().underline(), t.underlined) << t.name;
    }
}

TEST_F(AboutScreenTest, AgreementBoxHoldsTheFileAsItStandsOnPaleYellow)
{
    const auto* box = control<QPlainTextEdit>("Text2");
    ASSERT_NE(box, nullptr);
    const QTextDocument* document = box->document();
    EXPECT_EQ(document->blockCount(), 51);
    int emptyLines = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        emptyLines += block.text().isEmpty() ? 1 : 0;
    EXPECT_EQ(emptyLines, 9); // ten paragraphs
    EXPECT_TRUE(box->toPlainText().startsWith("Deze gebruiksovereenkomst regelt"));
    EXPECT_FALSE(box->toPlainText().endsWith('\n'));
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));
}

TEST_F(AboutScreenTest, AgreementCanBeScrolledToTheEndAndSelectedButNotChanged)
{
    auto* box = control<QPlainTextEdit>("Text2");
    ASSERT_NE(box, nullptr);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    const QString before = box->toPlainText();

    box->setFocus();
    QTest::keyClicks(box, "typen");
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(box->toPlainText(), before);

    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(box->textCursor().selectedText().size(), before.size());

    QScrollBar* bar = box->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    const QTextBlock last = box->document()->lastBlock();
    const QPointF offset = box->cursorRect(QTextCursor(last)).topLeft();
    EXPECT_TRUE(box->viewport()->rect().contains(offset.toPoint()));
}

TEST_F(AboutScreenTest, AgreementIsThereWithoutTheDataFolder)
{
    RecordingUrlOpener otherOpener;
    const AboutScreen bare(otherOpener);
    const auto* box = bare.findChild<QPlainTextEdit*>("Text2");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->toPlainText().startsWith("Deze gebruiksovereenkomst regelt"));
    EXPECT_EQ(box->document()->blockCount(), 51);
}

TEST_F(AboutScreenTest, AltAPressesTheAgreeButton)
{
    const auto* button = control<QPushButton>("cmdSluit");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text().replace('\n', ' '), "Ik heb de overeenkomst gelezen en ga &akkoord");
    EXPECT_TRUE(button->font().bold());

    QSignalSpy agreed(&screen, &AboutScreen::agreed);
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    QTest::keyClick(&screen, Qt::Key_A, Qt::AltModifier);
    // The access key animates a press: the click follows a moment later.
    EXPECT_TRUE(agreed.wait(1000));
    QTest::qWait(50);
    EXPECT_EQ(agreed.count(), 1);
}

TEST_F(AboutScreenTest, ClickingTheAgreeButtonSaysSoOnce)
{
    auto* button = control<QPushButton>("cmdSluit");
    ASSERT_NE(button, nullptr);
    QSignalSpy agreed(&screen, &AboutScreen::agreed);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(agreed.count(), 1);
}

TEST_F(AboutScreenTest, EveryClickOnTheMailLinkHandsOverAMailtoThatDecodesToTheSubject)
{
    auto* mail = control<QLabel>("lblMail");
    ASSERT_NE(mail, nullptr);
    QTest::mouseClick(mail, Qt::LeftButton);
    QTest::mouseClick(mail, Qt::LeftButton);
    ASSERT_EQ(opener.opened.size(), 2u);
    EXPECT_EQ(opener.opened[0], opener.opened[1]);

    const std::string& sent = opener.opened[0];
    EXPECT_EQ(sent.find(' '), std::string::npos);
    const QUrl url(QString::fromStdString(sent), QUrl::StrictMode);
    ASSERT_TRUE(url.isValid()) << url.errorString().toStdString();
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_EQ(url.path(), "info@veluno.example.org");
    EXPECT_EQ(QUrlQuery(url).queryItemValue("subject", QUrl::FullyDecoded),
              "Een bedenking, een vraagje, ... voor VELUNO.");
    // The desktop opener parses what it gets leniently; the subject must survive that too.
    EXPECT_EQ(QUrlQuery(QUrl::fromUserInput(QString::fromStdString(sent)))
                  .queryItemValue("subject", QUrl::FullyDecoded),
              "Een bedenking, een vraagje, ... voor VELUNO.");
}

TEST_F(AboutScreenTest, EveryClickOnTheWebLinkHandsOverTheSite)
{
    auto* web = control<QLabel>("lblURL");
    ASSERT_NE(web, nullptr);
    QTest::mouseClick(web, Qt::LeftButton);
    QTest::mouseClick(web, Qt::LeftButton);
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"https://www.veluno.example.org",
                                                       "https://www.veluno.example.org"}));
}

TEST_F(AboutScreenTest, RightClicksAndOtherLabelsOpenNothing)
{
    QTest::mouseClick(control<QLabel>("lblMail"), Qt::RightButton);
    QTest::mouseClick(control<QLabel>("lblEmail"), Qt::LeftButton);
    QTest::mouseClick(control<QLabel>("lblWebsite"), Qt::LeftButton);
    EXPECT_TRUE(opener.opened.empty());
}

TEST_F(AboutScreenTest, LinksShowTheHandPointer)
{
    for (const char* name : {"lblMail", "lblURL"}) {
        const QLabel* link = control<QLabel>(name);
        ASSERT_NE(link, nullptr);
        const QCursor cursor = link->cursor();
        if (cursor.shape() == Qt::BitmapCursor)
            EXPECT_EQ(cursor.hotSpot(), QPoint(13, 5)) << name;
        else
            EXPECT_EQ(cursor.shape(), Qt::PointingHandCursor) << name;
    }
}

TEST_F(AboutScreenTest, TheFlowCanCloseIt)
{
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    EXPECT_TRUE(screen.close());
    EXPECT_FALSE(screen.isVisible());
}

// The keyboard alone: Tab reaches both links in reading order and Enter or Space opens the one
// with the frame; anywhere else Enter and Escape go back, as the agree button does.
TEST_F(AboutScreenTest, TabReachesTheLinksAndEnterOrEscapeGoesBack)
{
    QSignalSpy agreed(&screen, &AboutScreen::agreed);
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "cmdSluit");
    QStringList walked;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        walked << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(walked, (QStringList{"lblMail", "lblURL", "Text2", "cmdSluit"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(agreed.count(), 1);
    agreed.clear();

    auto* mail = control<QLabel>("lblMail");
    control<QPushButton>("cmdSluit")->setFocus(Qt::TabFocusReason);
    const QImage unmarked = mail->grab().toImage();
    mail->setFocus(Qt::TabFocusReason);
    EXPECT_NE(mail->grab().toImage(), unmarked) << "no frame shows that the link has the keyboard";
    QTest::keyClick(mail, Qt::Key_Return);
    auto* web = control<QLabel>("lblURL");
    web->setFocus(Qt::TabFocusReason);
    QTest::keyClick(web, Qt::Key_Space);
    ASSERT_EQ(opener.opened.size(), 2u);
    EXPECT_EQ(opener.opened[0].rfind("mailto:", 0), 0u);
    EXPECT_EQ(opener.opened[1], "https://www.veluno.example.org");
    EXPECT_EQ(agreed.count(), 0);

    auto* text = control<QPlainTextEdit>("Text2");
    text->setFocus(Qt::TabFocusReason);
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(agreed.count(), 1);
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_EQ(agreed.count(), 2);
    EXPECT_EQ(opener.opened.size(), 2u);
}
