#pragma once

// What screen readers (over AT-SPI) learn of the main screen's own controls: the circles are
// pictures named by place and colour or, as choices, buttons with a press action; the tool-bar
// pictures are buttons, the music switch tells whether it is on, and the task's picture is a
// picture named after what it shows. Safe to call more than once.
void installExerciseAccessibility();
