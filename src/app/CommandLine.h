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
    bool showVersion = false;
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
// is not set (set but empty counts as not set); --scale goes before it. Qt's own options (and
// their values) are left for Qt; any other word is refused. --help goes before every error.
CommandLineResult parseCommandLine(const std::vector<std::string>& args, const char* scaleVariable);

// The text of zommel --help.
std::string usageText();

// The text of zommel --version.
std::string versionText();

// A scale fixed for the run that is too large for the room the screen has (width x height
// pixels for the main screen's client area) is lowered to the largest that fits, never below
// the smallest scale. `note` gets a Dutch line for standard error when it is lowered.
double fittingScale(double chosen, int width, int height, std::string& note);
