#include "scores/ScoreBook.h"

#include "platform/Session.h"
#include "scores/ScoreFile.h"
#include "scores/ScoreListLine.h"
#include "support/ScriptedDialogs.h"

#include "FileSizeLimit.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class ScoreBookTest : public ::testing::Test {
protected:
    void SetUp() override { session.setPlayerName("Lotte"); }

    TempFolder folder;
    std::filesystem::path file = folder.path() / "Data" / "scores1.dat";
    ScriptedDialogs dialogs;
    Session session{folder.path(), file};
    ScoreBook book{session, dialogs};
};

} // namespace

TEST_F(ScoreBookTest, EveryCheckedExerciseIsSavedAndTheListShowsTheFile)
{
    std::vector<std::vector<std::string>> heard;
    book.setLinesListener([&](const std::vector<std::string>& lines) { heard.push_back(lines); });
    EXPECT_EQ(book.lines(), scoreListLines(ScoreTable{}));

    // No file yet: the first exercise creates it.
    book.recordCheckedExercise(2, 2);
    book.recordCheckedExercise(2, 2);
    book.recordCheckedExercise(4, 2);
    std::string expected = "\"Lotte\",4,2\r\n\"Lotte\",2,2\r\n\"Lotte\",2,2\r\n";
    for (int k = 4; k <= 10; ++k)
        expected += "\"\",0,0\r\n";
    EXPECT_EQ(readBytes(file), expected);
    ASSERT_EQ(book.lines().size(), 10u);
    EXPECT_EQ(book.lines()[0], "1. Lotte" + std::string(22, ' ') + "4    2");
    // Each exercise reads the file twice: before and after entering the points.
    ASSERT_EQ(heard.size(), 6u);
    EXPECT_EQ(heard.back(), book.lines());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ScoreBookTest, WorksOnWhatTheFileHoldsAtThatMoment)
{
    book.recordCheckedExercise(6, 1);
    // Another copy of the program wrote the file in the meantime.
    writeBytes(file, "\"Kim\",30,3\r\n\"Sam\",5,1\r\n");
    book.recordCheckedExercise(8, 1);

    // Lotte's 6 was in the book, but not in the file any more.
    EXPECT_EQ(book.table().slot(1), (ScoreEntry{"Kim", 30, 3}));
    EXPECT_EQ(book.table().slot(2), (ScoreEntry{"Lotte", 8, 1}));
    EXPECT_EQ(book.table().slot(3), (ScoreEntry{"Sam", 5, 1}));
    EXPECT_EQ(book.table().slot(4), ScoreEntry{});
    EXPECT_EQ(readBytes(file), scoreFileBytes(book.table()));
}

TEST_F(ScoreBookTest, AFileThatCannotBeWrittenIsReportedOnceAndPlayGoesOn)
{
    const std::string old = "\"Kim\",30,3\r\n";
    writeBytes(file, old);
    {
        const FileSizeLimit full(0);
        for (int points = 2; points <= 10; points += 2)
            book.recordCheckedExercise(points, 1);
    }
    ASSERT_EQ(dialogs.shown.size(), 1u);
    const ScriptedDialogs::Shown& box = dialogs.shown[0];
    EXPECT_EQ(box.kind, ScriptedDialogs::Shown::Kind::Message);
    EXPECT_EQ(box.text, "De scores konden niet bewaard worden.\nJe kunt gewoon verder spelen.");
    EXPECT_EQ(box.title, "SCORES NIET BEWAARD");
    EXPECT_EQ(box.icon, DialogIcon::Exclamation);

    // The file is as it was, and the list still has its ten lines.
    EXPECT_EQ(readBytes(file), old);
    EXPECT_EQ(book.lines().size(), 10u);
    EXPECT_EQ(book.lines()[0].substr(0, 6), "1. Kim");

    // Once the disk has room again, saving simply works.
    book.recordCheckedExercise(12, 1);
    EXPECT_EQ(book.table().slot(2), (ScoreEntry{"Lotte", 12, 1}));
    EXPECT_EQ(readBytes(file), scoreFileBytes(book.table()));
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(ScoreBookTest, AFolderThatCannotBeMadeIsReportedOnce)
{
    writeBytes(folder.path() / "Data", "a file where the folder should be");
    book.recordCheckedExercise(2, 1);
    book.recordCheckedExercise(4, 1);
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(book.lines().size(), 10u);
}
