// The boxes on screens of 1280 x 1024, 1920 x 1080 and 3840 x 2160 side by side, each at the
// scale the main screen takes there.
#include "help/ui/HelpScreen.h"
#include "scores/ui/ScoresScreen.h"
#include "ui/LayoutScale.h"
#include "ui/QtDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

struct Place {
    QRect screen;
    double scale;
};
const Place kPlaces[] = {
    {{0, 0, 1280, 1024}, 1.0},
    {{1280, 0, 1920, 1080}, 1.6},
    {{3200, 0, 3840, 2160}, 3.2},
};

// Opens a box over a window on the place's screen and runs `look` on it while it is open.
void openOn(const Place& place, const std::function<void(QtDialogs&)>& open,
            const std::function<void(QMessageBox&)>& look)
{
    QWidget owner;
    owner.setGeometry(place.screen.adjusted(100, 100, -100, -100));
    owner.show();
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    ASSERT_EQ(owner.screen()->geometry(), place.screen);
    QtDialogs dialogs(ui::LayoutScale::fixed(place.scale));
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        look(*box);
        // Closed before any assertion can fail, or exec() would wait for ever.
        box->done(0);
    });
    open(dialogs);
}

TEST(BoxesOnLargeScreens, EveryBoxLaysOutItsWholeTextAndADrawnIconAtItsSize)
{
    const std::string texts[] = {
        "Je hebt ALLE KLEUREN JUIST ingevuld.\r\n\r\nKijk goed naar de juiste oplossing.",
        "Je hebt 10 oefeningen gemaakt.\r\n\r\nKlik op 'Nog eens' of sluit af.",
        "De voortgang kon niet bewaard worden.\nJe kunt gewoon verder spelen.",
        "De oefeningen zijn bewaard in\r\n/home/ouders/Documenten/zommel-oefeningen-van-alle-"
        "kinderen-2027-01-04.csv",
    };
    for (const Place& place : kPlaces) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(std::to_string(place.screen.width()) + ": " + text.substr(0, 20));
            openOn(
                place,
                [&](QtDialogs& d) { d.showMessage(text, "BEWAREN", DialogIcon::Information); },
                [&](QMessageBox& box) {
                    const auto* label = box.findChild<QLabel*>("qt_msgbox_label");
                    ASSERT_NE(label, nullptr);
                    // Every line whole inside the label, and the label inside the box.
                    const QFontMetrics metrics(label->font());
                    for (const QString& line : label->text().split(QRegularExpression("\r?\n")))
                        EXPECT_LE(metrics.horizontalAdvance(line), label->contentsRect().width())
                            << line.toStdString();
                    EXPECT_TRUE(box.rect().contains(label->geometry()));
                    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
                    EXPECT_TRUE(place.screen.contains(box.frameGeometry()));
                    // The icon is drawn at the size it shows, not enlarged from a smaller one.
                    const auto* icon = box.findChild<QLabel*>("qt_msgboxex_icon_label");
                    ASSERT_NE(icon, nullptr);
                    const int metric =
                        box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
                    const QPixmap picture = icon->pixmap();
                    EXPECT_NEAR(picture.deviceIndependentSize().width(), metric * place.scale, 1.0);
                    EXPECT_EQ(picture.width(), qRound(picture.deviceIndependentSize().width() *
                                                      box.devicePixelRatioF()));
                    // Sharp: the rim of the disc goes from the background to full colour within
                    // a few pixels, at any size.
                    const QImage image = picture.toImage();
                    int soft = 0;
                    for (int x = 0; x < image.width() / 2; ++x) {
                        const int alpha = qAlpha(image.pixel(x, image.height() / 2));
                        soft += alpha > 20 && alpha < 235;
                    }
                    EXPECT_LE(soft, 3);
                });
        }
    }
}

// A box or side window that a window manager minimises comes back at once.
TEST(BoxesOnLargeScreens, AMinimisedBoxComesBackAtOnce)
{
    for (const bool question : {false, true}) {
        bool restored = false;
        openOn(
            kPlaces[1],
            [&](QtDialogs& d) {
                if (question)
                    d.askYesNo("Wil je stoppen ?", "STOPPEN", DialogIcon::Information);
                else
                    d.showMessage("Bestand niet gevonden.", "OEPS !", DialogIcon::Exclamation);
            },
            [&](QMessageBox& box) {
                box.setWindowState(Qt::WindowMinimized);
                QTest::qWait(50);
                restored = !box.isMinimized() && box.isVisible();
            });
        EXPECT_TRUE(restored) << question;
    }
    // The name box, and the side windows: the help and the scores.
    bool nameBoxRestored = false;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        box->setWindowState(Qt::WindowMinimized);
        QTest::qWait(50);
        nameBoxRestored = !box->isMinimized() && box->isVisible();
        static_cast<QDialog*>(box)->reject();
    });
    QtDialogs().askText("Hoe heet je ?", "JE NAAM IS ...", 15);
    EXPECT_TRUE(nameBoxRestored);
    HelpScreen help(std::filesystem::path(ZOMMEL_RUNTIME_DIR) / "Data" / "Help.txt");
    ScoresScreen scores(std::filesystem::path(ZOMMEL_RUNTIME_DIR) / "Data" / "scores1.dat");
    for (QWidget* side : std::initializer_list<QWidget*>{&help, &scores}) {
        side->show();
        side->setWindowState(Qt::WindowMinimized);
        QTest::qWait(50);
        EXPECT_FALSE(side->isMinimized()) << side->metaObject()->className();
        EXPECT_TRUE(side->isVisible());
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Three screens side by side, whatever platform the environment names. One file a process:
    // CTest runs each test of this program in a process of its own, side by side.
    const QString config =
        QDir::tempPath() +
        QString("/zommel-boxes-screens-%1.json").arg(QCoreApplication::applicationPid());
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 2;
    QString screens;
    for (const Place& place : kPlaces)
        screens += QString("%1{\"name\":\"s%2\",\"x\":%3,\"y\":0,\"width\":%4,\"height\":%5,"
                           "\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1}")
                       .arg(screens.isEmpty() ? "" : ",")
                       .arg(place.screen.width())
                       .arg(place.screen.x())
                       .arg(place.screen.width())
                       .arg(place.screen.height());
    file.write(QString("{\"screens\":[%1]}").arg(screens).toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString dir = QDir::tempPath() + "/zommel-test-runtime";
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", dir.toLocal8Bit());
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    QFile::remove(config);
    return result;
}
