/*
 * Declares how an exercise and a series map to database columns, and converts between their
 * members and cells. exerciseColumns() and seriesColumns() hand out constant tables in which an
 * entry pairs a write function, from record to cell, with a read function, from cell to row. The
 * schema steps look entries up by name, and the export walks the tables for its header and its
 * lines alike. Reading has to follow table order, because the family entry falls back on the unit
 * that an earlier entry fills. Tasks and challenges are kept as words, found by their position in
 * two word lists.
 */
#include "progress/ProgressColumns.h"

#include <array>

// Tries the number alternatives in turn: a real loses its fraction towards zero (2.9 gives 2), and
// NULL or a text gives 0. A flag read from a NULL cell is therefore false.
std::int64_t wholeOf(const Cell& cell)
{
    if (const auto* whole = std::get_if<std::int64_t>(&cell))
        return *whole;
    if (const auto* real = std::get_if<double>(&cell))
        return static_cast<std::int64_t>(*real);
    return 0;
}

// Numbers are not converted: a cell that holds 12 reads as empty text, just as NULL does. The
// readers of task, challenge and family each have an answer for empty text.
std::string textOf(const Cell& cell)
{
    if (const auto* text = std::get_if<std::string>(&cell))
        return *text;
    return {};
}

namespace {
// An int member: beyond int (only a damaged file holds one) it reads as -1, which no bound
// lets through.
int intOf(const Cell& cell)
{
    // The range is checked on the 64-bit value, before the cast: 4294967297 cast straight to int
    // would wrap to 1 and pass for a real count.
    const std::int64_t whole = wholeOf(cell);
    return whole >= INT32_MIN && whole <= INT32_MAX ? static_cast<int>(whole) : -1;
}

Cell flag(bool on)
{
    // The explicit std::int64_t selects the variant's whole-number alternative, the one wholeOf
    // looks for first.
    return std::int64_t{on ? 1 : 0};
}

// A word's position is the numeric value of its Task: taskWord indexes with it and taskOf casts it
// back. Reordering the words would change what rows already kept mean. "verder" is also spelled
// out as the SQL default of the task column below, so the two must stay equal.
constexpr std::array<std::string_view, 4> kTaskWords = {"nadoen", "verder", "anders", "stukje"};
// Ordered by the numeric value of ladder::Challenge, under the same rule. "gewoon" is repeated as
// the SQL default of the challenge column, and seriesSettings shows these words to the parent, so
// a changed word shows up there too.
constexpr std::array<std::string_view, 3> kChallengeWords = {"makkelijk", "gewoon", "uitdagend"};

using E = ExerciseRecord;
using R = ExerciseRow;
using S = SeriesRecord;

// Table order is also the order of the export's columns, and a name here is what a schema step
// looks up, throwing when it is not found. Reading checked_at and local_day fills the row's own
// texts and leaves the record's Moment without its time, so these two have an exported function
// that takes the text from the row; writing them again from the record would lose the kept time.
// duration_ms stays in milliseconds in the table, and its seconds mark makes the export write 4300
// as 4.300.
const ExerciseColumn kExerciseColumns[] = {
    {.name = "id",
     .sqlType = "TEXT PRIMARY KEY",
     .kind = CellKind::Text,
     .write = [](const E& e) -> Cell { return e.id; },
     .read = [](R& r, const Cell& c) { r.exercise.id = textOf(c); },
     .csvHeader = "oefening",
     .pendingKey = "id"},
    {.name = "number",
     .sqlType = "INTEGER NOT NULL",
     .kind = CellKind::Integer,
     .write = [](const E& e) -> Cell { return std::int64_t{e.number}; },
     .read = [](R& r, const Cell& c) { r.exercise.number = intOf(c); },
     .csvHeader = "nummer",
     .pendingKey = "number"},
    {.name = "checked_at",
     .sqlType = "TEXT NOT NULL",
     .kind = CellKind::Text,
     .write = [](const E& e) -> Cell { return isoUtc(e.checked); },
     .read = [](R& r, const Cell& c) { r.checkedAt = textOf(c); },
     .csvHeader = "tijd",
     .exported = [](const R& r) -> Cell { return r.checkedAt; }},
    {.name = "utc_offset_minutes",
     .sqlType = "INTEGER NOT NULL",
     .kind = CellKind::Integer,
     .write = [](const E& e) -> Cell { return std::int64_t{e.checked.utcOffsetMinutes}; },
     .read = [](R& r, const Cell& c) { r.exercise.checked.utcOffsetMinutes = intOf(c); }},
    {.name = "local_day",
     .sqlType = "TEXT NOT NULL",
     .kind = CellKind::Text,
     .write = [](const E& e) -> Cell { return localDay(e.checked); },
     .read = [](R& r, const Cell& c) { r.day = textOf(c); },
     .csvHeader = "datum",
     .exported = [](const R& r) -> Cell { return r.day; }},
    {.name = "unit",
     .sqlType = "TEXT NOT NULL",
     .kind = CellKind::Text,
     .write = [](const E& e) -> Cell { return e.unit; },
     .read = [](R& r, const Cell& c) { r.exercise.unit = textOf(c); },
     .csvHeader = "patroon",
     .pendingKey = "unit"},
    {.name = "colours",
     .sqlType = "INTEGER NOT NULL",
     .kind = CellKind::Integer,
     .write = [](const E& e) -> Cell { return std::int64_t{e.colours}; },
     .read = [](R& r, const Cell& c) { r.exercise.colours = intOf(c); },
     .csvHeader = "kleuren",
     .pendingKey = "colours"},
    {.name = "is_right",
     .sqlType = "INTEGER NOT NULL",
     .kind = CellKind::Flag,
     .write = [](const E& e) { return flag(e.right); },
     .read = [](R& r, const Cell& c) { r.exercise.right = wholeOf(c) != 0; },
     .csvHeader = "goed",
     .pendingKey = "right"},
    {.name = "right_circles",
     .sqlType = "INTEGER NOT NULL",
     .kind = CellKind::Integer,
     .write = [](const E& e) -> Cell { return std::int64_t{e.rightCircles}; },
     .read = [](R& r, const Cell& c) { r.exercise.rightCircles = intOf(c); },
     .csvHeader = "rondjes_goed",
     .pendingKey = "rightCircles"},
    {.name = "corrections",
     .sqlType = "INTEGER NOT NULL",
     .kind = CellKind::Integer,
     .write = [](const E& e) -> Cell { return std::int64_t{e.corrections}; },
     .read = [](R& r, const Cell& c) { r.exercise.corrections = intOf(c); },
     .csvHeader = "verbeteringen",
     .pendingKey = "corrections"},
    {.name = "duration_ms",
     .sqlType = "INTEGER NOT NULL",
     .kind = CellKind::Integer,
     .write = [](const E& e) -> Cell { return std::int64_t{e.durationMs}; },
     .read = [](R& r, const Cell& c) { r.exercise.durationMs = intOf(c); },
     .csvHeader = "seconden",
     .seconds = true,
     .pendingKey = "durationMs"},
    {.name = "timed_out",
     .sqlType = "INTEGER NOT NULL",
     .kind = CellKind::Flag,
     .write = [](const E& e) { return flag(e.timedOut); },
     .read = [](R& r, const Cell& c) { r.exercise.timedOut = wholeOf(c) != 0; },
     .csvHeader = "tijd_op",
     .pendingKey = "timedOut"},
    {.name = "points",
     .sqlType = "INTEGER NOT NULL",
     .kind = CellKind::Integer,
     .write = [](const E& e) -> Cell { return std::int64_t{e.points}; },
     .read = [](R& r, const Cell& c) { r.exercise.points = intOf(c); },
     .csvHeader = "punten",
     .pendingKey = "points"},
    // With the ratings, which the waiting file keeps whole; read back by the class's sums only.
    {.name = "ability_before",
     .sqlType = "DOUBLE PRECISION",
     .kind = CellKind::Real,
     .write = [](const E& e) -> Cell {
         // Without ratings the cell is an empty variant, which stands for NULL, and not 0, which
         // would be a real ability. Schema step 3 relies on the difference: it takes a series for
         // adaptive when one of its exercises has a value here.
         return e.ratings ? Cell{e.ratings->abilityBefore} : Cell{};
     },
     .read = [](R&, const Cell&) {}},
    {.name = "task",
     .sqlType = "TEXT NOT NULL DEFAULT 'verder'",
     .kind = CellKind::Text,
     .write = [](const E& e) -> Cell { return std::string(taskWord(e.task)); },
     .read = [](R& r, const Cell& c) { r.exercise.task = taskOf(textOf(c)); },
     .csvHeader = "taak",
     .pendingKey = "task"},
    // After unit: a row a computer of an older program sent has none, and was of its unit.
    {.name = "family",
     .sqlType = "TEXT NOT NULL DEFAULT ''",
     .kind = CellKind::Text,
     .write = [](const E& e) -> Cell { return e.family; },
     .read =
         [](R& r, const Cell& c) {
             r.exercise.family = textOf(c);
             // NULL and the column's default '' both come out of textOf empty, so one test covers
             // them: unit "ABC" with no family gives family "ABC". The unit entry must stay above
             // this one, or the unit copied here would not have been read yet.
             if (r.exercise.family.empty())
                 r.exercise.family = r.exercise.unit;
         },
     .csvHeader = "familie",
     .pendingKey = "family"},
};

// Only ended_at, finished and points are marked as changing, since they move on while a series is
// played; the settings are written once. The two times have readers that do nothing, so a series
// read back keeps a default start and no end. challenge is the one entry with an export header,
// which makes it the last column of a CSV line.
const SeriesColumn kSeriesColumns[] = {
    {.name = "id",
     .sqlType = "TEXT PRIMARY KEY",
     .kind = CellKind::Text,
     .write = [](const S& s) -> Cell { return s.id; },
     .read = [](S& s, const Cell& c) { s.id = textOf(c); },
     .pendingKey = "id"},
    {.name = "started_at",
     .sqlType = "TEXT NOT NULL",
     .kind = CellKind::Text,
     .write = [](const S& s) -> Cell { return isoUtc(s.started); },
     .read = [](S&, const Cell&) {}},
    {.name = "ended_at",
     .sqlType = "TEXT",
     .kind = CellKind::Text,
     .write = [](const S& s) -> Cell { return s.ended ? Cell{isoUtc(*s.ended)} : Cell{}; },
     .read = [](S&, const Cell&) {},
     .changes = true},
    {.name = "finished",
     .sqlType = "INTEGER NOT NULL DEFAULT 0",
     .kind = CellKind::Flag,
     .write = [](const S& s) { return flag(s.finished); },
     .read = [](S& s, const Cell& c) { s.finished = wholeOf(c) != 0; },
     .pendingKey = "finished",
     .changes = true},
    {.name = "colours",
     .sqlType = "INTEGER NOT NULL",
     .kind = CellKind::Integer,
     .write = [](const S& s) -> Cell { return std::int64_t{s.settings.colours}; },
     .read = [](S& s, const Cell& c) { s.settings.colours = intOf(c); },
     .pendingKey = "colours"},
    {.name = "exercises",
     .sqlType = "INTEGER NOT NULL",
     .kind = CellKind::Integer,
     .write = [](const S& s) -> Cell { return std::int64_t{s.settings.exercises}; },
     .read = [](S& s, const Cell& c) { s.settings.exercises = intOf(c); },
     .pendingKey = "exercises"},
    {.name = "time_limit",
     .sqlType = "INTEGER NOT NULL",
     .kind = CellKind::Flag,
     .write = [](const S& s) { return flag(s.settings.timeLimit); },
     .read = [](S& s, const Cell& c) { s.settings.timeLimit = wholeOf(c) != 0; },
     .pendingKey = "timeLimit"},
    {.name = "speech",
     .sqlType = "INTEGER NOT NULL",
     .kind = CellKind::Flag,
     .write = [](const S& s) { return flag(s.settings.speech); },
     .read = [](S& s, const Cell& c) { s.settings.speech = wholeOf(c) != 0; },
     .pendingKey = "speech"},
    {.name = "shapes",
     .sqlType = "INTEGER NOT NULL",
     .kind = CellKind::Flag,
     .write = [](const S& s) { return flag(s.settings.shapes); },
     .read = [](S& s, const Cell& c) { s.settings.shapes = wholeOf(c) != 0; },
     .pendingKey = "shapes"},
    {.name = "points",
     .sqlType = "INTEGER NOT NULL DEFAULT 0",
     .kind = CellKind::Integer,
     .write = [](const S& s) -> Cell { return std::int64_t{s.points}; },
     .read = [](S& s, const Cell& c) { s.points = intOf(c); },
     .pendingKey = "points",
     .changes = true},
    {.name = "adaptive",
     .sqlType = "INTEGER NOT NULL DEFAULT 0",
     .kind = CellKind::Flag,
     .write = [](const S& s) { return flag(s.settings.adaptive); },
     .read = [](S& s, const Cell& c) { s.settings.adaptive = wholeOf(c) != 0; },
     .pendingKey = "adaptive"},
    {.name = "challenge",
     .sqlType = "TEXT NOT NULL DEFAULT 'gewoon'",
     .kind = CellKind::Text,
     .write = [](const S& s) -> Cell { return std::string(challengeWord(s.settings.challenge)); },
     .read = [](S& s, const Cell& c) { s.settings.challenge = challengeOf(textOf(c)); },
     .csvHeader = "moeilijkheid",
     .pendingKey = "challenge"},
};
} // namespace

