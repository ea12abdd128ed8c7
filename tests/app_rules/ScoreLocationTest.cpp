/*
 * Checks the choice of score file by whether the program's Data folder can take new files. If it
 * can, the scores stay there; if not, the user's folder gets them, starting from a copy of the
 * shipped file. Most tests inject the answer through FakeCheck, and the last two let the real
 * check try the disk.
 */
#include "app/ScoreLocation.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kShipped = fs::path(ZOMMEL_RUNTIME_DIR) / "Data" / "scores1.dat";

// A program folder laid out as installed: Data/scores1.dat as shipped.
struct Folders {
    TempFolder root;
    fs::path program = root.path() / "lib" / "zommel";
    fs::path user = root.path() / "home" / ".local" / "share" / "zommel";

    Folders()
    {
        fs::create_directories(program / "Data");
        fs::copy_file(kShipped, program / "Data" / "scores1.dat");
    }
};

// Tests run as root, where permission bits stop no write; the folder check is injected and
// records what it was asked about.
struct FakeCheck {
    bool answer;
    std::vector<fs::path> asked;
    // The returned function keeps a pointer to this object and writes to its list, so the
    // FakeCheck must outlive every use of it.
    FolderCheck check()
    {
        return [this](const fs::path& folder) {
            asked.push_back(folder);
            return answer;
        };
    }
};

// Not sorted: the callers here expect a single entry, so the order of the directory iteration does
// not matter.
std::vector<fs::path> filesUnder(const fs::path& folder)
{
    std::vector<fs::path> files;
    if (fs::exists(folder))
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            files.push_back(fs::relative(entry.path(), folder));
    return files;
}

} // namespace

TEST(ScoreLocation, AWritableProgramFolderKeepsTheScoresBesideTheProgram)
{
    Folders f;
    FakeCheck writable{true, {}};
    EXPECT_EQ(scoreFileLocation(f.program, f.user, writable.check()),
              f.program / "Data" / "scores1.dat");
    // The check must be asked once, and about the Data folder that holds the scores, not about the
    // program folder above it.
    EXPECT_EQ(writable.asked, std::vector<fs::path>{f.program / "Data"});
    EXPECT_FALSE(fs::exists(f.root.path() / "home")) << "nothing is made for the user";
}

TEST(ScoreLocation, AReadOnlyProgramFolderGivesEachUserACopyOfTheShippedFile)
{
    Folders f;
    FakeCheck readOnly{false, {}};
    const fs::path where = scoreFileLocation(f.program, f.user, readOnly.check());
    EXPECT_EQ(where, f.user / "scores1.dat");
    EXPECT_EQ(readBytes(where), readBytes(kShipped));
    EXPECT_FALSE(readBytes(where).empty());
    EXPECT_EQ(filesUnder(f.user), std::vector<fs::path>{"scores1.dat"}) << "no stray temp file";
    // Copying a file can carry its permissions along, so a read-only shipped file could give a
    // copy in which no score can be saved. The owner's write bit must therefore be set.
    EXPECT_EQ(fs::status(where).permissions() & fs::perms::owner_write, fs::perms::owner_write);
}

TEST(ScoreLocation, TheUsersOwnScoresAreNeverOverwrittenByTheShippedFile)
{
    Folders f;
    const std::string earned = "\"Anna\",18,3\r\n\"Bram\",9,2\r\n";
    writeBytes(f.user / "scores1.dat", earned);
    FakeCheck readOnly{false, {}};
    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(scoreFileLocation(f.program, f.user, readOnly.check()), f.user / "scores1.dat");
    EXPECT_EQ(readBytes(f.user / "scores1.dat"), earned);
}

TEST(ScoreLocation, WithoutAShippedFileTheUserFileIsLeftForTheFirstSave)
{
    Folders f;
    fs::remove(f.program / "Data" / "scores1.dat");
    FakeCheck readOnly{false, {}};
    EXPECT_EQ(scoreFileLocation(f.program, f.user, readOnly.check()), f.user / "scores1.dat");
    EXPECT_FALSE(fs::exists(f.user / "scores1.dat"));
}

TEST(ScoreLocation, WithNoUserFolderKnownTheProgramFolderFileIsUsed)
{
    Folders f;
    FakeCheck readOnly{false, {}};
    // With no user folder to turn to, the program's own file is still named, even though the check
    // says that new files cannot be made there.
    EXPECT_EQ(scoreFileLocation(f.program, fs::path(), readOnly.check()),
              f.program / "Data" / "scores1.dat");
}

TEST(ScoreLocation, TheRealCheckTriesToMakeAFileAndLeavesNoneBehind)
{
    Folders f;
    // The real check creates a file to find out, so the next line makes sure the shipped file is
    // again the only one in the folder.
    EXPECT_TRUE(canCreateFilesIn(f.program / "Data"));
    EXPECT_EQ(filesUnder(f.program / "Data"), std::vector<fs::path>{"scores1.dat"});

    EXPECT_FALSE(canCreateFilesIn(f.root.path() / "missing"));
    // A file standing where the folder should be cannot take new files, even for root.
    writeBytes(f.root.path() / "blocked", "x");
    EXPECT_FALSE(canCreateFilesIn(f.root.path() / "blocked"));
}

TEST(ScoreLocation, AProgramWhoseDataCannotTakeFilesMovesTheScoresToTheUser)
{
    Folders f;
    // A plain file in place of the Data folder makes the real check fail for every user, root
    // included. The shipped file is gone with the folder, so the user's path is returned with
    // nothing to copy.
    fs::remove_all(f.program / "Data");
    writeBytes(f.program / "Data", "not a folder");
    EXPECT_EQ(scoreFileLocation(f.program, f.user), f.user / "scores1.dat");

    // The counterpart with an untouched folder: the same call without an injected check keeps the
    // scores beside the program.
    Folders portable;
    EXPECT_EQ(scoreFileLocation(portable.program, portable.user),
              portable.program / "Data" / "scores1.dat");
}
