#include "app/ui/IntroScreen.h"

#include "platform/Durations.h"
#include "platform/Twips.h"
#include "ui/Fonts.h"
#include "ui/LayoutScale.h"
#include "ui/Makers.h"
#include "ui/PictureLabel.h"
#include "ui/ScreenAccessibility.h"
#include "ui/ScreenColours.h"
#include "ui/Windows.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStyleOptionFrame>

using namespace screen_colours;

using ui::FontFace;
using ui::layoutFont;

namespace {
// A label that grows around its text, keeping its centre where the layout put it.
void sizeToText(QLabel* label)
{
    const QRect laid = label->geometry();
    const QSize text = label->sizeHint();
    label->setGeometry(laid.center().x() - text.width() / 2, laid.top(), text.width(),
                       std::max(laid.height(), text.height()));
}
} // namespace

IntroScreen::IntroScreen(const ui::LayoutScale& scale, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_scale(scale)
{
    setObjectName("frmIntro");
    setWindowTitle(QString());
    // No caption on the screen; a screen reader still hears whose window it is.
    ui::exposeAsWindow(this);
    setAccessibleName("ZOMMEL");
    setWindowIcon(ui::programIcon());
    setFixedSize(m_scale.px(6585), m_scale.px(5130));
    ui::setBackground(this, screen_colours::kScreenBackground);

    auto* client = new QWidget(this);
    // A fixed dialog border without a caption: only the raised edge.
    const int border = m_scale.linePixels(3);
    client->setGeometry(border, border, width() - 2 * border, height() - 2 * border);

    auto* frame = new QFrame(client);
    frame->setObjectName("FrameIntro");
    frame->setGeometry(m_scale.rect(240, 120, 6120, 4770));
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setFont(layoutFont({FontFace::TimesNewRoman, 8.25}, m_scale));
    ui::setBackground(frame, screen_colours::kScreenBackground);

    // Drawn from its vector source at the size shown, as on the about screen.
    auto* logo = new ui::PictureLabel(frame);
    logo->setObjectName("imgLogo");
    logo->setAccessibleName("Logo van Veluno: leren is spelen");
    logo->setGeometry(m_scale.rect(120, 240, 3255, 2175));
    logo->setPicture(":/pictures/logo.gif");

    auto* name = ui::makeLabel(frame, "Zommel", m_scale.rect(3630, 240, 2220, 765), kRed,
                               layoutFont({FontFace::Arial, 32.25, true}, m_scale));
    name->setObjectName("Label1");
    name->setAlignment(Qt::AlignCenter);
    sizeToText(name);

    auto* version = ui::makeLabel(frame, "Versie 1.0", m_scale.rect(4080, 2160, 1125, 285), kBlue,
                                  layoutFont({FontFace::Arial, 12, true}, m_scale));
    version->setObjectName("lblVersion");
    version->setAlignment(Qt::AlignCenter);
    sizeToText(version);

    auto* hint = ui::makeLabel(
        frame,
        "KLIK IN HET VOLGENDE SCHERM IN HET MENU OP DE KNOP \"INFO VELUNO\" VOOR MEER UITLEG.",
        m_scale.rect(360, 3480, 5055, 615), kBlue,
        layoutFont({FontFace::Arial, 9.75, true}, m_scale), &screen_colours::kScreenBackground);
    hint->setObjectName("lblIntro3");
    hint->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    hint->setWordWrap(true);

    auto* thanks = ui::makeLabel(frame, "Met dank aan : All Internet Community - ...",
                                 m_scale.rect(840, 4200, 4215, 375), kRed,
                                 layoutFont({FontFace::Arial, 9.75, true}, m_scale),
                                 &screen_colours::kScreenBackground);
    thanks->setObjectName("lblThanks");
    thanks->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_startTimer.setObjectName("Timer1");
    m_startTimer.setInterval(durations::kIntroScreen);
    // To the millisecond: a coarse timer may end the screen a twentieth early or late.
    m_startTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_startTimer, &QTimer::timeout, this, [this] {
        // Stopped first, so that a slow answer to the name prompt cannot start the program twice.
        m_startTimer.stop();
        Q_EMIT timeUp();
    });
    // Enabled from the start: it runs from the moment the screen exists.
    m_startTimer.start();
}

void IntroScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_centred)
        return;
    m_centred = true;
    if (const QScreen* screen =
            this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
}

void IntroScreen::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    QStyleOptionFrame option;
    option.initFrom(this);
    option.lineWidth = m_scale.linePixels(2);
    option.midLineWidth = m_scale.linePixels(1);
    option.state |= QStyle::State_Raised;
    option.frameShape = QFrame::WinPanel;
    style()->drawPrimitive(QStyle::PE_Frame, &option, &painter, this);
    if (!m_painted) {
        m_painted = true;
        Q_EMIT firstFramePainted();
    }
}
