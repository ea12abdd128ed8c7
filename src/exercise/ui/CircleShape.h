#pragma once

#include "platform/Rgb.h"

#include <QWidget>

// A filled circle with a thin border: the pattern row, the solution row and the choices. A
// clickable one says so with clicked().
class CircleShape : public QWidget {
    Q_OBJECT
public:
    explicit CircleShape(QWidget* parent = nullptr);

    Rgb fill() const { return m_fill; }
    void setFill(Rgb colour);

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Rgb m_fill{0xC0, 0xC0, 0xC0};
};
