#pragma once

#include "platform/system/Widgets.h"

// A picture that acts as a button: the tool bar of the main screen.
class PictureButton : public ui::PictureLabel {
    Q_OBJECT
public:
    PictureButton(const QString& picture, const QString& tooltip, QWidget* parent);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
