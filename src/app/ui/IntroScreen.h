#pragma once

#include "ui/LayoutScale.h"

#include <QTimer>
#include <QWidget>

// frmIntro: logo, name and version for three seconds; Timer1 then starts the program proper.
class IntroScreen final : public QWidget {
    Q_OBJECT
public:
    explicit IntroScreen(const ui::LayoutScale& scale = {}, QWidget* parent = nullptr);

    QTimer& startTimer() { return m_startTimer; }

Q_SIGNALS:
    // Timer1: fires once, three seconds after the screen is shown.
    void timeUp();
    // Once, when the screen has drawn itself the first time.
    void firstFramePainted();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ui::LayoutScale m_scale;
    QTimer m_startTimer;
    bool m_centred = false;
    bool m_painted = false;
};
