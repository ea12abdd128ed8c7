#include "scores/InsertScore.h"

#include <cmath>

std::optional<int> InsertScore(ScoreTable& table, const std::string& playerName, double score,
                               double level)
{
    const ScoreEntry entry{playerName, score, level};

    if (!(score > table.slot(ScoreTable::kSlots).Score))
        return std::nullopt;

    // The place is chosen by the whole part of the score; a fraction that beats slot 10 but
    // whose whole part beats no slot still enters, at slot 10.
    int InsertPosition = ScoreTable::kSlots;
    for (int k = 1; k <= ScoreTable::kSlots; ++k) {
        if (std::floor(score) > table.slot(k).Score) {
            InsertPosition = k;
            break;
        }
    }
    for (int j = ScoreTable::kSlots; j > InsertPosition; --j)
        table.slot(j) = table.slot(j - 1);
    table.slot(InsertPosition) = entry;
    return InsertPosition;
}
