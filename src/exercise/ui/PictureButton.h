#pragma once

#include "platform/system/Widgets.h"

// A picture that acts as a button: the tool bar of the main screen. Tab reaches it, a frame
// shows that it has the keyboard, and Space presses it.
class PictureButton : public ui::PictureLabel {
    Q_OBJECT
public:
    // The tooltip is also the button's name for screen readers unless one is set.
    PictureButton(const QString& picture, const QString& tooltip, QWidget* parent);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
