#pragma once

#include "platform/Rgb.h"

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

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Rgb m_fill{0xC0, 0xC0, 0xC0};
    bool m_symbolShown = false;
};
