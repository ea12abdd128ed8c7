#include "ui/LayoutScale.h"
#include "ui/QtDialogs.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// What a message box looks like, measured while it is open.
struct Look {
    QSize box;
    QSize icon;
    int textMargin = 0; // from the box's left edge to the text
    QSize button;
    int buttonText = 0; // width of the button's text
    QString textFamily; // the face the text is drawn in
};

Look openAndMeasure(double scale, bool question)
{
    QtDialogs dialogs(ui::LayoutScale::fixed(scale));
    Look look;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        look.box = box->size();
        const auto* icon = box->findChild<QLabel*>("qt_msgboxex_icon_label");
        if (icon != nullptr)
            look.icon = icon->pixmap().deviceIndependentSize().toSize();
        const auto* text = box->findChild<QLabel*>("qt_msgbox_label");
        if (text != nullptr)
            look.textMargin = text->mapTo(box, QPoint(0, 0)).x();
        if (text != nullptr)
            look.textFamily = QFontInfo(text->font()).family();
        QAbstractButton* button = box->buttons().front();
        look.button = button->size();
        look.buttonText = button->fontMetrics().horizontalAdvance(button->text().remove('&'));
        // Closed before any assertion can fail, or exec() would wait for ever.
        box->done(0);
    });
    if (question)
        dialogs.askYesNo("Wil je de 10 hoogste scores zien ?", "EINDE.", DialogIcon::Information);
    else
        dialogs.showMessage("Bestand niet gevonden.", "OEPS ! EEN FOUT !", DialogIcon::Exclamation);
    return look;
}

} // namespace

TEST(DialogBoxes, AtALargeScaleTheWholeBoxGrowsNotOnlyItsText)
{
    constexpr double kScale = 3.8;
    for (const bool question : {false, true}) {
        SCOPED_TRACE(question ? "Ja / Nee" : "OK");
        const Look one = openAndMeasure(1.0, question);
        const Look big = openAndMeasure(kScale, question);
        ASSERT_FALSE(one.icon.isEmpty());
        // Icon, margin and buttons keep their proportions, within a fifth.
        const auto near = [&](double small, double large, const char* what) {
            EXPECT_NEAR(large / small, kScale, kScale / 5)
                << what << ": " << small << " -> " << large;
        };
        near(one.icon.width(), big.icon.width(), "icon");
        near(one.textMargin, big.textMargin, "margin before the text");
        near(one.button.height(), big.button.height(), "button height");
        near(one.button.width(), big.button.width(), "button width");
        near(one.box.height(), big.box.height(), "box height");
        // The text leaves its button as much room as it did at scale 1.
        EXPECT_NEAR(double(big.buttonText) / big.button.width(),
                    double(one.buttonText) / one.button.width(), 0.1);
    }
}

TEST(DialogBoxes, AtALargeScaleTheNameBoxsFieldAndButtonsGrowAsItsTextDoes)
{
    struct Field {
        int field = 0;
        int text = 0;
        int button = 0;
        QSize icon;
    };
    const auto measure = [](double scale) {
        QtDialogs dialogs(ui::LayoutScale::fixed(scale));
        Field look;
        // Once it has shown and settled.
        QTimer::singleShot(100, [&] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            auto* field = box->findChild<QLineEdit*>();
            look.field = field->height();
            look.text = field->fontMetrics().height();
            QPushButton* ok = box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            look.button = ok->height();
            if (!ok->icon().isNull())
                look.icon = ok->icon().actualSize(ok->iconSize());
            box->done(0);
        });
        dialogs.askText("Vul even je naam in.", "JE NAAM IS ...", 15);
        return look;
    };
    constexpr double kScale = 2.7; // 3840x2160
    const Field one = measure(1.0);
    const Field big = measure(kScale);
    // The field is a line of text with room around it, not a box several lines high.
    EXPECT_LE(big.field, big.text * 2) << big.field << " for text " << big.text;
    EXPECT_NEAR(double(big.field) / one.field, kScale, kScale / 5);
    EXPECT_NEAR(double(big.button) / one.button, kScale, kScale / 5);
    if (!one.icon.isEmpty()) {
        EXPECT_NEAR(double(big.icon.height()) / one.icon.height(), kScale, kScale / 5)
            << "the buttons' icons as drawn";
    }
}

