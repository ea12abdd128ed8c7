#pragma once

#include <QWidget>

// The ladder beside the mascot in "vanzelf": a rung for each kind of pattern and a star that
// climbs as the child does. Shows how far up, never a number.
class LadderView : public QWidget {
    Q_OBJECT
public:
    // The rungs the picture shows: the star climbs the whole ladder of families over them, as
    // one rung a family would crowd the picture beside the bear.
    static constexpr int kRungs = 11;

    explicit LadderView(int rungs, QWidget* parent = nullptr);

    // How far up the star stands: 0 at the foot, 1 at the top. (Not "height": that is the
    // widget's size in pixels, which the painting needs.)
    void setClimbed(double climbed);
    double climbed() const { return m_climbed; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_rungs;
    double m_climbed = 0.0;
};
