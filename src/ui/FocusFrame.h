#pragma once

class QWidget;

namespace ui {

// The width of the frame round the control that has the keyboard: three pixels at scale 1,
// growing with the scale.
int focusFramePixels();
// Draws that frame round the control, over what it draws itself, while it has the keyboard;
// its size and the place of its text stay as they are.
void showFocusFrame(QWidget* control);

} // namespace ui