TEST(DialogBoxes, MessagesAndTheNamePromptAreInTheProgramsFaceWhateverThePlatformDefault)
{
    // As on a system where the platform's default face is a typewriter one.
    const QFont platform = QApplication::font();
    QFont typewriter("Liberation Mono");
    typewriter.setStyleHint(QFont::Monospace);
    QApplication::setFont(typewriter);
    EXPECT_EQ(openAndMeasure(1.0, false).textFamily.toStdString(), "Liberation Sans");
    EXPECT_EQ(openAndMeasure(1.5, true).textFamily.toStdString(), "Liberation Sans");
    QtDialogs dialogs(ui::LayoutScale::fixed(1.0));
    QString promptFamily;
    QString fieldFamily;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        if (const auto* label = box->findChild<QLabel*>())
            promptFamily = QFontInfo(label->font()).family();
        if (const auto* field = box->findChild<QLineEdit*>())
            fieldFamily = QFontInfo(field->font()).family();
        box->reject();
    });
    dialogs.askText("JE NAAM IS:", "Zommel", 20);
    QApplication::setFont(platform);
    EXPECT_EQ(promptFamily.toStdString(), "Liberation Sans");
    EXPECT_EQ(fieldFamily.toStdString(), "Liberation Sans");
}

TEST(DialogBoxes, ABoxThatWouldCoverTheButtonItPointsToGoesAboveOrBelowIt)
{
    const QRect screen(0, 0, 1366, 768);
    const QRect button(600, 300, 120, 50);
    const struct {
        QRect box;
        QRect placed;
    } cases[] = {
        {{500, 200, 300, 150}, {500, 150, 300, 150}}, // above, where there is room
        {{500, 100, 300, 320}, {500, 350, 300, 320}}, // too tall for above: below
        {{100, 100, 300, 150}, {100, 100, 300, 150}}, // nothing covered: where it was
        {{500, 0, 300, 700}, {500, 68, 300, 700}},    // no room either side: the larger, on screen
    };
    for (const auto& c : cases) {
        const QRect placed = boxClearOf(c.box, button, screen);
        EXPECT_EQ(placed, c.placed) << c.box.y();
        if (c.box.height() < 400) {
            EXPECT_FALSE(placed.intersects(button));
        }
    }
}

namespace {
// The answer of the name box when `type` has worked on its line; closed by OK.
std::string answerNameBox(const std::function<void(QLineEdit&)>& type)
{
    QtDialogs dialogs;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        auto* line = box->findChild<QLineEdit*>();
        if (line != nullptr)
            type(*line);
        box->accept();
    });
    return dialogs.askText("Hoe heet je ?", "NAAM", 15);
}
} // namespace

// Fifteen characters as a child counts them, not UTF-16 units; nothing but one line.
TEST(DialogBoxes, TheNameBoxCountsCharactersKeepsEmojiWholeAndTakesNoLineBreaks)
{
    const std::string fourteen = "Annabelleke-Mi";
    const struct {
        std::string pasted;
        std::string kept;
    } cases[] = {
        {fourteen + "\U0001F600", fourteen + "\U0001F600"}, // the 15th is an emoji: kept
        {fourteen + "a\U0001F600", fourteen + "a"},         // a 16th is left out whole
        {fourteen + "\u00E9", fourteen + "\u00E9"},         // an accented letter is one
        {fourteen + "\U0001F44D\U0001F3FD", fourteen},      // an emoji with its skin tone
        {"Ann\nie", "Annie"},                               // a pasted line break
        {"Ann\r\nie\t", "Annie"},
        {"Tom\u2028Tim", "TomTim"},                   // a Unicode line separator
        {"Fleur-Zoe-Anouk-Marie", "Fleur-Zoe-Anouk"}, // too long: the rest left off
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        EXPECT_EQ(
            answerNameBox([&](QLineEdit& line) { line.insert(QString::fromStdString(c.pasted)); }),
            c.kept);
    }
    // Through the clipboard and the keys as a child pastes and types.
    QGuiApplication::clipboard()->setText("Lot\nte");
    EXPECT_EQ(answerNameBox([](QLineEdit& line) {
                  QTest::keyClicks(&line, "An");
                  line.paste();
              }),
              "AnLotte");
    EXPECT_EQ(answerNameBox([&](QLineEdit& line) {
                  line.insert(QString::fromStdString(fourteen));
                  QTest::keyClicks(&line, "xyz");
              }),
              fourteen + "x");
    // At the limit a letter typed in the middle is refused; it pushes none out at the end.
    EXPECT_EQ(answerNameBox([&](QLineEdit& line) {
                  line.insert(QString::fromStdString(fourteen + "x"));
                  line.setCursorPosition(2);
                  QTest::keyClicks(&line, "q");
              }),
              fourteen + "x");
}

