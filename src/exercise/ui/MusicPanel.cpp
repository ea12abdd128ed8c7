#include "exercise/ui/MusicPanel.h"

#include "exercise/ui/PanelControls.h"
#include "media/MusicChooser.h"
#include "ui/ColouredWidgets.h"
#include "ui/LayoutScale.h"

#include <QPushButton>
#include <QRadioButton>

using ui::FontFace;
using ui::FontSpec;

MusicPanel::MusicPanel(MusicChooser& chooser, QWidget* box, const ui::LayoutScale& scale)
    : QGroupBox(" Kies de muziek :", box), m_chooser(chooser)
{
    setUpPanelFrame(this);
    m_table.place<QWidget>(this, {240, 3840, 2295, 3495}, FontSpec{FontFace::Arial, 12, true},
                           panelFrameStyle(screen_colours::kNavy));
    setObjectName("fraMuziek");
    const FontSpec optionFont{FontFace::SansSerif, 12};

    // Listed top to bottom; the index is the option's own number, which names its tune.
    const struct {
        int index;
        const char* text;
        int top;
        int width;
    } options[] = {
        {0, "even dansen ?", 360, 1935},    {1, "Iers deuntje 1", 720, 1815},
        {2, "kleine symfonie", 1080, 1935}, {3, "Iers deuntje 2", 1440, 1815},
        {4, "piano-muziek", 1800, 1815},    {6, "regendansje", 2160, 1815},
        {5, "Iers deuntje 3", 2520, 1815},
    };
    for (const auto& option : options) {
        auto* button = m_table.place(makePanelOption<QRadioButton>(this, option.text),
                                     {120, option.top, option.width, 345}, optionFont,
                                     panelOptionStyle(screen_colours::kBlack));
        button->setObjectName(QString("optMuziek%1").arg(option.index));
        const int index = option.index;
        connect(button, &QRadioButton::clicked, this,
                [this, index] { m_chooser.chooseOption(index); });
        m_options[static_cast<std::size_t>(option.index)] = button;
    }
    auto* ok =
        m_table.place(ui::makeButton(this, "O.K.", QRect(), QFont(), nullptr, {}),
                      {720, 3000, 855, 375}, optionFont, ui::sheet([](const ui::LayoutScale& s) {
                          return ui::faceSheet(screen_colours::kPlainFace, s);
                      }));
    ok->setObjectName("cmdMuziekKeuze");
    connect(ok, &QPushButton::clicked, this, [this] {
        m_chooser.ok();
        Q_EMIT chosen();
    });
    layOut(scale);
}

void MusicPanel::layOut(const ui::LayoutScale& scale)
{
    m_table.apply(scale);
}

void MusicPanel::cancel()
{
    m_chooser.cancel();
    // The options show the choice that holds again, or none as before the first one.
    const int selected = m_chooser.selectedOption();
    for (std::size_t i = 0; i < m_options.size(); ++i) {
        QRadioButton* option = m_options[i];
        option->setAutoExclusive(false);
        option->setChecked(static_cast<int>(i) == selected);
        option->setAutoExclusive(true);
    }
}
