#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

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

CommandLineResult parseCommandLine(const std::vector<std::string>& args, const char* scaleVariable)
{
    CommandLineResult result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-h" || arg == "--help") {
            result.options.showHelp = true;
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
        }
    }
    if (!result.options.scale && scaleVariable != nullptr) {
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
           "\n"
           "Omgeving:\n"
           "  ZOMMEL_SCALE    dezelfde schaal als --scale; --scale gaat voor.\n"
           "\n"
           "F11 zet het hoofdscherm op volledig scherm en weer terug.\n";
}
