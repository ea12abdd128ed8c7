#include "progress/ProgressCsv.h"

#include <cstdio>
#include <string_view>

namespace {
// A spreadsheet takes a cell that starts with one of these for a formula, even a child's
// name typed as "=HYPERLINK(...)"; an apostrophe in front makes it text (as OWASP advises).
bool startsLikeAFormula(const std::string& text)
{
    return !text.empty() &&
           std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

std::string field(const std::string& raw)
{
    const std::string text = startsLikeAFormula(raw) ? '\'' + raw : raw;
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string seconds(int ms)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d.%03d", ms / 1000, ms % 1000);
    return text;
}

std::string flag(bool on)
{
    return on ? "1" : "0";
}
} // namespace

std::string progressCsvHeader()
{
    return "kind,reeks,oefening,nummer,tijd,datum,patroon,kleuren,goed,rondjes_goed,"
           "verbeteringen,seconden,tijd_op,punten\r\n";
}

std::string progressCsvLine(const ExerciseRow& row)
{
    return field(row.child) + ',' + field(row.seriesId) + ',' + field(row.id) + ',' +
           std::to_string(row.number) + ',' + field(row.checkedAt) + ',' + field(row.day) + ',' +
           field(row.unit) + ',' + std::to_string(row.colours) + ',' + flag(row.right) + ',' +
           std::to_string(row.rightCircles) + ',' + std::to_string(row.corrections) + ',' +
           seconds(row.durationMs) + ',' + flag(row.timedOut) + ',' + std::to_string(row.points) +
           "\r\n";
}
