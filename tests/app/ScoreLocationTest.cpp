/*
 * Pins down where the program keeps its score file, using throwaway program and user folders on
 * the real disk. The mark file in the program folder decides: with it the scores belong in the
 * user's folder, without it in the program's own Data folder. Asking for the location can also
 * create the user's file from the shipped one, so the tests look at the disk after the call as
 * well as at the returned path.
 */
#include "app/ScoreLocation.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kShipped = fs::path(ZOMMEL_RUNTIME_DIR) / "Data" / "scores1.dat";

// A program folder as it lies on disk: Data/scores1.dat as shipped, with or without the mark
// the install step leaves.
struct Folders {
    TempFolder root;
    fs::path program = root.path() / "lib" / "zommel";
    fs::path user = root.path() / "home" / ".local" / "share" / "zommel";

    // The user folder stays a mere path here; it is not created, so a test can tell whether the
    // code under test made it.
    explicit Folders(bool installed)
    {
        fs::create_directories(program / "Data");
        fs::copy_file(kShipped, program / "Data" / "scores1.dat");
        if (installed)
            writeBytes(program / kInstalledMark, "installed\n");
    }
};

// Sorted because directory iteration has no fixed order and callers compare whole lists.
// Subfolders are listed as entries too, and a missing folder gives an empty list.
std::vector<fs::path> filesUnder(const fs::path& folder)
{
    std::vector<fs::path> files;
    if (fs::exists(folder))
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            files.push_back(fs::relative(entry.path(), folder));
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

// Tests run as root, who may write every folder: the choice must not depend on that.
TEST(ScoreLocation, APortableCopyKeepsItsScoresBesideItselfEvenWhenItCannotWriteThere)
{
    Folders f(false);
    fs::permissions(f.program / "Data", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(isInstalledCopy(f.program));
    EXPECT_EQ(dataFolder(f.program, f.user), f.program / "Data");
    EXPECT_EQ(scoreFileLocation(f.program, f.user), f.program / "Data" / "scores1.dat");
    EXPECT_FALSE(fs::exists(f.root.path() / "home")) << "nothing is made for the user";
}

TEST(ScoreLocation, AnInstalledCopyNeverWritesBesideItselfEvenWhenItCould)
{
    Folders f(true);
    // Read before the call, so that the comparison further down shows the program's own file was
    // left as it was.
    const std::string programBefore = readBytes(f.program / "Data" / "scores1.dat");
    EXPECT_TRUE(isInstalledCopy(f.program));
    EXPECT_EQ(dataFolder(f.program, f.user), f.user);
    const fs::path where = scoreFileLocation(f.program, f.user);
    EXPECT_EQ(where, f.user / "scores1.dat");
    // Each user starts from the shipped file, not from anyone else's scores.
    EXPECT_EQ(readBytes(where), readBytes(kShipped));
    EXPECT_EQ(filesUnder(f.user), std::vector<fs::path>{"scores1.dat"}) << "no stray temp file";
    EXPECT_EQ(readBytes(f.program / "Data" / "scores1.dat"), programBefore);
    EXPECT_EQ(filesUnder(f.program),
              (std::vector<fs::path>{"Data", "Data/scores1.dat", kInstalledMark}));
}

TEST(ScoreLocation, TheUsersOwnScoresAreNeverOverwrittenByTheShippedFile)
{
    Folders f(true);
    const std::string earned = "\"Anna\",18,3\r\n\"Bram\",9,2\r\n";
    writeBytes(f.user / "scores1.dat", earned);
    // Asked twice, as on two starts in a row: neither call may copy the shipped file over the
    // earned scores.
    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(scoreFileLocation(f.program, f.user), f.user / "scores1.dat");
    EXPECT_EQ(readBytes(f.user / "scores1.dat"), earned);
}

TEST(ScoreLocation, WithoutAShippedFileTheUserFileIsLeftForTheFirstSave)
{
    Folders f(true);
    fs::remove(f.program / "Data" / "scores1.dat");
    EXPECT_EQ(scoreFileLocation(f.program, f.user), f.user / "scores1.dat");
    EXPECT_FALSE(fs::exists(f.user / "scores1.dat"));
}

TEST(ScoreLocation, InstalledWithNoUserFolderKnownNothingIsSaved)
{
    Folders f(true);
    // An empty user path means no user folder is known. The empty answer says there is no place to
    // save; an installed copy does not fall back on its own folder.
    EXPECT_EQ(dataFolder(f.program, fs::path()), fs::path());
    EXPECT_EQ(scoreFileLocation(f.program, fs::path()), fs::path());
}
