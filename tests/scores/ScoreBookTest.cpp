#include "scores/ScoreBook.h"

#include "scores/ScoreFile.h"
#include "scores/ScoreListLine.h"
#include "scores/Session.h"
#include "support/ScriptedDialogs.h"

#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

std::string records(const std::vector<ScoreEntry>& entries)
{
    ScoreTable table;
    for (std::size_t k = 0; k < entries.size(); ++k)
        table.slot(static_cast<int>(k) + 1) = entries[k];
    return scoreFileBytes(table);
}

const std::string kNotSaved =
    "De scores konden niet bewaard worden.\nJe kunt gewoon verder spelen.";

} // namespace

TEST_F(ScoreBookTest, EveryCheckedExerciseIsSavedAndTheListShowsTheFile)
{
    std::vector<std::vector<std::string>> heard;
    book.setLinesListener([&](const std::vector<std::string>& lines) { heard.push_back(lines); });
    EXPECT_EQ(book.lines(), scoreListLines(ScoreTable{}));

    // No file yet: the first exercise creates it.
    book.recordCheckedExercise(2, 2);
    EXPECT_EQ(readBytes(file), records({{"Lotte", 2, 2}}));
    book.recordCheckedExercise(4, 2);
    EXPECT_EQ(readBytes(file), records({{"Lotte", 4, 2}}));
    ASSERT_EQ(book.lines().size(), 10u);
    EXPECT_EQ(book.lines()[0], "1. Lotte" + std::string(22, ' ') + "4    2");
    // Each exercise reads the file twice: before and after entering the points.
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard.back(), book.lines());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ScoreBookTest, AChildWhoGaveNoNameIsSavedAsVriendjeAlsoWhenTheListIsFull)
{
    std::vector<ScoreEntry> others;
    for (int k = 1; k <= 10; ++k)
        others.push_back({"Kind" + std::to_string(k), 9, 1});
    writeBytes(file, records(others));
    session.setPlayerName("");
    book.recordCheckedExercise(2, 1); // does not enter the list
    EXPECT_EQ(readBytes(file), records(others));

    std::filesystem::remove(file);
    book.recordCheckedExercise(4, 1);
    EXPECT_EQ(readBytes(file), records({{"vriendje", 4, 1}}));
    EXPECT_EQ(book.lines()[0], "1. vriendje" + std::string(19, ' ') + "4    1");
}

TEST_F(ScoreBookTest, ASeriesHasOneEntryThatMovesUpAndPushesNoOtherChildOut)
{
    std::vector<ScoreEntry> others;
    for (int k = 1; k <= 10; ++k)
        others.push_back({"Kind" + std::to_string(k), 22 - 2 * k, 1});
    writeBytes(file, records(others)); // 20, 18, ..., 2

    // Ten exercises with the time limit: right, right, wrong, right, ...
    const int points[] = {2, 4, 4, 6, 8, 10, 10, 12, 14, 16};
    for (const int p : points)
        book.recordCheckedExercise(p, 1);

    // Below Kind3's equal 16; Kind10 drops out.
    std::vector<ScoreEntry> expected = {others[0], others[1], others[2], {"Lotte", 16, 1}};
    expected.insert(expected.end(), others.begin() + 3, others.begin() + 9);
    EXPECT_EQ(readBytes(file), records(expected));
    EXPECT_EQ(book.lines()[3].substr(0, 8), "4. Lotte");
}

TEST_F(ScoreBookTest, ANewSeriesMakesANewEntryAndLeavesTheEarlierOnes)
{
    book.recordCheckedExercise(5, 2);
    book.seriesStarted();
    book.recordCheckedExercise(1, 2);
    book.recordCheckedExercise(5, 2); // the same as the first series, placed below it
    book.recordCheckedExercise(6, 2);
    EXPECT_EQ(readBytes(file), records({{"Lotte", 6, 2}, {"Lotte", 5, 2}}));

    // A series at another level is another series too.
    book.seriesStarted();
    book.recordCheckedExercise(7, 3);
    EXPECT_EQ(readBytes(file), records({{"Lotte", 7, 3}, {"Lotte", 6, 2}, {"Lotte", 5, 2}}));
}

