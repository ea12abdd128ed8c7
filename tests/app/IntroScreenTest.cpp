#include "app/ui/IntroScreen.h"
#include "platform/Twips.h"
#include "ui/TwipsGeometry.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QLabel* label(IntroScreen& screen, const char* name)
{
    auto* found = screen.findChild<QLabel*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

TEST(IntroScreenTest, ShowsItsControlsCentredAtTheirPlaces)
{
    IntroScreen intro;
    intro.show();
    EXPECT_EQ(intro.size(), QSize(twips(6585), twips(5130)));
    EXPECT_TRUE(intro.windowTitle().isEmpty());
    const QRect area = intro.screen()->availableGeometry();
    EXPECT_LE(std::abs(intro.geometry().center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(intro.geometry().center().y() - area.center().y()), 1);

    auto* frame = intro.findChild<QFrame*>("FrameIntro");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->size(), QSize(twips(6120), twips(4770)));

    EXPECT_EQ(label(intro, "Label1")->text(), "Zommel");
    EXPECT_EQ(label(intro, "lblVersion")->text(), "Versie 1.0");
    EXPECT_EQ(
        label(intro, "lblIntro3")->text(),
        "KLIK IN HET VOLGENDE SCHERM IN HET MENU OP DE KNOP \"INFO VELUNO\" VOOR MEER UITLEG.");
    EXPECT_EQ(label(intro, "lblThanks")->text(), "Met dank aan : All Internet Community - ...");
    EXPECT_EQ(label(intro, "lblThanks")->geometry(), ui::twipsRect(840, 4200, 4215, 375));
    EXPECT_EQ(label(intro, "lblIntro3")->geometry(), ui::twipsRect(360, 3480, 5055, 615));

    // Labels that size themselves still show their whole text, centred on their place.
    for (const char* name : {"Label1", "lblVersion"}) {
        QLabel* l = label(intro, name);
        EXPECT_GE(l->width(), l->sizeHint().width()) << name;
    }
    EXPECT_EQ(label(intro, "Label1")->geometry().center().x(),
              ui::twipsRect(3630, 240, 2220, 765).center().x());

    const QPixmap logo = label(intro, "imgLogo")->pixmap();
    EXPECT_FALSE(logo.isNull());
    EXPECT_EQ(label(intro, "imgLogo")->size(), QSize(twips(3255), twips(2175)));
}

TEST(IntroScreenTest, TimerRunsFromTheStartAndFiresOnlyOnce)
{
    IntroScreen intro;
    EXPECT_TRUE(intro.startTimer().isActive());
    EXPECT_EQ(intro.startTimer().interval(), 3000);
    QSignalSpy fired(&intro, &IntroScreen::timeUp);
    intro.startTimer().start(1);
    QTest::qWait(80);
    EXPECT_EQ(fired.count(), 1);
    EXPECT_FALSE(intro.startTimer().isActive());
}

} // namespace
