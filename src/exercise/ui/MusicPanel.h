#pragma once

#include "ui/LayoutTable.h"

#include <QGroupBox>

#include <array>

class MusicChooser;
class QPushButton;
class QRadioButton;

// fraMuziek: the music chooser's panel of seven tunes and "O.K.". It hands each click to the
// chooser, which decides what plays.
class MusicPanel : public QGroupBox {
    Q_OBJECT
public:
    MusicPanel(MusicChooser& chooser, QWidget* box, const ui::LayoutScale& scale);

    // Places itself and its options at the scale.
    void layOut(const ui::LayoutScale& scale);

    // Escape: the panel closes and the options show the choice that holds again.
    void cancel();

Q_SIGNALS:
    // "O.K." was clicked and the chosen tune plays.
    void chosen();

private:
    MusicChooser& m_chooser;
    std::array<QRadioButton*, 7> m_options{};
    ui::LayoutTable m_table;
};
