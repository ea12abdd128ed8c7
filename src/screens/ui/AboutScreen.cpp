#include "screens/ui/AboutScreen.h"

#include "platform/Twips.h"
#include "platform/UrlOpener.h"
#include "screens/Agreement.h"
#include "screens/Links.h"
#include "ui/ColouredWidgets.h"
#include "ui/FocusFrame.h"
#include "ui/Fonts.h"
#include "ui/LayoutBox.h"
#include "ui/LayoutScale.h"
#include "ui/PictureLabel.h"
#include "ui/ScreenAccessibility.h"
#include "ui/ScreenColours.h"
#include "ui/ScreenWindow.h"
#include "ui/Text.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

using namespace screen_colours;

namespace {

// The face of the agree button, which the layout gives no colour of its own.

QCursor handCursor()
{
    const QPixmap hand(":/pictures/hand.cur");
    if (hand.isNull())
        return QCursor(Qt::PointingHandCursor);
    return QCursor(hand, 13, 5);
}

// A push button does not wrap its caption as the layout's button does; break it at spaces
// so that every line fits the face. The '&' of the access key takes no room.
QString wrappedCaption(const QString& caption, const QFont& font, int width)
{
    const QFontMetrics metrics(font);
    const auto shownWidth = [&](QString text) {
        return metrics.horizontalAdvance(text.remove('&'));
    };
    QStringList lines;
    QString line;
    for (const QString& word : caption.split(' ')) {
        const QString longer = line.isEmpty() ? word : line + ' ' + word;
        if (!line.isEmpty() && shownWidth(longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    lines << line;
    return lines.join('\n');
}

} // namespace

AboutScreen::AboutScreen(UrlOpener& opener, const ui::LayoutScale& scale, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_opener(opener),
      m_scale(scale)
{
    setWindowTitle("   VELUNO - Uw partner in educatieve software");
    ui::exposeAsWindow(this);
    setWindowIcon(ui::programIcon());
    ui::setBackground(this, screen_colours::kScreenBackground);
    buildControls();
    loadAgreement();
}

void AboutScreen::buildControls()
{
    using ui::FontFace;
    const QFont label = ui::layoutFont({FontFace::Arial, 12, true}, m_scale);
    const QFont link = ui::layoutFont({FontFace::Arial, 12, true, true}, m_scale);
    // The controls reach to (11895, 8055): the main screen's box holds them.
    auto* box = new ui::LayoutBox(this, kMainBoxWidthTwips, kMainBoxHeightTwips, m_scale);

    auto* logo = new ui::PictureLabel(box);
    logo->setObjectName("imgLogo");
    logo->setAccessibleName("Logo van Veluno: leren is spelen");
    logo->setGeometry(m_scale.rect(360, 240, 3240, 2220));
    logo->setPicture(":/pictures/logo.gif");

    ui::makeLabel(box, "E-mail : ", m_scale.rect(3840, 240, 1095, 375), kBlue, label)
        ->setObjectName("lblEmail");
    m_mailLink = ui::makeLabel(box, ui::qs(std::string(links::kMailAddress)),
                               m_scale.rect(5760, 240, 3255, 375), kBlue, link);
    m_mailLink->setObjectName("lblMail");
    ui::makeLabel(box, "Website : ", m_scale.rect(3840, 1680, 1455, 375), kBlue, label)
        ->setObjectName("lblWebsite");
    m_webLink = ui::makeLabel(box, ui::qs(std::string(links::kWebSite)),
                              m_scale.rect(5760, 1680, 3735, 375), kBlue, link);
    m_webLink->setObjectName("lblURL");
    for (QLabel* linkLabel : {m_mailLink, m_webLink}) {
        linkLabel->setCursor(handCursor());
        linkLabel->installEventFilter(this);
        // Tab reaches the links, and the blue frame shows which one has the keyboard.
        linkLabel->setFocusPolicy(Qt::TabFocus);
        ui::FocusFrame::show(linkLabel, m_scale);
    }

    ui::makeLabel(box, "GEBRUIKSOVEREENKOMST", m_scale.rect(360, 2760, 4455, 495), kRed,
                  ui::layoutFont({FontFace::Arial, 14.25, true, true}, m_scale))
        ->setObjectName("lblGebruik");

    // Texts stand at the top left of their boxes, as typed.
    for (const char* name : {"lblEmail", "lblMail", "lblWebsite", "lblURL", "lblGebruik"}) {
        auto* caption = box->findChild<QLabel*>(name, Qt::FindDirectChildrenOnly);
        caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        caption->setTextFormat(Qt::PlainText);
    }

    m_agreement = new QPlainTextEdit(box);
    m_agreement->setObjectName("Text2");
    m_agreement->setGeometry(m_scale.rect(360, 3360, 11535, 3735));
    m_agreement->setFont(ui::layoutFont({FontFace::SansSerif, 8.25}, m_scale));
    m_agreement->setReadOnly(true);
    // Read-only still lets the user select, and move through the text with the keys.
    m_agreement->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_agreement->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_agreement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_agreement->setTabChangesFocus(true);
    m_agreement->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette palette = m_agreement->palette();
    palette.setColor(QPalette::Base, ui::toQColor(kPaleYellow));
    m_agreement->setPalette(palette);

    const QFont buttonFont = ui::layoutFont({FontFace::Arial, 9.75, true}, m_scale);
    const QRect buttonRect = m_scale.rect(4680, 7440, 3375, 615);
    const int kFaceMargin = m_scale.linePixels(12); // the style's padding, both sides together
    m_agree = ui::makeButton(box,
                             wrappedCaption("Ik heb de overeenkomst gelezen en ga &akkoord",
                                            buttonFont, buttonRect.width() - kFaceMargin),
                             buttonRect, buttonFont, &kPlainFace, m_scale);
    m_agree->setObjectName("cmdSluit");
    connect(m_agree, &QPushButton::clicked, this, &AboutScreen::agreed);
    // Tab goes from the links through the agreement to the button, in reading order.
    setTabOrder(m_mailLink, m_webLink);
    setTabOrder(m_webLink, m_agreement);
    setTabOrder(m_agreement, m_agree);
    // The keyboard starts on the way back, so that Enter agrees at once.
    m_agree->setFocus(Qt::OtherFocusReason);
}

void AboutScreen::loadAgreement()
{
    // Compiled in, so that the agreement is there whatever became of the program folder.
    QFile file(":/texts/Gebruik.txt");
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    m_agreement->setPlainText(
        ui::qs(agreementText(std::string_view(bytes.constData(), bytes.size()))));
}

void AboutScreen::openLink(const QObject* link)
{
    if (link == m_mailLink)
        m_opener.openUrl(links::mailUrl(links::kMailAddress, links::kMailSubject));
    else if (link == m_webLink)
        m_opener.openUrl(std::string(links::kWebSite));
}

void AboutScreen::keyPressEvent(QKeyEvent* event)
{
    // Enter and Escape agree, as the button does; Enter on a link opens it instead (the link
    // takes its keys before the screen does).
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        if (!event->isAutoRepeat())
            Q_EMIT agreed();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

bool AboutScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_mailLink || watched == m_webLink)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
             key->key() == Qt::Key_Space) &&
            !key->isAutoRepeat()) {
            openLink(watched);
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched == m_mailLink || watched == m_webLink)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* label = static_cast<QLabel*>(watched);
        // A click is a left press and release over the link; every click opens again.
        if (mouse->button() == Qt::LeftButton &&
            label->rect().contains(mouse->position().toPoint())) {
            openLink(watched);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AboutScreen::closeEvent(QCloseEvent* event)
{
    // No control box: a close from the window manager (Alt+F4) would leave the hidden main
    // screen with no way back. Only the flow closes this screen.
    if (!ui::refuseWindowManagerClose(event))
        event->accept();
}