// The span looks into the constant array and copies nothing, so it stays valid while the program
// runs and its length follows the table.
std::span<const ExerciseColumn> exerciseColumns()
{
    return kExerciseColumns;
}

std::span<const SeriesColumn> seriesColumns()
{
    return kSeriesColumns;
}

// Expects a value from 0 to 3, a position in kTaskWords. The view points at a string literal; the
// task column copies it into a std::string because a Cell holds no views.
std::string_view taskWord(Task task)
{
    return kTaskWords[static_cast<std::size_t>(task)];
}

// Inverse of taskWord by exact, case-sensitive comparison: "anders" is found at position 2 and
// becomes the Task with value 2.
Task taskOf(std::string_view word)
{
    for (std::size_t i = 0; i < kTaskWords.size(); ++i)
        if (kTaskWords[i] == word)
            return static_cast<Task>(i);
    // A NULL cell ends here too, as textOf turns it into an empty word that matches nothing.
    return Task::Extend;
}

// Expects a value from 0 to 2, a position in kChallengeWords.
std::string_view challengeWord(ladder::Challenge challenge)
{
    return kChallengeWords[static_cast<std::size_t>(challenge)];
}

// Searches as taskOf does: "uitdagend" is found at position 2. The words differ from each other,
// so a challenge written and read back is the same one.
ladder::Challenge challengeOf(std::string_view word)
{
    for (std::size_t i = 0; i < kChallengeWords.size(); ++i)
        if (kChallengeWords[i] == word)
            return static_cast<ladder::Challenge>(i);
    return ladder::Challenge::Usual;
}
