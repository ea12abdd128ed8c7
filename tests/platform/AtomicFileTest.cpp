#include "platform/AtomicFile.h"

#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Everything in the folder apart from the given file: a failed or finished save must leave no
// temporary file behind.
std::vector<std::string> strayFiles(const std::filesystem::path& folder,
                                    const std::filesystem::path& keep)
{
    std::vector<std::string> stray;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path() != keep)
            stray.push_back(entry.path().filename().string());
    return stray;
}

mode_t modeOf(const std::filesystem::path& file)
{
    struct stat info {};
    ::stat(file.c_str(), &info);
    return info.st_mode & 07777;
}

} // namespace

TEST(AtomicFile, ReplacesTheContentKeepsThePermissionsAndLeavesNoTemporaryFile)
{
    TempFolder folder;
    const auto file = folder.path() / "scores1.dat";
    writeBytes(file, std::string(500, 'x')); // longer than the new content: nothing may remain
    ::chmod(file.c_str(), 0640);

    ASSERT_TRUE(writeFileAtomically(file, "nieuw\r\n"));
    EXPECT_EQ(readBytes(file), "nieuw\r\n");
    EXPECT_EQ(modeOf(file), 0640u);
    EXPECT_TRUE(strayFiles(folder.path(), file).empty());
}

TEST(AtomicFile, ASymbolicLinkIsReplacedAndLendsTheNewFileNoPermissions)
{
    TempFolder folder;
    const auto target = folder.path() / "program";
    writeBytes(target, "#!/bin/sh\n");
    ::chmod(target.c_str(), 04755);
    const auto file = folder.path() / "scores1.dat";
    std::filesystem::create_symlink(target, file);

    ASSERT_TRUE(writeFileAtomically(file, "nieuw\r\n"));
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    EXPECT_EQ(readBytes(file), "nieuw\r\n");
    EXPECT_EQ(modeOf(file), 0644u);
    EXPECT_EQ(readBytes(target), "#!/bin/sh\n");
    EXPECT_EQ(modeOf(target), 04755u);
}

TEST(AtomicFile, CreatesMissingFolders)
{
    TempFolder folder;
    const auto file = folder.path() / "a" / "Data" / "scores1.dat";
    ASSERT_TRUE(writeFileAtomically(file, "inhoud"));
    EXPECT_EQ(readBytes(file), "inhoud");
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFileWholeAndNoTemporaryFile)
{
    TempFolder folder;
    const auto file = folder.path() / "scores1.dat";
    const std::string old = "\"Lotte\",18,2\r\n\"\",0,0\r\n";
    writeBytes(file, old);

    // A disk that fills up halfway through the new content.
    {
        const FileSizeLimit full(10);
        EXPECT_FALSE(writeFileAtomically(file, std::string(100, 'n')));
    }
    EXPECT_EQ(readBytes(file), old);
    EXPECT_EQ(strayFiles(folder.path(), file), std::vector<std::string>{});

    // A disk with no room at all.
    {
        const FileSizeLimit full(0);
        EXPECT_FALSE(writeFileAtomically(file, "n"));
    }
    EXPECT_EQ(readBytes(file), old);
    EXPECT_EQ(strayFiles(folder.path(), file), std::vector<std::string>{});
}

TEST(AtomicFile, FailsWhereTheFileCannotBePut)
{
    TempFolder folder;
    // A folder in the file's place: the rename fails after the temporary file was written.
    const auto folderInTheWay = folder.path() / "in-the-way";
    writeBytes(folderInTheWay / "something", "keep");
    EXPECT_FALSE(writeFileAtomically(folderInTheWay, "new"));
    EXPECT_EQ(readBytes(folderInTheWay / "something"), "keep");
    EXPECT_EQ(strayFiles(folder.path(), folderInTheWay), std::vector<std::string>{});

    // A file where the parent folder should be.
    writeBytes(folder.path() / "Data", "not a folder");
    EXPECT_FALSE(writeFileAtomically(folder.path() / "Data" / "scores1.dat", "new"));
    EXPECT_EQ(readBytes(folder.path() / "Data"), "not a folder");
}
