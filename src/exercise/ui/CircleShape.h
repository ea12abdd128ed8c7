#pragma once

#include "platform/Rgb.h"
#include "ui/LayoutScale.h"

#include <QWidget>

// A filled circle with a thin border, and its colour's symbol when asked: the pattern row,
// the solution row and the choices. A clickable one says so with clicked().
class CircleShape : public QWidget {
    Q_OBJECT
public:
    explicit CircleShape(QWidget* parent = nullptr);

    Rgb fill() const { return m_fill; }
    void setFill(Rgb colour);
    // The "vormpjes": the symbol of the fill colour inside the circle; none on grey.
    bool symbolShown() const { return m_symbolShown; }
    void setSymbolShown(bool shown);

    // A choice: Tab reaches it, a frame shows that it has the keyboard, Space or Enter press it,
    // and screen readers see a button named after its colour.
    void makePressable();
    bool pressable() const { return m_pressable; }
    void press();

    // The outline and the focus ring are drawn at this scale.
    void setScale(const ui::LayoutScale& scale);

    // A circle of a row: screen readers hear its place and colour, e.g. "rondje 9: leeg".
    void setPlace(const QString& place);

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void nameAfterColour();

    Rgb m_fill{0xC0, 0xC0, 0xC0};
    bool m_symbolShown = false;
    bool m_pressable = false;
    QString m_place;
    ui::LayoutScale m_scale;
};
