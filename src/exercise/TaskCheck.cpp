/*
 * Judges an answer by the exercise's task and decides when a working row may be checked.
 * checkTaskRow picks the verdict: copy compares circle by circle, abstract compares structure
 * through structureOf, unit measures against smallestRepeat, and extend asks the exercise itself.
 * Nothing here changes the exercise, so a row can be judged at any moment, half filled too.
 */
#include "exercise/TaskCheck.h"

#include "exercise/TaskRows.h"

#include <algorithm>
#include <cstddef>

namespace {

// workingLength must lie between 0 and the array's size, for span::first does not check it.
std::span<const std::optional<ColourIndex>> workingRow(const Exercise& exercise)
{
    return std::span(exercise.working).first(static_cast<std::size_t>(exercise.workingLength));
}

std::span<const ColourIndex> topRow(const Exercise& exercise)
{
    return std::span(exercise.pattern).first(static_cast<std::size_t>(exercise.shownCircles));
}

TaskVerdict copyVerdict(const Exercise& exercise)
{
    TaskVerdict verdict;
    verdict.circlesToFill = exercise.workingLength;
    for (int i = 0; i < exercise.workingLength; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // An empty circle equals no colour, so it counts as wrong.
        verdict.rightCircles += exercise.working[k] == exercise.pattern[k];
    }
    verdict.right = verdict.rightCircles == verdict.circlesToFill;
    return verdict;
}

} // namespace

std::vector<int> structureOf(std::span<const std::optional<ColourIndex>> circles)
{
    std::vector<int> letters;
    std::vector<std::optional<ColourIndex>> seen;
    for (const auto& circle : circles) {
        const auto found = std::find(seen.begin(), seen.end(), circle);
        // For a colour not seen before this is the size of seen, which is the place it gets when
        // it is pushed below; the number must be taken before the push. Empty circles equal each
        // other and share one number.
        letters.push_back(static_cast<int>(found - seen.begin()));
        if (found == seen.end())
            seen.push_back(circle);
    }
    return letters;
}

// The pattern sets how many circles are asked: a shorter made row loses the missing ones, and
// circles beyond the pattern are not looked at.
TaskVerdict structureVerdict(std::span<const ColourIndex> pattern,
                             std::span<const std::optional<ColourIndex>> made,
                             const std::array<bool, kColourCount>& allowed)
{
    std::vector<std::optional<ColourIndex>> shown(pattern.begin(), pattern.end());
    const std::vector<int> letters = structureOf(shown);
    const int letterCount =
        letters.empty() ? 0 : *std::max_element(letters.begin(), letters.end()) + 1;

    // Each letter's colour in the made row: the allowed one it shows most often.
    std::vector<std::optional<ColourIndex>> colourOf(static_cast<std::size_t>(letterCount));
    for (int letter = 0; letter < letterCount; ++letter) {
        std::array<int, kColourCount> times{};
        int most = 0;
        for (std::size_t i = 0; i < letters.size() && i < made.size(); ++i) {
            if (letters[i] != letter || !made[i] ||
                !allowed[static_cast<std::size_t>(toInt(*made[i]))])
                continue;
            const int n = ++times[static_cast<std::size_t>(toInt(*made[i]))];
            // Strictly more, so that a tie stays with the colour that reached the count first:
            // red, blue, blue, red gives blue.
            if (n > most) {
                most = n;
                colourOf[static_cast<std::size_t>(letter)] = made[i];
            }
        }
    }
    TaskVerdict verdict;
    verdict.circlesToFill = static_cast<int>(pattern.size());
    for (std::size_t i = 0; i < letters.size() && i < made.size(); ++i) {
        const auto& own = colourOf[static_cast<std::size_t>(letters[i])];
        const bool shared =
            std::count(colourOf.begin(), colourOf.end(), own) > 1; // two letters, one colour
        // For A B B A B B, a made C D D C C D gives A the colour C and B the colour D, so 5 of 6
        // are right. Six times C gives both letters C and none right. A letter without any allowed
        // colour has an empty own and scores nothing.
        verdict.rightCircles += own && made[i] == own && !shared;
    }
    verdict.right = verdict.rightCircles == verdict.circlesToFill;
    return verdict;
}

// The last repeat may be cut off: A B A B A gives 2, since each circle equals the one two before
// it. Pieces are tried from short to long, so the first that fits is the smallest. An empty row
// gives 0.
int smallestRepeat(std::span<const ColourIndex> row)
{
    const int length = static_cast<int>(row.size());
    for (int piece = 1; piece < length; ++piece) {
        bool repeats = true;
        for (int i = piece; i < length && repeats; ++i)
            repeats = row[static_cast<std::size_t>(i)] == row[static_cast<std::size_t>(i - piece)];
        if (repeats)
            return piece;
    }
    return length;
}

TaskVerdict unitVerdict(std::span<const ColourIndex> row,
                        std::span<const std::optional<ColourIndex>> made)
{
    const int piece = smallestRepeat(row);
    int placesRight = 0;
    int madeLength = 0;
    for (std::size_t i = 0; i < made.size(); ++i) {
        if (!made[i])
            continue;
        // The length runs to the last filled circle, so a gap before it counts as a place that is
        // not right.
        madeLength = static_cast<int>(i) + 1;
        // The test against piece also keeps row[i] within the row, as made may be longer.
        placesRight += static_cast<int>(i) < piece && made[i] == row[i];
    }
    TaskVerdict verdict;
    verdict.circlesToFill = piece;
    // Multiplied before dividing, as whole numbers round down: A B C A for A B C gives 3 * 3 / 4 =
    // 2 of 3.
    verdict.rightCircles = placesRight * piece / std::max(piece, madeLength);
    // Both tests are needed: A B A B for A B has both places right, but its length is 4.
    verdict.right = placesRight == piece && madeLength == piece;
    return verdict;
}

TaskVerdict checkTaskRow(const Exercise& exercise)
{
    switch (exercise.task) {
    case Task::Copy:
        return copyVerdict(exercise);
    case Task::Abstract: {
        // Goes by colour number, while exercise.offered goes by choice circle; offersColour
        // translates between them.
        std::array<bool, kColourCount> allowed{};
        for (int c = 0; c < kColourCount; ++c)
            allowed[static_cast<std::size_t>(c)] = offersColour(exercise, ColourIndex(c));
        return structureVerdict(topRow(exercise), workingRow(exercise), allowed);
    }
    case Task::Unit:
        return unitVerdict(topRow(exercise), workingRow(exercise));
    case Task::Extend:
        break;
    }
    return TaskVerdict{exercise.allRight(), exercise.rightCircles(), exercise.circlesToFill()};
}

// Stops at the first empty circle. Filling from the left and taking back from the right leave no
// gaps, so this is the count of filled circles.
int workingFilled(const Exercise& exercise)
{
    const auto row = workingRow(exercise);
    return static_cast<int>(
        std::find_if(row.begin(), row.end(), [](const auto& circle) { return !circle; }) -
        row.begin());
}

bool workingRowMayCheck(const Exercise& exercise)
{
    switch (exercise.task) {
    case Task::Copy:
    case Task::Abstract:
        return workingFilled(exercise) == exercise.workingLength;
    case Task::Unit:
        return workingFilled(exercise) >= kShortestPiece;
    case Task::Extend:
        break;
    }
    return false;
}
