#include "progress/ProgressSchema.h"

#include "progress/ProgressColumns.h"

#include <stdexcept>

namespace {
// The statement that adds a declared column to its table, with the type declared there.
template <class Column>
std::string columnAdded(const char* table, std::span<const Column> columns, std::string_view name)
{
    for (const Column& column : columns)
        if (column.name == name)
            return "ALTER TABLE " + std::string(table) + " ADD COLUMN " + std::string(name) + " " +
                   std::string(column.sqlType);
    throw std::logic_error("no column " + std::string(name));
}

std::string exerciseColumnAdded(std::string_view name)
{
    return columnAdded("exercise", exerciseColumns(), name);
}

std::string seriesColumnAdded(std::string_view name)
{
    return columnAdded("series", seriesColumns(), name);
}
} // namespace

std::string childSummaryFill(bool oneChild)
{
    // Right answers are counted, not summed: a flag out of range in a damaged file counts once.
    return std::string(
               "INSERT INTO child_summary (child_key, exercises, right_answers,"
               " last_checked) SELECT child_key, COUNT(*),"
               " COUNT(CASE WHEN is_right <> 0 THEN 1 END), MAX(checked_at) FROM exercise") +
           (oneChild ? " WHERE child_key = ?" : "") + " GROUP BY child_key";
}

const std::vector<SchemaMigration>& progressMigrations()
{
    static const std::vector<SchemaMigration> steps = {
        {1,
         {
             // key: the name trimmed and case-folded; name: as last typed.
             "CREATE TABLE child ("
             " child_key TEXT PRIMARY KEY,"
             " name TEXT NOT NULL)",
             "CREATE TABLE series ("
             " id TEXT PRIMARY KEY,"
             " child_key TEXT NOT NULL REFERENCES child (child_key) ON DELETE CASCADE,"
             " started_at TEXT NOT NULL,"
             " ended_at TEXT,"
             " finished INTEGER NOT NULL DEFAULT 0,"
             " colours INTEGER NOT NULL,"
             " exercises INTEGER NOT NULL,"
             " time_limit INTEGER NOT NULL,"
             " speech INTEGER NOT NULL,"
             " shapes INTEGER NOT NULL,"
             " points INTEGER NOT NULL DEFAULT 0)",
             "CREATE INDEX series_by_child ON series (child_key, started_at)",
             "CREATE TABLE exercise ("
             " id TEXT PRIMARY KEY,"
             " series_id TEXT NOT NULL REFERENCES series (id) ON DELETE CASCADE,"
             " child_key TEXT NOT NULL REFERENCES child (child_key) ON DELETE CASCADE,"
             " number INTEGER NOT NULL,"
             " checked_at TEXT NOT NULL,"
             " utc_offset_minutes INTEGER NOT NULL,"
             " local_day TEXT NOT NULL,"
             " unit TEXT NOT NULL,"
             " colours INTEGER NOT NULL,"
             " is_right INTEGER NOT NULL,"
             " right_circles INTEGER NOT NULL,"
             " corrections INTEGER NOT NULL,"
             " duration_ms INTEGER NOT NULL,"
             " timed_out INTEGER NOT NULL,"
             " points INTEGER NOT NULL)",
             // The parent's view asks per child and day, per child and pattern, per series;
             // the sums are read from the indexes alone.
             "CREATE INDEX exercise_by_day"
             " ON exercise (child_key, local_day, is_right, duration_ms)",
             "CREATE INDEX exercise_by_pattern"
             " ON exercise (child_key, unit, colours, is_right, duration_ms)",
             "CREATE INDEX exercise_by_series ON exercise (series_id, is_right)",
             "CREATE INDEX exercise_by_time ON exercise (child_key, checked_at)",
             "CREATE TABLE ability ("
             " child_key TEXT PRIMARY KEY REFERENCES child (child_key) ON DELETE CASCADE,"
             " value DOUBLE PRECISION NOT NULL,"
             " answers INTEGER NOT NULL)",
             "CREATE TABLE ability_history ("
             " id TEXT PRIMARY KEY,"
             " child_key TEXT NOT NULL REFERENCES child (child_key) ON DELETE CASCADE,"
             " at TEXT NOT NULL,"
             " value DOUBLE PRECISION NOT NULL)",
             "CREATE INDEX ability_history_by_child ON ability_history (child_key, at)",
             "CREATE TABLE difficulty ("
             " kind TEXT PRIMARY KEY,"
             " value DOUBLE PRECISION NOT NULL,"
             " answers INTEGER NOT NULL)",
         }},
        {2,
         {
             // The ladder moves a child's step by the answers that went both ways, so it
             // needs the wrong ones; ratings kept before count none.
             "ALTER TABLE ability ADD COLUMN wrong INTEGER NOT NULL DEFAULT 0",
             "ALTER TABLE difficulty ADD COLUMN wrong INTEGER NOT NULL DEFAULT 0",
             // The child's ability just before the answer, in "vanzelf": with it, the rows of a
             // whole class tell how hard each kind is (rows are only ever added there).
             "ALTER TABLE exercise ADD COLUMN ability_before DOUBLE PRECISION",
         }},
        {3,
         {
             // Whether the ladder chose the rows ("vanzelf"); colours is then where it began.
             "ALTER TABLE series ADD COLUMN adaptive INTEGER NOT NULL DEFAULT 0",
             // Only "vanzelf" keeps the ability before each answer: series kept before tell
             // by their exercises.
             "UPDATE series SET adaptive = 1 WHERE id IN"
             " (SELECT series_id FROM exercise WHERE ability_before IS NOT NULL)",
         }},
        {4,
         {
             // How sure each rating is, so that its step follows it, and when the child last
             // answered, so that a child back after weeks is followed quickly. NULL in ratings
             // kept before: the ladder then reads their uncertainty from their counts.
             "ALTER TABLE ability ADD COLUMN uncertainty DOUBLE PRECISION",
             "ALTER TABLE ability ADD COLUMN answered_at TEXT",
             "ALTER TABLE difficulty ADD COLUMN uncertainty DOUBLE PRECISION",
             // The parent's choice of how hard "vanzelf" is, per child; a child without a row
             // plays "gewoon". It stays on the computer: the class server is not sent it.
             "CREATE TABLE child_setting ("
             " child_key TEXT PRIMARY KEY REFERENCES child (child_key) ON DELETE CASCADE,"
             " challenge TEXT NOT NULL)",
         }},
        {5,
         {
             // Each child's totals, kept by every write that changes them, so that the list of
             // children reads one row a child instead of counting all its rows. No foreign key:
             // the class server rekeys its children by class.
             "CREATE TABLE child_summary ("
             " child_key TEXT PRIMARY KEY,"
             " exercises INTEGER NOT NULL,"
             " right_answers INTEGER NOT NULL,"
             " last_checked TEXT)",
             childSummaryFill(),
         }},
        {6,
         {
             // What the row asked and which item family it was; every row kept before was a row
             // to go on with, of its unit's family.
             exerciseColumnAdded("task"),
             exerciseColumnAdded("family"),
             "UPDATE exercise SET family = unit",
             // How hard "vanzelf" was set as the series began; "gewoon" before it was kept.
             seriesColumnAdded("challenge"),
         }},
    };
    return steps;
}

int progressSchemaVersion()
{
    return progressMigrations().back().version;
}
