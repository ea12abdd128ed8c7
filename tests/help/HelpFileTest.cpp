/*
 * Checks how the bytes of a help text become UTF-8 lines: first the splitter alone, on byte
 * strings held in memory, then the reader, on files in a temporary folder and on the text shipped
 * with the program. For a path it cannot read, the reader gives nullopt.
 */
#include "help/HelpFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Lines = std::vector<std::string>;

TEST(HelpFile, LinesEndAtCrLfOrALoneCr)
{
    // A terminator closes a line rather than opening the next, so a trailing one adds no empty
    // line. In "\r\r\n" the first CR stands alone and the CR LF after it ends a second empty line.
    const struct {
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"een\r\ntwee\r\n", {"een", "twee"}},
        {"een\r\ntwee", {"een", "twee"}},             // last line without terminator
        {"een\rtwee\r", {"een", "twee"}},             // lone CR
        {"een\r\n\r\ndrie\r\n", {"een", "", "drie"}}, // blank line keeps its place
        {"\r\n", {""}},
        {"\r\r\n", {"", ""}},
        {"een\ntwee\r\n", {"een\ntwee"}}, // a lone LF does not end a line
        {"een\r\n\ntwee", {"een", "\ntwee"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitHelpLines(c.bytes), c.lines) << testing::PrintToString(c.bytes);
}

TEST(HelpFile, Windows1252IsReadAsUtf8)
{
    EXPECT_EQ(splitHelpLines("Zo\xEB \x80 caf\xE9\r\n"), Lines{"Zo\u00EB \u20AC caf\u00E9"});
}

TEST(HelpFile, OnlyTheFirst3000LinesAreKept)
{
    std::string bytes;
    for (int i = 1; i <= kMaxHelpLines + 5; ++i)
        bytes += std::to_string(i) + "\r\n";
    const Lines lines = splitHelpLines(bytes);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kMaxHelpLines));
    EXPECT_EQ(lines.front(), "1");
    EXPECT_EQ(lines.back(), "3000");
}

TEST(HelpFile, ReadsAFileAndReportsOneThatCannotBeRead)
{
    TempFolder folder;
    const auto file = folder.write("Help.txt", "Kies een kleur.\r\nKlik op \x93Klaar\x94.\r\n");
    EXPECT_EQ(readHelpFile(file), (Lines{"Kies een kleur.", "Klik op \u201CKlaar\u201D."}));

    EXPECT_EQ(readHelpFile(folder.file("Weg.txt")), std::nullopt);
    // A folder in the place of the file.
    std::filesystem::create_directory(folder.file("Map.txt"));
    // Some systems let a folder be opened for reading and fail only at the read itself, so a
    // successful open is no proof of a file.
    EXPECT_EQ(readHelpFile(folder.file("Map.txt")), std::nullopt);
}

TEST(HelpFile, TheShippedHelpTextIsReadWhole)
{
    const auto lines =
        readHelpFile(std::filesystem::path(ZOMMEL_RUNTIME_DIR) / "Data" / "Help.txt");
    ASSERT_TRUE(lines.has_value());
    // The exact count has to be changed along with the shipped text.
    EXPECT_EQ(lines->size(), 128u);
    EXPECT_EQ(lines->front(), "ZOMMEL");
    std::string whole;
    for (const std::string& line : *lines) {
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        whole += line + "\n";
    }
    // What a child or a parent can switch on or press is told of.
    for (const char* told :
         {"\"vanzelf\"", "\"hulpjes ?\"", "\"spreken\"", "\"vormpjes\"", "\"Verbeter\"",
          "Backspace", "Enter", "F1", "F11", "Tab", "F9", "\"Voortgang\""})
        EXPECT_NE(whole.find(told), std::string::npos) << told;
}
