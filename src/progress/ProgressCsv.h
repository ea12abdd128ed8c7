#pragma once

#include "progress/ProgressRecords.h"

#include <string>

// The export of the exercises: UTF-8, comma-separated, CR LF line ends, one header line and
// one line per exercise; a field with a comma, quote or line break is quoted, quotes doubled.
// A text that starts with =, +, -, @, a tab or a CR gets an apostrophe in front, so that a
// spreadsheet shows it as text and never runs it. Times are ISO 8601 (UTC), days the local
// ISO date, seconds with a decimal point.
std::string progressCsvHeader();
std::string progressCsvLine(const ExerciseRow& row);
