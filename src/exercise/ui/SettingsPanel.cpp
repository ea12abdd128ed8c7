#include "exercise/ui/SettingsPanel.h"

#include "exercise/ui/PanelControls.h"
#include "platform/Twips.h"
#include "ui/Fonts.h"
#include "ui/LayoutScale.h"
#include "ui/Makers.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionGroupBox>

#include <algorithm>
#include <functional>

using namespace screen_colours;
using ui::FontFace;
using ui::FontSpec;

namespace {
constexpr std::size_t kSound = 0, kLength = 1, kColours = 2, kTime = 3, kHelpers = 4;

const FontSpec kOptionFont{FontFace::Arial, 15.75, true};

// Where the index of a value lies in a list of values, else the first.
template <std::size_t N> std::size_t indexOf(const int (&values)[N], int value)
{
    const auto* at = std::find(std::begin(values), std::end(values), value);
    return at == std::end(values) ? 0 : static_cast<std::size_t>(at - std::begin(values));
}

constexpr int kLengths[] = {10, 20, 30};
constexpr int kColourCounts[] = {2, 3, 4};
} // namespace

SettingsPanel::SettingsPanel(QWidget* box, const Settings& shown, const ui::LayoutScale& scale)
    : QObject(box)
{
    const FontSpec captionFont{FontFace::Arial, 14.25};
    const auto frame = [&](const char* caption, TwipsRect place, const char* name) {
        QGroupBox* made = m_table.place(makePanelFrame(box, caption), place, captionFont,
                                        panelFrameStyle(kDarkBlue));
        made->setObjectName(name);
        return made;
    };
    // Wider than the frames below it, for "vanzelf" beside "4".
    auto* colours = frame("hoeveel kleuren ? ", {1560, 3360, 4695, 855}, "fraInstellen3");
    auto* length = frame("hoeveel oefeningen ? ", {1560, 4200, 3135, 855}, "fraInstellen2");
    auto* timeFrame = frame("tegen de tijd ?", {1560, 5040, 3135, 855}, "fraInstellen4");
    auto* soundFrame = frame("geluiden ?", {1560, 5880, 3135, 1455}, "fraInstellen");
    // Beside the sound frame, over the counters while the panel is open.
    auto* helpers = frame("hulpjes ?", {4800, 5880, 2415, 1455}, "fraInstellen5");
    m_frames = {soundFrame, length, colours, timeFrame, helpers};

    buildOptions(shown);
    buildSwitches(shown);

    m_close =
        m_table.place(ui::makeButton(soundFrame, "Sluiten", QRect(), QFont(), nullptr, scale),
                      {1080, 840, 1095, 495}, FontSpec{FontFace::Arial, 15.75},
                      ui::sheet([](const ui::LayoutScale& s) { return ui::faceSheet(kGreen, s); }));
    m_close->setObjectName("cmdInstellen");
    connect(m_close, &QPushButton::clicked, this, &SettingsPanel::closeClicked);

    // Tab goes through the panel as it reads, frame by frame, with "Sluiten" last.
    QList<QWidget*> order = {m_colourOptions[0],       m_colourOptions[1],
                             m_colourOptions[2],       m_colourOptions[3],
                             m_seriesLengthOptions[0], m_seriesLengthOptions[1],
                             m_seriesLengthOptions[2]};
    order.append(QList<QWidget*>(m_switchBoxes.begin(), m_switchBoxes.end()));
    order.append(m_close);
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    layOut(scale);
}

void SettingsPanel::layOut(const ui::LayoutScale& scale)
{
    m_table.apply(scale);
    fit(scale);
}

void SettingsPanel::buildOptions(const Settings& shown)
{
    const struct {
        const char* name;
        const char* text;
        QGroupBox* frame;
        int left;
    } options[] = {
        {"opt1", "10", m_frames[kLength], 120},  {"opt2", "20", m_frames[kLength], 960},
        {"opt3", "30", m_frames[kLength], 1920}, {"opt4", "2", m_frames[kColours], 120},
        {"opt5", "3", m_frames[kColours], 960},  {"opt6", "4", m_frames[kColours], 1920},
    };
    std::array<QRadioButton*, 6> made{};
    for (std::size_t i = 0; i < made.size(); ++i) {
        made[i] = m_table.place(makePanelOption<QRadioButton>(options[i].frame, options[i].text),
                                {options[i].left, 360, 735, 390}, kOptionFont,
                                panelOptionStyle(kDarkRed));
        made[i]->setObjectName(options[i].name);
    }
    auto* adaptive = m_table.place(makePanelOption<QRadioButton>(m_frames[kColours], "vanzelf"),
                                   {2760, 360, 1815, 390}, kOptionFont, panelOptionStyle(kDarkRed));
    adaptive->setObjectName("optVanzelf");
    m_seriesLengthOptions = {made[0], made[1], made[2]};
    m_colourOptions = {made[3], made[4], made[5], adaptive};
    m_seriesLengthOptions[indexOf(kLengths, shown.seriesLength)]->setChecked(true);
    m_colourOptions[shown.adaptive ? 3 : indexOf(kColourCounts, std::clamp(shown.colours, 2, 4))]
        ->setChecked(true);
    for (std::size_t i = 0; i < 3; ++i) {
        connect(m_seriesLengthOptions[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                Q_EMIT exercisesChosen(kLengths[i]);
        });
        connect(m_colourOptions[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                Q_EMIT coloursChosen(kColourCounts[i]);
        });
    }
    connect(adaptive, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Q_EMIT adaptiveChosen();
    });
}