// Enter answers with the default button: "Ja" for a question, "Nee" before a loss.
TEST(DialogBoxes, EnterAnswersYesToAQuestionAndNoBeforeALoss)
{
    QtDialogs dialogs;
    for (const bool beforeLoss : {false, true}) {
        SCOPED_TRACE(beforeLoss ? "before a loss" : "question");
        QString defaultText;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            if (box->defaultButton() != nullptr)
                defaultText = box->defaultButton()->text().remove('&');
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(box, &enter);
            if (box->isVisible())
                box->done(0);
        });
        const bool yes =
            beforeLoss ? dialogs.askBeforeLoss("Wil je alles wissen ?", "KIND WISSEN",
                                               DialogIcon::Exclamation)
                       : dialogs.askYesNo("Wil je stoppen ?", "STOPPEN", DialogIcon::Information);
        EXPECT_EQ(yes, !beforeLoss);
        EXPECT_FALSE(defaultText.isEmpty());
    }
}

TEST(DialogBoxes, AScreenReaderHearsTheBoxsTextWithItsTitle)
{
    QtDialogs dialogs(ui::LayoutScale::fixed(1.0));
    QString name, description;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box != nullptr) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
            name = face->text(QAccessible::Name);
            description = face->text(QAccessible::Description);
            static_cast<QDialog*>(box)->done(0);
        }
    });
    dialogs.showMessage("Alle kleuren zijn juist.", "PRIMA !", DialogIcon::Information);
    EXPECT_EQ(name, "PRIMA !");
    EXPECT_EQ(description, "Alle kleuren zijn juist.");
}

TEST(DialogBoxes, TheWaitingTextBoxKeepsItsInputClosedAndCountsDownWithoutHoldingTheProgram)
{
    QtDialogs dialogs;
    struct Seen {
        bool inputOpen = true;
        bool okOpen = true;
        QString label;
    } during, after;
    int ticksBehind = 0;
    QTimer behind; // what else the program does meanwhile
    QObject::connect(&behind, &QTimer::timeout, [&] { ++ticksBehind; });
    behind.start(50);
    const auto look = [](Seen& seen) {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        seen.inputOpen = box->findChild<QLineEdit*>()->isEnabled();
        seen.okOpen =
            box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled();
        seen.label = box->labelText();
    };
    QTimer::singleShot(500, [&] {
        look(during);
        // Enter while closed does nothing.
        QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return);
    });
    QTimer::singleShot(1600, [&] {
        look(after);
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        box->setTextValue("56");
        box->accept();
    });
    const std::string answer =
        dialogs.askTextAfterWait("Hoeveel is 7 x 8 ?", "VOOR DE OUDERS", Dialogs::kAnyLength, 1200);
    EXPECT_EQ(answer, "56");
    EXPECT_FALSE(during.inputOpen);
    EXPECT_FALSE(during.okOpen);
    EXPECT_TRUE(during.label.contains("over 1 seconde ")) << during.label.toStdString();
    EXPECT_TRUE(after.inputOpen);
    EXPECT_TRUE(after.okOpen);
    EXPECT_EQ(after.label, "Hoeveel is 7 x 8 ?");
    // The program's own timers ran on behind the box.
    EXPECT_GT(ticksBehind, 15);
}
