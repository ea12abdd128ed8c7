#pragma once

#include <QWidget>

#include <string>

class QPainter;

// A pattern's unit as the child sees it: a small row of coloured circles, one a letter (A red,
// B blue, C yellow, D green), so that a parent reads "A A B B" as the row it was.
class PatternCircles final : public QWidget {
    Q_OBJECT
public:
    explicit PatternCircles(QWidget* parent = nullptr);

    // Empty: nothing is drawn.
    void setUnit(const std::string& unit);
    const std::string& unit() const { return m_unit; }

    // The unit's circles in `room`, from its left, as high as the room allows (at most
    // `diameter`); gives the width they took.
    static double paint(QPainter& painter, const QRectF& room, const std::string& unit,
                        double diameter);
    static QColor colourOf(char letter);
    // How wide paint() draws a unit at this diameter.
    static double widthOf(const std::string& unit, double diameter);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string m_unit;
};
