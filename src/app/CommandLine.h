#pragma once

#include <optional>
#include <string>
#include <vector>

// What a parent can choose when starting the program.
struct RunOptions {
    // Fixed for the run; without it the scale follows the main screen.
    std::optional<double> scale;
    // An ordinary resizable window instead of a maximised screen.
    bool windowed = false;
    bool showHelp = false;
};

struct CommandLineResult {
    RunOptions options;
    // A Dutch message for the user when the command line cannot be used; empty when it can.
    std::string error;
};

// The smallest and largest scale a parent may fix.
constexpr double kMinScale = 0.5;
constexpr double kMaxScale = 4.0;

// args: the arguments after the program name. scaleVariable: ZOMMEL_SCALE, or nullptr when it
// is not set; --scale goes before it. Arguments that are not ours are left for Qt.
CommandLineResult parseCommandLine(const std::vector<std::string>& args, const char* scaleVariable);

// The text of zommel --help.
std::string usageText();
