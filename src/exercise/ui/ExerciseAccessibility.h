#pragma once

// What screen readers (over AT-SPI) learn of the main screen's own controls: the circles are
// pictures named by place and colour or, as choices, buttons with a press action; the tool-bar
// pictures are buttons, and the music switch tells whether it is on. Safe to call more than
// once.
void installExerciseAccessibility();
