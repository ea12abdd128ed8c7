#include "exercise/Exercise.h"

#include <algorithm>

Exercise layOutExercise(std::string_view unit,
                        const std::array<ColourIndex, kColourCount>& shuffled)
{
    Exercise exercise;
    const int length = static_cast<int>(unit.size());
    const int units = std::max(2, (Exercise::kLeastGiven + length - 1) / length);
    exercise.answerStart = units * length;
    for (int i = 0; i < Exercise::kCircles; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const char letter = unit[k % unit.size()];
        exercise.pattern[k] = shuffled[static_cast<std::size_t>(letter - 'A')];
        if (i < exercise.answerStart)
            exercise.filled[k] = exercise.pattern[k];
    }
    exercise.cursor = exercise.answerStart;
    exercise.open = true;
    return exercise;
}