TEST_F(ScoreBookTest, AnEntryPushedOutByAnotherCopyTakesNoOtherEntryWithIt)
{
    // An earlier series left the same name, score and level as this one reaches.
    writeBytes(file, records({{"Lotte", 5, 1}}));
    book.seriesStarted();
    book.recordCheckedExercise(5, 1);
    EXPECT_EQ(readBytes(file), records({{"Lotte", 5, 1}, {"Lotte", 5, 1}}));
    // Another copy saved meanwhile and one of the two is gone: this series' own.
    writeBytes(file, records({{"Kim", 30, 3}, {"Lotte", 5, 1}}));
    book.recordCheckedExercise(6, 1);
    EXPECT_EQ(readBytes(file), records({{"Kim", 30, 3}, {"Lotte", 6, 1}, {"Lotte", 5, 1}}));

    // And a series' own identical twin is told from an earlier one by their number.
    book.recordCheckedExercise(7, 1);
    EXPECT_EQ(readBytes(file), records({{"Kim", 30, 3}, {"Lotte", 7, 1}, {"Lotte", 5, 1}}));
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

TEST_F(ScoreBookTest, ADeletedFileMeansAnEmptyListAndStaysCleared)
{
    writeBytes(file, records({{"Kim", 30, 3}, {"Sam", 5, 1}}));
    book.recordCheckedExercise(2, 1);
    std::filesystem::remove(file);
    book.recordCheckedExercise(2, 1); // a wrong answer
    EXPECT_EQ(readBytes(file), records({{"Lotte", 2, 1}}));
    EXPECT_EQ(book.lines()[1], scoreListLine(ScoreTable{}, 2));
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
    EXPECT_EQ(box.text, kNotSaved);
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

TEST_F(ScoreBookTest, AFileThatIsThereButCannotBeReadOrIsReadOnlyIsNeverReplaced)
{
    std::vector<ScoreEntry> ten;
    for (int k = 1; k <= 10; ++k)
        ten.push_back({"Kind" + std::to_string(k), 40 - k, 2});
    const std::string tenRecords = records(ten);
    const struct {
        const char* what;
        std::string bytes;
        std::filesystem::perms perms;
    } cases[] = {
        {"read-only", tenRecords, std::filesystem::perms::owner_read},
        {"larger than any score file", tenRecords + std::string(2 << 20, ' '),
         std::filesystem::perms::owner_read | std::filesystem::perms::owner_write},
    };
    for (const auto& c : cases) {
        writeBytes(file, c.bytes);
        std::filesystem::permissions(file, c.perms);
        ScriptedDialogs boxes;
        ScoreBook other(session, boxes);
        for (const int points : {45, 46})
            other.recordCheckedExercise(points, 1);
        EXPECT_EQ(readBytes(file), c.bytes) << c.what;
        ASSERT_EQ(boxes.shown.size(), 1u) << c.what;
        EXPECT_EQ(boxes.shown[0].text, kNotSaved);
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    }
}

// The run as another user: root may read everything, so a root test takes the part of a
// child's own account.
TEST_F(ScoreBookTest, AnotherUsersUnreadableFileKeepsItsTenEntries)
{
    std::vector<ScoreEntry> ten;
    for (int k = 1; k <= 10; ++k)
        ten.push_back({"Kind" + std::to_string(k), 40 - k, 2});
    const std::string bytes = records(ten);
    writeBytes(file, bytes);
    ::chmod(file.c_str(), 0);
    // A shared folder: everyone may make and replace files in it.
    ::chmod(folder.path().c_str(), 0777);
    ::chmod(file.parent_path().c_str(), 0777);

    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        ScriptedDialogs boxes;
        Session other(folder.path(), file);
        other.setPlayerName("Emma");
        ScoreBook book(other, boxes);
        for (const int points : {45, 46})
            book.recordCheckedExercise(points, 1);
        ::_exit(boxes.shown.size() == 1 && boxes.shown[0].text == kNotSaved ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "told once; status " << status;
    EXPECT_EQ(readBytes(file), bytes);
}

// Two children on one computer, or a shared program folder: copies of the program that save
// at the same instant keep every total.
TEST_F(ScoreBookTest, CopiesSavingAtTheSameInstantKeepEveryTotal)
{
    constexpr int kCopies = 5;
    for (int round = 0; round < 10; ++round) {
        std::filesystem::remove(file);
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        std::vector<pid_t> children;
        for (int copy = 0; copy < kCopies; ++copy) {
            const pid_t child = ::fork();
            if (child == 0) {
                ::close(start[1]);
                char go = 0;
                [[maybe_unused]] const ssize_t n = ::read(start[0], &go, 1); // until closed
                ScriptedDialogs boxes;
                Session other(folder.path(), file);
                other.setPlayerName("Kind" + std::to_string(copy));
                ScoreBook book(other, boxes);
                book.recordCheckedExercise(10 + copy, 1);
                ::_exit(boxes.shown.empty() ? 0 : 1);
            }
            children.push_back(child);
        }
        ::close(start[0]);
        ::close(start[1]); // all go at once
        for (const pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        ScoreTable table;
        ASSERT_EQ(loadScoreTable(file, table), ScoreFileRead::Read);
        std::set<std::string> names;
        for (int k = 1; k <= ScoreTable::kSlots; ++k)
            if (!table.slot(k).name.empty())
                names.insert(table.slot(k).name);
        EXPECT_EQ(names.size(), static_cast<std::size_t>(kCopies)) << "round " << round;
    }
}

TEST_F(ScoreBookTest, LeftoversOfAKilledSaveAreClearedAtStart)
{
    writeBytes(file, records({{"Kim", 30, 3}}));
    writeBytes(file.parent_path() / ".scores1.dat.k1ll3d", "\"Kim\",30");
    ScoreBook started(session, dialogs);
    EXPECT_FALSE(std::filesystem::exists(file.parent_path() / ".scores1.dat.k1ll3d"));
    EXPECT_EQ(readBytes(file), records({{"Kim", 30, 3}}));
}
