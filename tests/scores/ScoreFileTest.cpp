/*
 * Checks the byte format of the score file, how leniently records are read back, and what loading,
 * saving and cleaning up do on disk. Parsing tests start from a table with recognisable entries in
 * all slots, so a slot that was skipped differs from one that was overwritten with an empty
 * record. Tests that touch the disk work in a temporary folder of their own and check the returned
 * status together with the table or the bytes.
 */
#include "scores/ScoreFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Every slot holds something, so a test sees which slots a read leaves alone.
ScoreTable markedTable()
{
    ScoreTable table;
    // Slot 1 gets oud1 with 99 and slot 10 gets oud10 with 90, so the entries also differ from one
    // another.
    for (int k = 1; k <= ScoreTable::kSlots; ++k)
        table.slot(k) = {"oud" + std::to_string(k), 100 - k, 3};
    return table;
}

const std::string kLotte = "\"Lotte\",18,2\r\n";
const std::string kEmpty = "\"\",0,0\r\n";

} // namespace

TEST(ScoreFile, RecordsAreByteExact)
{
    // The length is 7 for the quoted name, 5 for the two commas and three digits, and 2 for the
    // line end: 14 bytes.
    EXPECT_EQ(scoreRecordBytes({"Lotte", 18, 2}),
              std::string("\x22\x4C\x6F\x74\x74\x65\x22\x2C\x31\x38\x2C\x32\x0D\x0A", 14));
    EXPECT_EQ(scoreRecordBytes({}), std::string("\x22\x22\x2C\x30\x2C\x30\x0D\x0A", 8));
}

TEST(ScoreFile, AnEmptyTableIsWrittenAsTheShippedFile)
{
    const std::string shipped =
        readBytes(std::filesystem::path(ZOMMEL_RUNTIME_DIR) / "Data" / "scores1.dat");
    // Ten empty records of 8 bytes each. The assertion stops the test here if the file has another
    // size, before the contents are compared.
    ASSERT_EQ(shipped.size(), 80u);
    EXPECT_EQ(scoreFileBytes(ScoreTable{}), shipped);
}

