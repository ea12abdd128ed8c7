#pragma once

#include <QObject>

class QWidget;

namespace ui {

class LayoutScale;

// The frame round the control that has the keyboard, drawn over what the control draws itself
// while it has the keyboard; its size and the place of its text stay as they are. Three pixels
// wide at scale 1, growing with the scale.
class FocusFrame final : public QObject {
    Q_OBJECT

public:
    // Frames the control at this scale; again at a new scale, the same frame takes its width.
    static void show(QWidget* control, const LayoutScale& scale);
    static int pixels(const LayoutScale& scale);
    // Frames every control of the screen that Tab stops at, as they stand now.
    static void showOnEveryTabStop(QWidget* screen, const LayoutScale& scale);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FocusFrame(QWidget* control);
    void paintFrame(QWidget* surface) const;

    QWidget* m_control;
    // Where the frame is drawn for a scroll area; none for other controls.
    QWidget* m_overlay = nullptr;
    int m_width = 3;
};

} // namespace ui
