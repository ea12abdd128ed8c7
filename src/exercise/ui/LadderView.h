#pragma once

#include <QWidget>

// The ladder beside the mascot in "vanzelf": a rung for each kind of pattern and a star that
// climbs as the child does. Shows how far up, never a number.
class LadderView : public QWidget {
    Q_OBJECT
public:
    explicit LadderView(int rungs, QWidget* parent = nullptr);

    // 0 at the foot, 1 at the top.
    void setHeight(double height);
    double height() const { return m_height; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_rungs;
    double m_height = 0.0;
};
