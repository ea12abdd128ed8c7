#pragma once

#include <QWidget>

namespace ui {

// Holds the controls of a screen in a box of the layout's size, centred in the screen (never
// pushed past its top left corner); the margins show the screen's own background.
class LayoutBox : public QWidget {
public:
    LayoutBox(QWidget* screen, int widthTwips, int heightTwips);
    // Redraws every control inside at the run's scale, which was `from` when they were placed.
    void rescale(double from);
    void centre();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_widthTwips;
    int m_heightTwips;
};

} // namespace ui