TEST(ScoreFile, NumbersAreWrittenAsPlainDigits)
{
    // 4294967296 is 2 to the power 32, so a ScoreNumber must hold more than 32 bits and its text
    // may not switch to an exponent.
    const std::pair<ScoreNumber, std::string> cases[] = {
        {0, "0"}, {18, "18"}, {100, "100"}, {-4, "-4"}, {4294967296, "4294967296"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(scoreNumberText(value), text) << value;
}

TEST(ScoreFile, NamesAreStoredInWindows1252WithQuotesAndUnstorableCharactersReplaced)
{
    // The accented letter takes two bytes in UTF-8 but one in the file.
    EXPECT_EQ(scoreRecordBytes({"Zoë", 3, 1}), "\"Zo\xEB\",3,1\r\n");
    EXPECT_EQ(scoreRecordBytes({"Jan \"de Bas\"", 3, 1}), "\"Jan 'de Bas'\",3,1\r\n");
    // This character has no place in Windows-1252 and becomes a single question mark, while the
    // letter in the next case falls back to a plain S.
    EXPECT_EQ(scoreRecordBytes({"Ann\u263A", 3, 1}), "\"Ann?\",3,1\r\n");
    EXPECT_EQ(scoreRecordBytes({"Şeyma", 3, 1}), "\"Seyma\",3,1\r\n");
    // A line break inside a name would split the record in two, so CR and LF are each replaced.
    EXPECT_EQ(scoreRecordBytes({"a\r\nb", 3, 1}), "\"a??b\",3,1\r\n");
}

TEST(ScoreFile, SavingThenReadingReproducesEverySlot)
{
    TempFolder folder;
    const auto file = folder.path() / "Data" / "scores1.dat";
    ScoreTable table;
    // These names hold a comma, accents, a euro sign, an empty name and a long one. All of them
    // can be stored unchanged; a double quote or a letter outside Windows-1252 would come back
    // different and break the comparison below.
    const std::string names[] = {
        "Lotte", "",    "Zoë", "Een naam van meer dan vijfentwintig tekens", "a, b", "Ünal", "x",
        "€uro",  "Sam", "Kim"};
    // Scores run from 27 down to 0 and levels go 2, 3, 1 in turn, so swapped slots or fields show
    // up.
    for (int k = 1; k <= ScoreTable::kSlots; ++k)
        table.slot(k) = {names[k - 1], 30 - 3 * k, 1 + k % 3};
    ASSERT_EQ(saveScoreTable(file, table), ScoreFileSave::Saved);
    EXPECT_EQ(readBytes(file), scoreFileBytes(table));

    ScoreTable read = markedTable();
    ASSERT_EQ(loadScoreTable(file, read), ScoreFileRead::Read);
    EXPECT_EQ(read, table);
}

TEST(ScoreFile, OtherFormsOfARecordAreReadLeniently)
{
    struct Case {
        const char* what;
        std::string bytes;
        ScoreEntry slot1;
        ScoreEntry slot2;
    };
    // Fractions go down to the next lower whole number: 7.9 gives 7, but -0.5 gives -1. One number
    // out of range rejects its whole record, so the good score 3 beside the level -1e300 is not
    // stored either.
    const Case cases[] = {
        {"LF line ends", "\"Lotte\",18,2\n\"Bas\",4,1\n", {"Lotte", 18, 2}, {"Bas", 4, 1}},
        {"no final line break", "\"Lotte\",18,2\r\n\"Bas\",4,1", {"Lotte", 18, 2}, {"Bas", 4, 1}},
        {"spaces around fields",
         "  \"Lotte\" , 18 ,\t2 \r\nBas ,4, 1\r\n",
         {"Lotte", 18, 2},
         {"Bas", 4, 1}},
        {"unquoted names", "Lotte,18,2\r\nde Bas,4,1\r\n", {"Lotte", 18, 2}, {"de Bas", 4, 1}},
        {"blank lines",
         "\r\n\"Lotte\",18,2\r\n\r\n\r\n\"Bas\",4,1\r\n\r\n",
         {"Lotte", 18, 2},
         {"Bas", 4, 1}},
        {"comma inside quotes",
         "\"Lotte, Bas\",18,2\r\n\"\",0,0\r\n",
         {"Lotte, Bas", 18, 2},
         {"", 0, 0}},
        // Written by no version of the program, but the format allows them: the whole part counts.
        {"fractions and exponents",
         "\"a\",7.9,1\r\n\"b\",2e1,-0.5\r\n",
         {"a", 7, 1},
         {"b", 20, -1}},
        // A number no score can be leaves its slot as it was.
        {"beyond a whole number", "\"a\",1e19,1\r\n\"b\",3,-1e300\r\n", markedTable().slot(1),
         markedTable().slot(2)},
        {"Windows-1252 bytes", "\"Zo\xEB\",3,1\r\n\"\x80\",1,1\r\n", {"Zoë", 3, 1}, {"€", 1, 1}},
    };
    for (const Case& c : cases) {
        ScoreTable table = markedTable();
        readScoreRecords(c.bytes, table);
        EXPECT_EQ(table.slot(1), c.slot1) << c.what;
        EXPECT_EQ(table.slot(2), c.slot2) << c.what;
        // Each input has two records, so slot 3 must stay marked. Blank lines use up no slot; if
        // they did, Lotte would land in slot 2 in that case.
        EXPECT_EQ(table.slot(3), markedTable().slot(3)) << c.what;
    }
}

TEST(ScoreFile, AShortFileFillsTheFirstSlotsAndLeavesTheOthers)
{
    ScoreTable table = markedTable();
    // An empty record counts as a record and overwrites slot 3, whereas slots 4 to 10, for which
    // the file has no record, keep their marks.
    readScoreRecords(kLotte + kLotte + kEmpty, table);
    ScoreTable expected = markedTable();
    expected.slot(1) = expected.slot(2) = {"Lotte", 18, 2};
    expected.slot(3) = {};
    EXPECT_EQ(table, expected);

    ScoreTable untouched = markedTable();
    readScoreRecords("", untouched);
    EXPECT_EQ(untouched, markedTable());
}

TEST(ScoreFile, ADamagedRecordKeepsItsSlotAndReadingGoesOn)
{
    const std::string damaged[] = {
        "onzin",          // no fields at all
        "\"Lotte,18,2",   // no closing quote
        "\"Lotte\" 18,2", // no comma after the name
        "\"Lotte\",18",   // no level
        "\"Lotte\",,2",   // empty score
        "\"Lotte\",achttien,2",
        "\"Lotte\",18,2,5",  // a fourth field
        "\"Lotte\",1e999,2", // too big for a double
        "\"Lotte\",nan,2",
        "\"Lotte\",18,inf",
        "x," + std::string(400, '9') + ",1", // a score beyond any number
    };
    for (const std::string& record : damaged) {
        ScoreTable table = markedTable();
        // The damaged record stands between two good ones. It uses up slot 2 without changing it,
        // so Bas goes to slot 3 and does not move up. For the name without a closing quote this
        // also shows that the damage ends with its line.
        readScoreRecords(kLotte + record + "\r\n" + "\"Bas\",4,1\r\n", table);
        EXPECT_EQ(table.slot(1), (ScoreEntry{"Lotte", 18, 2})) << record;
        EXPECT_EQ(table.slot(2), markedTable().slot(2)) << record;
        EXPECT_EQ(table.slot(3), (ScoreEntry{"Bas", 4, 1})) << record;
    }
}

TEST(ScoreFile, RecordsBeyondTheTenthAreIgnored)
{
    std::string bytes;
    for (int k = 1; k <= 12; ++k)
        bytes += "\"n" + std::to_string(k) + "\"," + std::to_string(k) + ",1\r\n";
    ScoreTable table;
    readScoreRecords(bytes, table);
    EXPECT_EQ(table.slot(1), (ScoreEntry{"n1", 1, 1}));
    // Record 10 still stands here, so records 11 and 12 did not overwrite the last slot.
    EXPECT_EQ(table.slot(10), (ScoreEntry{"n10", 10, 1}));
}

TEST(ScoreFile, BinaryGarbageWithoutARecordChangesNothing)
{
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 generator(20240501);
    std::string garbage(200 * 1024, '\0');
    for (char& c : garbage) {
        c = static_cast<char>(generator());
        if (c == ',')
            c = ';'; // no record can parse without commas
    }
    ScoreTable table = markedTable();
    readScoreRecords(garbage, table);
    EXPECT_EQ(table, markedTable());
}

TEST(ScoreFile, TenRecordsOfTheLongestNamesEverTypedAreReadBackWhole)
{
    TempFolder folder;
    const auto file = folder.path() / "scores1.dat";
    ScoreTable table;
    // Ten names of 32767 letters make a file of more than 320 KB, which the size limit for loading
    // must let through. The letters b to k tell the slots apart.
    for (int k = 1; k <= ScoreTable::kSlots; ++k)
        table.slot(k) = {std::string(32767, static_cast<char>('a' + k)), 30 - k, 2};
    ASSERT_EQ(saveScoreTable(file, table), ScoreFileSave::Saved);

    ScoreTable read = markedTable();
    ASSERT_EQ(loadScoreTable(file, read), ScoreFileRead::Read);
    EXPECT_EQ(read, table);
}

TEST(ScoreFile, AFileBeyondTheLimitIsNotReadAtAllAndQuickly)
{
    TempFolder folder;
    const auto file = folder.path() / "scores1.dat";
    std::string ten;
    for (int k = 1; k <= ScoreTable::kSlots; ++k)
        ten += "\"n" + std::to_string(k) + "\"," + std::to_string(k) + ",1\r\n";
    writeBytes(file, ten);
    // Growing the file adds zero bytes after the ten valid records, so a reader that took only the
    // start of the file would fill the table and fail the check below.
    std::filesystem::resize_file(file, 100u * 1024 * 1024); // sparse: no real disk use

    const auto start = std::chrono::steady_clock::now();
    ScoreTable table = markedTable();
    EXPECT_EQ(loadScoreTable(file, table), ScoreFileRead::Unreadable);
    EXPECT_EQ(table, markedTable()) << "not even the records at its start";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(ScoreFile, AMissingFileReadsAsAnEmptyListAndTheNextSaveCreatesIt)
{
    TempFolder folder;
    const auto file = folder.path() / "Data" / "scores1.dat";
    ScoreTable table = markedTable();
    // A missing file empties the table, unlike an unreadable one, which leaves the table as it
    // was. Callers need the two results apart, since only the first means that there are no
    // scores.
    EXPECT_EQ(loadScoreTable(file, table), ScoreFileRead::Missing);
    EXPECT_EQ(table, ScoreTable{});

    ASSERT_EQ(saveScoreTable(file, markedTable()), ScoreFileSave::Saved);
    EXPECT_EQ(readBytes(file), scoreFileBytes(markedTable()));
}

TEST(ScoreFile, WhatIsThereButNoRegularFileIsUnreadableAndNeverWaitedOn)
{
    TempFolder folder;
    const auto fifo = folder.path() / "fifo.dat";
    // Opening a FIFO for reading normally blocks until someone opens it for writing. Nobody does
    // so here, so a loader that simply opened the path would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const auto dir = folder.path() / "folder.dat";
    std::filesystem::create_directory(dir);
    for (const auto& file : {fifo, dir}) {
        ScoreTable table = markedTable();
        EXPECT_EQ(loadScoreTable(file, table), ScoreFileRead::Unreadable) << file;
        EXPECT_EQ(table, markedTable()) << file;
    }
}

TEST(ScoreFile, AReadOnlyFileMayNotBeReplacedAMissingOneMayBeMade)
{
    TempFolder folder;
    const auto file = folder.write("scores1.dat", kLotte);
    EXPECT_TRUE(mayReplaceScoreFile(file));
    EXPECT_TRUE(mayReplaceScoreFile(folder.path() / "missing.dat"));
    // Even the administrator's copy respects a file marked read-only.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    // With all write bits off the answer is no, also when the test runs as root, who could still
    // write to the file.
    EXPECT_FALSE(mayReplaceScoreFile(file));
}

TEST(ScoreFile, LeftoversOfKilledSavesAreRemovedAndNothingElse)
{
    TempFolder folder;
    const auto file = folder.write("scores1.dat", kLotte);
    // A leftover is named as a dot, the score file's name, another dot and six characters. Its
    // contents do not matter: a half-written and an empty one both go.
    folder.write(".scores1.dat.a1B2c3", "half");
    folder.write(".scores1.dat.ZZZZZZ", "");
    // Near misses: seven characters at the end, another file's name, no leading dot, and an
    // unrelated file.
    const std::vector<std::string> kept = {".scores1.dat.toolong", ".other.dat.a1B2c3",
                                           "scores1.dat.a1B2c3", "Help.txt"};
    for (const auto& name : kept)
        folder.write(name, "keep");
    // The word folder has six letters, so this name fits the pattern and only being a directory
    // keeps it from removal.
    std::filesystem::create_directory(folder.path() / ".scores1.dat.folder");

    removeLeftoverSaves(file);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        left.push_back(entry.path().filename().string());
    // A directory iterator gives entries in no fixed order, so both lists are sorted before they
    // are compared.
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = kept;
    expected.push_back("scores1.dat");
    expected.push_back(".scores1.dat.folder");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    EXPECT_EQ(readBytes(file), kLotte);
}

TEST(ScoreFile, SavingUnderAFileInsteadOfAFolderFails)
{
    TempFolder folder;
    // A regular file takes the name Data, so the folder can be neither made nor entered, and the
    // save must report this through its result.
    writeBytes(folder.path() / "Data", "not a folder");
    EXPECT_EQ(saveScoreTable(folder.path() / "Data" / "scores1.dat", ScoreTable{}),
              ScoreFileSave::Failed);
}
