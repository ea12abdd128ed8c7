#pragma once

#include "progress/ProgressRecords.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// The kept columns of an exercise and of a series, each declared once: the store's INSERT and
// SELECT, the reading of a row, the waiting file and the export all follow from these tables.
// A new column is a line here and a schema step that adds it.

// A kept value: NULL, a whole number (a flag is 0 or 1), a real or a text.
using Cell = std::variant<std::monostate, std::int64_t, double, std::string>;

enum class CellKind {
    Integer,
    Flag, // INTEGER 0/1 in SQL, true/false in the waiting file, 1/0 in the export
    Real,
    Text,
};

template <class Record, class Row> struct StoredColumn {
    std::string_view name;    // in the table, here and on the class server
    std::string_view sqlType; // as a schema step adds it
    CellKind kind;
    Cell (*write)(const Record&);
    void (*read)(Row&, const Cell&); // from a kept row, in table order
    // The export's header; empty: not exported.
    std::string_view csvHeader = {};
    // In the export: the value as it was read rather than as written (a time as kept).
    Cell (*exported)(const Row&) = nullptr;
    bool seconds = false; // exported as seconds with a decimal point (the value is in ms)
    // Its key in the waiting file; empty: the file keeps it another way (times, ratings).
    std::string_view pendingKey = {};
    // Kept up to date by later writes of the same record (a series' end); else written once.
    bool changes = false;
};

// The exercise's own columns, without its links (series_id, child_key), which the store adds.
using ExerciseColumn = StoredColumn<ExerciseRecord, ExerciseRow>;
std::span<const ExerciseColumn> exerciseColumns();

// The series' own columns, without child_key.
using SeriesColumn = StoredColumn<SeriesRecord, SeriesRecord>;
std::span<const SeriesColumn> seriesColumns();

// The words a task and a challenge are kept as; an unknown word reads as today's extend row and
// as "gewoon".
std::string_view taskWord(Task task);
Task taskOf(std::string_view word);
std::string_view challengeWord(ladder::Challenge challenge);
ladder::Challenge challengeOf(std::string_view word);

// Cells as members.
std::int64_t wholeOf(const Cell& cell);
std::string textOf(const Cell& cell);
