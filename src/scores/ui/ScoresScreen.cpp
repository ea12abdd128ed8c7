#include "scores/ui/ScoresScreen.h"

#include "platform/ProgramTitle.h"
#include "platform/Rgb.h"
#include "platform/Twips.h"
#include "scores/ScoreFile.h"
#include "scores/ScoreListLine.h"
#include "ui/ColouredWidgets.h"
#include "ui/Fonts.h"
#include "ui/LayoutBox.h"
#include "ui/LayoutScale.h"
#include "ui/NeverMinimised.h"
#include "ui/ScreenAccessibility.h"
#include "ui/ScreenColours.h"
#include "ui/ScreenWindow.h"
#include "ui/Text.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

using namespace screen_colours;

namespace {

// A label with its text at the top left of its box, where the layout puts it.
void addLabel(QWidget* parent, const char* name, const QString& text, QRect place, Rgb colour,
              const QFont& font)
{
    QLabel* label = ui::makeLabel(parent, text, place, colour, font);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}
} // namespace

ScoresScreen::ScoresScreen(const std::filesystem::path& scoreFile, const ui::LayoutScale& scale,
                           QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_scale(scale)
{
    ui::NeverMinimised::guard(this);
    ui::setBackground(this, screen_colours::kScreenBackground);
    setWindowIcon(ui::programIcon());
    // A full-size screen as the others, in the main screen's mode and place, with the table in
    // the middle: not a small window with the desktop round it.
    auto* box = new ui::LayoutBox(this, kWidthTwips, kHeightTwips, m_scale);
    setMinimumSize(box->size());
    resize(box->size());

    using ui::FontFace;
    const QFont heading = ui::layoutFont({FontFace::Arial, 15.75, false, true}, m_scale);
    addLabel(box, "Label3", "Gebruikers :", m_scale.rect(600, 120, 1935, 375), kNavy, heading);
    addLabel(box, "Label5", "S", m_scale.rect(4800, 120, 255, 375), kNavy, heading);
    addLabel(box, "Label6", "N", m_scale.rect(5520, 120, 495, 375), kNavy, heading);

    // A disabled container keeps every click, key and wheel away from the list.
    auto* picDisabled = new QWidget(box);
    picDisabled->setObjectName("picDisabled");
    picDisabled->setGeometry(m_scale.rect(240, 600, 5895, 2775));
    picDisabled->setEnabled(false);

    m_list = new QListWidget(picDisabled);
    m_list->setObjectName("lstScores");
    m_list->setGeometry(m_scale.rect(0, 0, 5895, 2760));
    m_list->setFont(ui::layoutFont({FontFace::CourierNew, 12, true}, m_scale));
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A line too long for the list is cut at its edge, as a list box does, not shortened with
    // an ellipsis that would hide the score and the level.
    m_list->setTextElideMode(Qt::ElideNone);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The same colours in every state, so being disabled does not grey the lines.
    QPalette palette = m_list->palette();
    palette.setColor(QPalette::Base, ui::toQColor(kPaleYellow));
    palette.setColor(QPalette::Text, ui::toQColor(kDarkBlue));
    m_list->setPalette(palette);
    // The style would give each row a pixel or two more than the font's line height, and the
    // tenth line would no longer fit; rows as high as a line of text, as a list box has them.
    const int inside = m_list->height() - 2 * m_list->frameWidth();
    m_rowSize = QSize(m_list->width() - 2 * m_list->frameWidth(),
                      std::min(m_list->fontMetrics().lineSpacing(), inside / ScoreTable::kSlots));

    const QFont legend = ui::layoutFont({FontFace::Arial, 12, true}, m_scale);
    addLabel(box, "Label2", "S = Score", m_scale.rect(360, 3480, 2055, 375), kBlack, legend);
    addLabel(box, "Label4", "N = Niveau", m_scale.rect(360, 3840, 2775, 375), kBlack, legend);

    m_close = ui::makeButton(box, "Sluiten", m_scale.rect(3240, 3600, 1455, 585),
                             ui::layoutFont({FontFace::Arial, 18}, m_scale), &kPaleCyan, m_scale);
    m_close->setObjectName("cmdSluiten");
    m_close->setDefault(true);
    m_close->setFocus();
    connect(m_close, &QPushButton::clicked, this, &ScoresScreen::closeRequested);

    setWindowTitle(ui::qs("  " + kProgramTitle + "  -  DE TOP 10."));
    ui::exposeAsWindow(this);
    loadScoreList(scoreFile);
}

void ScoresScreen::loadScoreList(const std::filesystem::path& scoreFile)
{
    m_list->clear();
    ::loadScoreTable(scoreFile, m_table);
    setLines(scoreListLines(m_table));
}

void ScoresScreen::setLines(const std::vector<std::string>& lines)
{
    m_list->clear();
    for (const std::string& line : lines) {
        auto* item = new QListWidgetItem(ui::qs(line), m_list);
        item->setFlags(Qt::ItemIsEnabled);
        item->setSizeHint(m_rowSize);
    }
}

std::vector<std::string> ScoresScreen::lines() const
{
    std::vector<std::string> out;
    for (int i = 0; i < m_list->count(); ++i)
        out.push_back(ui::utf8(m_list->item(i)->text()));
    return out;
}

void ScoresScreen::keyPressEvent(QKeyEvent* event)
{
    // The default button: Enter anywhere on the screen presses "Sluiten"; Escape, as on every
    // other screen that closes, does the same.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Escape) {
        m_close->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ScoresScreen::closeEvent(QCloseEvent* event)
{
    // Without a control box the only way on is "Sluiten"; a close from the window manager
    // (Alt+F4) is taken as the same request. The flow closes the screen itself.
    if (ui::refuseWindowManagerClose(event)) {
        Q_EMIT closeRequested();
        return;
    }
    QWidget::closeEvent(event);
}
