#include "progress/ProgressCsv.h"

#include "progress/ProgressColumns.h"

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

// A cell as the export writes it.
template <class Column> std::string exportedCell(const Column& column, const Cell& cell)
{
    if (column.seconds)
        return seconds(static_cast<int>(wholeOf(cell)));
    switch (column.kind) {
    case CellKind::Flag:
        return wholeOf(cell) != 0 ? "1" : "0";
    case CellKind::Integer:
        return std::to_string(wholeOf(cell));
    case CellKind::Real:
        break;
    case CellKind::Text:
        return field(textOf(cell));
    }
    if (const auto* real = std::get_if<double>(&cell)) {
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", *real);
        return text;
    }
    return {};
}
} // namespace

// The child and the series first, then the exercise's own columns and its series' in the order
// of their tables.
std::string progressCsvHeader()
{
    std::string header = "kind,reeks";
    for (const ExerciseColumn& column : exerciseColumns())
        if (!column.csvHeader.empty())
            header += "," + std::string(column.csvHeader);
    for (const SeriesColumn& column : seriesColumns())
        if (!column.csvHeader.empty())
            header += "," + std::string(column.csvHeader);
    return header + "\r\n";
}

std::string progressCsvLine(const ExerciseRow& row)
{
    std::string line = field(row.child) + ',' + field(row.seriesId);
    for (const ExerciseColumn& column : exerciseColumns())
        if (!column.csvHeader.empty())
            line += ',' + exportedCell(column, column.exported ? column.exported(row)
                                                               : column.write(row.exercise));
    for (const SeriesColumn& column : seriesColumns())
        if (!column.csvHeader.empty())
            line += ',' + exportedCell(column, column.exported ? column.exported(row.series)
                                                               : column.write(row.series));
    return line + "\r\n";
}
