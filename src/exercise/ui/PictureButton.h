#pragma once

#include "ui/PictureLabel.h"

// A picture that acts as a button: the tool bar of the main screen. Tab reaches it, a frame
// shows that it has the keyboard, and Space or Enter presses it. Screen readers see a button
// with a press action; a switch (the music) also says whether it is on.
class PictureButton : public ui::PictureLabel {
    Q_OBJECT
public:
    // The tooltip is also the button's name for screen readers unless one is set.
    PictureButton(const QString& picture, const QString& tooltip, QWidget* parent);

    // Presses the button as a click does, if it takes clicks.
    void press();

    bool isSwitch() const { return m_switch; }
    bool isOn() const { return m_on; }
    // Makes it a switch that is on or off; screen readers hear the change.
    void setOn(bool on);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_switch = false;
    bool m_on = false;
};
