// The score file reader on any bytes. Beyond not crashing: a table the program writes must be
// read back whole (all ten records parse) and unchanged, whatever the file it came from held.
#include "scores/ScoreFile.h"
#include "scores/ScoreListLine.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

ScoreTable markedTable()
{
    ScoreTable table;
    for (int k = 1; k <= ScoreTable::kSlots; ++k)
        table.slot(k) = {"mark", -k, -1};
    return table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ScoreTable table = markedTable();
    readScoreRecords(bytes, table);

    // The scores screen shows every slot as one line.
    for (const std::string& line : scoreListLines(table))
        if (line.find_first_of("\r\n") != std::string::npos)
            std::abort();

    const std::string written = scoreFileBytes(table);
    ScoreTable fromEmpty;
    readScoreRecords(written, fromEmpty);
    ScoreTable fromMarked = markedTable();
    readScoreRecords(written, fromMarked);
    // A slot left alone would differ between the two starting tables.
    if (!(fromEmpty == fromMarked))
        std::abort();
    // Once written, a table reads back as itself: the file does not drift from save to save.
    if (scoreFileBytes(fromEmpty) != written)
        std::abort();
    return 0;
}
