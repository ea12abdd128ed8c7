#pragma once

// Sets up Qt, the sound output and the first screen, and runs the program until the goodbye
// screen ends it.
int runZommel(int argc, char** argv);
