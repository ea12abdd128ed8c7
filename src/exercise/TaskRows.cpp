/*
 * Turns an item family and a shuffle of the colours into an exercise ready to play. Every layout
 * made here starts from wholeRow, which colours the full pattern and leaves nothing to fill; the
 * other helpers then open grey circles, punch a hole or add a working row. Rows of the usual kind
 * go to layOutExercise instead. The same family and shuffle give the same row, as no chance is
 * drawn here.
 */
#include "exercise/TaskRows.h"

#include "exercise/Palette.h"
#include "exercise/PatternKinds.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace {

using Shuffled = std::array<ColourIndex, kColourCount>;

// Every circle of the row in the unit's colours, all shown, none to fill.
Exercise wholeRow(std::string_view unit, const Shuffled& shuffled, int shown)
{
    Exercise exercise;
    for (std::size_t k = 0; k < exercise.pattern.size(); ++k) {
        // For A A B, circle 5 is letter 5 % 3 = 2, a B, so shuffled[1]. The pattern runs on past
        // the shown circles, so that grey circles added later already have their right colour.
        exercise.pattern[k] = shuffled[static_cast<std::size_t>(unit[k % unit.size()] - 'A')];
        if (static_cast<int>(k) < shown)
            exercise.filled[k] = exercise.pattern[k];
    }
    exercise.shownCircles = shown;
    // An empty stretch to fill, starting just after the given circles. fewGrey and fewUnits move
    // only its end, which leaves the arrow under the first grey circle.
    exercise.answerStart = exercise.answerEnd = exercise.cursor = shown;
    exercise.open = true;
    return exercise;
}

// Whole units of the unit, at least `least` circles and two units, at most the whole row.
int wholeUnits(std::string_view unit, int least)
{
    const int length = static_cast<int>(unit.size());
    // Rounds up to whole units: at least 6 circles of A A B B is (6 + 3) / 4 = 2 units, 8 circles.
    // The cap below rounds down: A B C in fourteen circles gets 4 units, 12 circles.
    const int units = std::max(2, (least + length - 1) / length);
    return std::min(units, Exercise::kCircles / length) * length;
}

Exercise withWorkingRow(Exercise exercise, Task task, int length)
{
    exercise.task = task;
    exercise.workingLength = length;
    exercise.workingCursor = 0;
    return exercise;
}

Exercise fewGrey(std::string_view unit, const Shuffled& shuffled, int grey)
{
    const int length = static_cast<int>(unit.size());
    // Dividing first drops a broken unit: A A B with 3 grey gives 11 / 3 * 3 = 9 circles, and the
    // row ends at 12.
    const int given = (Exercise::kCircles - grey) / length * length;
    Exercise exercise = wholeRow(unit, shuffled, given);
    exercise.shownCircles = given + grey;
    exercise.answerEnd = given + grey;
    return exercise;
}

Exercise fewUnits(std::string_view unit, const Shuffled& shuffled, int units)
{
    const int given = units * static_cast<int>(unit.size());
    constexpr int grey = Exercise::kCircles - Exercise::kLeastGiven; // as many as most rows have
    Exercise exercise = wholeRow(unit, shuffled, given);
    exercise.shownCircles = exercise.answerEnd = std::min(given + grey, Exercise::kCircles);
    return exercise;
}

Exercise middle(std::string_view unit, const Shuffled& shuffled)
{
    Exercise exercise = wholeRow(unit, shuffled, Exercise::kCircles);
    // The colour the row does not use at all picks the place.
    const int hole = 6 + toInt(shuffled.back()) % static_cast<int>(unit.size());
    // The places from 6 on, as many as the unit is long, hold each of its places once. For A B C
    // and colour number 7 the hole is 6 + 7 % 3 = 7.
    exercise.filled[static_cast<std::size_t>(hole)].reset();
    exercise.answerStart = exercise.cursor = hole;
    // One circle to fill, so enterChoice finds the arrow at the last circle after a single choice.
    exercise.answerEnd = hole + 1;
    return exercise;
}

Exercise abstract(std::string_view unit, const Shuffled& shuffled)
{
    const int shown = wholeUnits(unit, kLeastShownForAbstract);
    Exercise exercise = withWorkingRow(wholeRow(unit, shuffled, shown), Task::Abstract, shown);
    const int used = coloursInUnit(unit);
    const int offered = std::min(kMostOffered, used + 1);
    // Cleared first, so that only the colours opened below are on offer. With used at 2, offered
    // is 3 and the shuffle's places 2, 3 and 4 are opened, past those of the top row.
    exercise.offered.fill(false);
    for (int i = used; i < used + offered; ++i)
        exercise.offered[static_cast<std::size_t>(
            choiceOfColour(shuffled[static_cast<std::size_t>(i)]))] = true;
    return exercise;
}

} // namespace

int choiceOfColour(ColourIndex colour)
{
    return static_cast<int>(std::find(ChoiceIndices.begin(), ChoiceIndices.end(), colour) -
                            ChoiceIndices.begin());
}

bool offersColour(const Exercise& exercise, ColourIndex colour)
{
    const int choice = choiceOfColour(colour);
    // A colour that is not found comes back as the list's length, and the bound keeps that from
    // being looked up.
    return choice < kColourCount && exercise.offered[static_cast<std::size_t>(choice)];
}

Exercise layOutTaskRow(const TaskFamily& family, const Shuffled& shuffled)
{
    const std::string_view unit = family.unit;
    // The task decides first; the variant counts only for extend rows.
    switch (family.task) {
    case Task::Copy:
        // circles must be above 0 here, as enterChoice takes a row with workingLength 0 for an
        // extend row.
        return withWorkingRow(wholeRow(unit, shuffled, family.circles), Task::Copy, family.circles);
    case Task::Abstract:
        return abstract(unit, shuffled);
    case Task::Unit:
        return withWorkingRow(wholeRow(unit, shuffled, wholeUnits(unit, Exercise::kCircles)),
                              Task::Unit, kUnitWorkingLength);
    case Task::Extend:
        break;
    }
    switch (family.variant) {
    case Variant::FewGrey:
        return fewGrey(unit, shuffled, family.circles);
    case Variant::Middle:
        return middle(unit, shuffled);
    case Variant::FewUnits:
        return fewUnits(unit, shuffled, family.circles);
    case Variant::Usual:
    case Variant::Short:
        break;
    }
    return layOutExercise(unit, shuffled);
}
