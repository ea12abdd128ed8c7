#include "scores/InsertScore.h"

std::optional<int> insertScore(ScoreTable& table, const std::string& playerName, ScoreNumber score,
                               ScoreNumber level)
{
    const ScoreEntry entry{playerName, score, level};

    if (score <= table.slot(ScoreTable::kSlots).score)
        return std::nullopt;

    int position = ScoreTable::kSlots;
    for (int k = 1; k <= ScoreTable::kSlots; ++k) {
        if (score > table.slot(k).score) {
            position = k;
            break;
        }
    }
    for (int j = ScoreTable::kSlots; j > position; --j)
        table.slot(j) = table.slot(j - 1);
    table.slot(position) = entry;
    return position;
}