void SettingsPanel::buildSwitches(const Settings& shown)
{
    const auto frameOf = [](SwitchFrame frame) {
        switch (frame) {
        case SwitchFrame::Time:
            return kTime;
        case SwitchFrame::Sound:
            return kSound;
        case SwitchFrame::Helpers:
            break;
        }
        return kHelpers;
    };
    for (std::size_t i = 0; i < kSwitches.size(); ++i) {
        const SwitchSpec& spec = kSwitches[i];
        // At least as tall as its text needs.
        auto* box = m_table.place(
            makePanelOption<QCheckBox>(m_frames[frameOf(spec.frame)], spec.text), spec.place,
            kOptionFont, panelOptionStyle(kDarkRed), ui::LayoutTable::Fit::Height);
        box->setObjectName(spec.objectName);
        box->setChecked(shown.*spec.setting);
        const Switch which = spec.which;
        connect(box, &QCheckBox::toggled, this,
                [this, which](bool on) { Q_EMIT switched(which, on); });
        m_switchBoxes[i] = box;
    }
}

void SettingsPanel::setVisible(bool visible)
{
    for (QGroupBox* frame : m_frames)
        frame->setVisible(visible);
}

bool SettingsPanel::contains(const QWidget* widget) const
{
    return std::any_of(m_frames.begin(), m_frames.end(),
                       [widget](const QGroupBox* frame) { return frame->isAncestorOf(widget); });
}

bool SettingsPanel::showsWith(const QWidget* widget) const
{
    return std::any_of(m_frames.begin(), m_frames.end(), [widget](const QGroupBox* frame) {
        return frame->isVisible() && frame->isAncestorOf(widget);
    });
}

void SettingsPanel::coverWidget(QWidget* widget) const
{
    widget->stackUnder(m_frames[kColours]);
}

void SettingsPanel::rememberSwitches()
{
    m_whenOpened.clear();
    for (QGroupBox* frame : m_frames)
        for (QAbstractButton* button : frame->findChildren<QAbstractButton*>())
            if (button->isCheckable())
                m_whenOpened.emplace_back(button, button->isChecked());
}

void SettingsPanel::putSwitchesBack()
{
    for (const auto& [button, wasOn] : m_whenOpened)
        if (button->isChecked() != wasOn)
            button->setChecked(wasOn);
}

void SettingsPanel::fit(const ui::LayoutScale& scale)
{
    // The layout's places hold the texts only near scale 1: font sizes are whole pixels, the
    // smallest text keeps 11 pixels, and the style draws some parts at a fixed size. Every
    // control is kept inside its frame's line, below its caption and clear of its neighbour;
    // a frame grows where its contents need it and pushes the frames after it along.
    const int border = scale.linePixels(2);
    const int gap = scale.linePixels(3);
    const auto fitFrame = [&](QGroupBox* frame) {
        const QFontMetrics caption(frame->font());
        const int captionBottom = caption.height();
        // Where the style puts the caption, measured on a frame wide enough to hold it; it
        // paints its caption's background a little beyond that.
        const int captionRoom = std::max(3, scale.px(6 * kTwipsPerPixel));
        frame->ensurePolished();
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.rect = QRect(0, 0, 100000, frame->height());
        option.text = frame->title();
        option.lineWidth = border;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.textAlignment = frame->alignment();
        const QRect label = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, frame);
        QSize needed(std::max(frame->width(), label.right() + 1 + 2 * captionRoom + border),
                     frame->height());
        std::vector<QWidget*> controls;
        for (QObject* child : frame->children())
            if (auto* control = qobject_cast<QWidget*>(child))
                controls.push_back(control);
        std::sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) {
            return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
        QRect previous;
        int previousLaidTop = -1;
        int rowBottom = captionBottom;
        for (QWidget* control : controls) {
            QRect place(control->geometry().topLeft(),
                        control->geometry().size().expandedTo(control->sizeHint()));
            const bool sameRow = previous.isValid() && control->y() == previousLaidTop;
            previousLaidTop = control->y();
            if (sameRow)
                place.moveLeft(std::max(place.left(), previous.right() + 1 + gap));
            else if (previous.isValid())
                rowBottom = previous.bottom() + 1;
            const int roomBottom = frame->height() - border - gap;
            if (place.bottom() + 1 > roomBottom)
                place.moveTop(roomBottom - place.height());
            place.moveTop(std::max(place.top(), sameRow ? previous.top() : rowBottom));
            control->setGeometry(place);
            needed = needed.expandedTo(
                QSize(place.right() + 1 + gap + border, place.bottom() + 1 + gap + border));
            previous = place;
        }
        return needed;
    };

    // Left column top to bottom, then the helpers beside the last; neighbours share a line.
    QGroupBox* colours = m_frames[kColours];
    QGroupBox* sound = m_frames[kSound];
    QGroupBox* helpers = m_frames[kHelpers];
    std::array<QSize, 5> needed{};
    const std::array<QGroupBox*, 5> order = {colours, m_frames[kLength], m_frames[kTime], sound,
                                             helpers};
    int columnWidth = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        needed[i] = fitFrame(order[i]);
        if (i < 4)
            columnWidth = std::max(columnWidth, needed[i].width());
    }
    int top = colours->y();
    for (std::size_t i = 0; i < 4; ++i) {
        QGroupBox* frame = order[i];
        const int y = i == 0 ? frame->y() : std::max(frame->y(), top);
        frame->setGeometry(frame->x(), y, columnWidth, needed[i].height());
        top = frame->geometry().bottom() + 1 - border;
    }
    const int rowHeight = std::max(sound->height(), needed[4].height());
    sound->setGeometry(QRect(sound->pos(), QSize(columnWidth, rowHeight)));
    helpers->setGeometry(
        QRect(sound->geometry().right() + 1 - border, sound->y(), needed[4].width(), rowHeight));
}
