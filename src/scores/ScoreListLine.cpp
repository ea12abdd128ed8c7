#include "scores/ScoreListLine.h"

#include "scores/ScoreFile.h"

namespace {
// Names are UTF-8; padding counts characters, not bytes.
std::size_t characterCount(const std::string& text)
{
    std::size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}
} // namespace

std::string scoreListLine(const ScoreTable& table, int k)
{
    constexpr std::size_t kNameWidth = 25;
    const ScoreEntry& entry = table.slot(k);
    std::string line = std::to_string(k) + (k == 10 ? "." : ". ") + entry.name;
    const std::size_t length = characterCount(entry.name);
    if (length < kNameWidth)
        line.append(kNameWidth - length, ' ');
    line += "  " + scoreNumberText(entry.score) + "    " + scoreNumberText(entry.level);
    return line;
}

std::vector<std::string> scoreListLines(const ScoreTable& table)
{
    std::vector<std::string> lines;
    for (int k = 1; k <= ScoreTable::kSlots; ++k)
        lines.push_back(scoreListLine(table, k));
    return lines;
}
