#include "screens/ui/EndScreen.h"

#include "platform/Durations.h"
#include "platform/ProgramFolders.h"
#include "platform/ProgramTitle.h"
#include "platform/Twips.h"
#include "scores/Session.h"
#include "screens/EndScreenTexts.h"
#include "ui/ColouredWidgets.h"
#include "ui/Fonts.h"
#include "ui/LayoutBox.h"
#include "ui/LayoutScale.h"
#include "ui/PictureLabel.h"
#include "ui/ScreenAccessibility.h"
#include "ui/ScreenColours.h"
#include "ui/ScreenWindow.h"
#include "ui/Text.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPixmap>

#include <algorithm>

using namespace screen_colours;

namespace {

// A line as a grey strip, centred on its coordinates in the layout.
void addLine(QWidget* parent, const char* name, QRect strip)
{
    auto* line = new QWidget(parent);
    line->setObjectName(name);
    line->setGeometry(strip);
    ui::setBackground(line, kGrey);
}

} // namespace

EndScreen::EndScreen(const Session& session, const ui::LayoutScale& scale, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_scale(scale)
{
    setWindowTitle(ui::qs(end_screen::caption(kProgramTitle)));
    ui::exposeAsWindow(this);
    setWindowIcon(ui::programIcon());
    ui::setBackground(this, screen_colours::kScreenBackground);

    // The controls and the grey corner, with room for the corner's line width.
    auto* box = new ui::LayoutBox(this, kMainBoxWidthTwips + 30, kMainBoxHeightTwips + 30, m_scale);

    // A missing or unreadable picture leaves the image empty.
    auto* picture = new ui::PictureLabel(box);
    picture->setObjectName("imgEinde");
    picture->setAccessibleName("De beer zwaait je gedag");
    picture->setGeometry(m_scale.rect(3240, 0, 5175, 5295));
    picture->setPicture(
        ui::qs((program_folders::pictures(session.programFolder()) / "beer13.gif").string()));

    const QFont big = ui::layoutFont({ui::FontFace::Arial, 20.25, true}, m_scale);
    auto* thanks =
        ui::makeLabel(box, "Bedankt,", m_scale.rect(3840, 5280, 1815, 495), kDarkBlue, big);
    thanks->setObjectName("Label2");
    thanks->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The name label keeps its left edge and grows with its text, so a long name shows whole.
    auto* name = ui::makeLabel(box, ui::qs(session.playerName()),
                               m_scale.rect(5760, 5280, 1590, 480), kRed, big);
    name->setObjectName("lblNaam");
    name->setTextFormat(Qt::PlainText);
    name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    name->adjustSize();

    // Plain text: rich text would fold the runs of spaces that push the phrases apart.
    auto* closing = ui::makeLabel(box, ui::qs(end_screen::closingLines(end_screen::closingText())),
                                  m_scale.rect(3840, 5880, 4815, 1455), kDarkBlue,
                                  ui::layoutFont({ui::FontFace::Arial, 15.75, true}, m_scale));
    closing->setObjectName("Label1");
    closing->setTextFormat(Qt::PlainText);
    closing->setWordWrap(true);
    closing->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The stand-in for Arial spaces its lines a little wider than the box was drawn for;
    // let the box reach down far enough that the last line's descenders are not cut off.
    closing->resize(closing->width(),
                    std::max(closing->height(), closing->heightForWidth(closing->width())));

    // The grey corner: from (0, 8400) to (12000, 8400), and from there up to the top edge.
    const int cornerX = m_scale.px(kMainBoxWidthTwips);
    const int cornerY = m_scale.px(kMainBoxHeightTwips);
    const int line = m_scale.linePixels(2);
    addLine(box, "Line1", QRect(0, cornerY - line / 2, cornerX + line / 2, line));
    addLine(box, "Line2", QRect(cornerX - line / 2, 0, line, cornerY + line / 2));
    // A name long enough to reach the vertical rule stays readable in front of it.
    name->raise();

    m_endTimer.setSingleShot(true);
    m_endTimer.setInterval(durations::kEndScreen);
    connect(&m_endTimer, &QTimer::timeout, this, &EndScreen::timeUp);
    m_endTimer.start();
}

void EndScreen::closeEvent(QCloseEvent* event)
{
    // The screen ends the program by itself, whatever the user does meanwhile.
    if (!ui::refuseWindowManagerClose(event))
        event->accept();
}
