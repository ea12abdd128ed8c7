#include "app/CommandLine.h"

#include "platform/Twips.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace {
const std::string kSeeHelp = "\nZie zommel --help.";

// A decimal number with a point or, as written in Dutch, a comma.
std::optional<double> parseScale(std::string text)
{
    for (char& c : text)
        if (c == ',')
            c = '.';
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value) ||
        value < kMinScale || value > kMaxScale)
        return std::nullopt;
    return value;
}

std::string badScale(const std::string& value, const std::string& source)
{
    return "zommel: " + source + " \"" + value +
           "\" is geen geldige schaal: geef een getal van 0.5 tot 4, bijvoorbeeld 1.5." + kSeeHelp;
}
} // namespace

namespace {
struct QtOption {
    std::string_view name;
    bool takesValue;
};

// The options Qt reads itself; Qt takes them with one dash or two, those with a value as the
// next word or after "=".
const QtOption* findQtOption(const std::string& arg)
{
    static constexpr std::array<QtOption, 33> kQtOptions = {{{"platform", true},
                                                             {"platformpluginpath", true},
                                                             {"platformtheme", true},
                                                             {"plugin", true},
                                                             {"qwindowgeometry", true},
                                                             {"qwindowicon", true},
                                                             {"qwindowtitle", true},
                                                             {"reverse", false},
                                                             {"session", true},
                                                             {"display", true},
                                                             {"name", true},
                                                             {"title", true},
                                                             {"visual", true},
                                                             {"geometry", true},
                                                             {"style", true},
                                                             {"stylesheet", true},
                                                             {"widgetcount", false},
                                                             {"qmljsdebugger", true},
                                                             {"nograb", false},
                                                             {"dograb", false},
                                                             {"sync", false},
                                                             {"fn", true},
                                                             {"font", true},
                                                             {"bg", true},
                                                             {"background", true},
                                                             {"fg", true},
                                                             {"foreground", true},
                                                             {"btn", true},
                                                             {"button", true},
                                                             {"ncols", true},
                                                             {"cmap", false},
                                                             {"im", true},
                                                             {"testability", false}}};
    std::string_view name(arg);
    name.remove_prefix(name.starts_with("--") ? 2 : 1);
    name = name.substr(0, name.find('='));
    const auto found = std::find_if(kQtOptions.begin(), kQtOptions.end(),
                                    [name](const QtOption& option) { return option.name == name; });
    return found == kQtOptions.end() ? nullptr : &*found;
}

// "-window" or "window" for "--window": the parent meant one of ours.
std::string unknownOption(const std::string& arg)
{
    std::string text = arg.starts_with("-") ? "zommel: de optie \"" + arg + "\" bestaat niet."
                                            : "zommel: \"" + arg + "\" is geen optie.";
    std::string_view name(arg);
    while (name.starts_with("-"))
        name.remove_prefix(1);
    name = name.substr(0, name.find('='));
    for (const std::string_view ours : {"window", "scale", "help", "version"})
        if (name == ours && arg != "--" + std::string(ours))
            text += " Bedoel je --" + std::string(ours) + "?";
    return text + kSeeHelp;
}
} // namespace

CommandLineResult parseCommandLine(const std::vector<std::string>& args, const char* scaleVariable)
{
    CommandLineResult result;
    // Help is always given, whatever else is wrong.
    if (std::find_if(args.begin(), args.end(), [](const std::string& arg) {
            return arg == "-h" || arg == "--help";
        }) != args.end()) {
        result.options.showHelp = true;
        return result;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--version") {
            result.options.showVersion = true;
        } else if (arg == "--window") {
            result.options.windowed = true;
        } else if (arg == "--scale" || arg.starts_with("--scale=")) {
            std::string value;
            if (arg == "--scale") {
                if (i + 1 >= args.size()) {
                    result.error =
                        "zommel: bij --scale hoort een getal, bijvoorbeeld --scale 1.5." + kSeeHelp;
                    return result;
                }
                value = args[++i];
            } else {
                value = arg.substr(std::string("--scale=").size());
            }
            result.options.scale = parseScale(value);
            if (!result.options.scale) {
                result.error = badScale(value, "--scale");
                return result;
            }
        } else if (arg == "--") {
            continue;
        } else if (const QtOption* qt = arg.starts_with("-") ? findQtOption(arg) : nullptr) {
            // Its value is Qt's too.
            if (qt->takesValue && arg.find('=') == std::string::npos)
                ++i;
        } else {
            // A word that is no option at all ("window") would otherwise be ignored silently.
            result.error = unknownOption(arg);
            return result;
        }
    }
    if (!result.options.scale && scaleVariable != nullptr && *scaleVariable != '\0') {
        result.options.scale = parseScale(scaleVariable);
        if (!result.options.scale)
            result.error = badScale(scaleVariable, "ZOMMEL_SCALE");
    }
    return result;
}

std::string usageText()
{
    return "Gebruik: zommel [--scale FACTOR] [--window]\n"
           "\n"
           "ZOMMEL: kleurpatronen herkennen, voor kinderen van 4 tot 8 jaar.\n"
           "\n"
           "Opties:\n"
           "  --scale FACTOR  teken alle schermen FACTOR keer zo groot als ontworpen\n"
           "                  (het hoofdscherm is dan 800 x 560 keer FACTOR beeldpunten),\n"
           "                  een getal van 0.5 tot 4, bijvoorbeeld 1.5.\n"
           "                  Zonder deze optie vult het hoofdscherm het beeldscherm.\n"
           "  --window        start in een gewoon venster van 800 x 560 keer de schaal,\n"
           "                  dat groter en kleiner kan, in plaats van schermvullend.\n"
           "  -h, --help      toon deze uitleg en stop.\n"
           "  --version       toon het versienummer en stop.\n"
           "\n"
           "Omgeving:\n"
           "  ZOMMEL_SCALE    dezelfde schaal als --scale; --scale gaat voor.\n"
           "\n"
           "F11 zet het hoofdscherm op volledig scherm en weer terug.\n";
}

std::string versionText()
{
    return "zommel " ZOMMEL_VERSION "\n";
}

double fittingScale(double chosen, int width, int height, std::string& note)
{
    // Two decimals, rounded down, so that the box surely fits.
    const double fit = std::floor(scaleToFit(width, height) * 100.0) / 100.0;
    if (chosen <= fit || chosen <= kMinScale)
        return chosen;
    const double lowered = std::max(kMinScale, fit);
    char text[200];
    std::snprintf(text, sizeof text,
                  "zommel: schaal %g past niet op dit scherm (%d x %d beeldpunten vrij); "
                  "schaal %g wordt gebruikt.",
                  chosen, width, height, lowered);
    note = text;
    return lowered;
}
