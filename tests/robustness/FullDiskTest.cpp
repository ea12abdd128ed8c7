// A disk with a few kilobytes left: the progress database must not take the bytes the top-10
// needs. A real small file system (tmpfs, mounted in a mount namespace of the test's own), with
// the database, its log and the score file on it as the program keeps them.
#include "platform/UniqueId.h"
#include "progress/system/RunProgress.h"
#include "scores/ScoreFile.h"
#include "support/FakeClock.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

constexpr int kNoMount = 77; // the machine lets the test mount nothing: skipped
constexpr int kScoresLost = 10;

std::uintmax_t freeBytes(const std::filesystem::path& folder)
{
    struct statvfs fs {};
    ::statvfs(folder.c_str(), &fs);
    return static_cast<std::uintmax_t>(fs.f_bavail) * fs.f_frsize;
}

// Takes every byte of the folder's file system but `left`.
void fillLeaving(const std::filesystem::path& folder, std::uintmax_t left)
{
    const auto filler = folder / "filler";
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::vector<char> block(4096, 'x');
    while (::write(fd, block.data(), block.size()) == static_cast<ssize_t>(block.size())) {
    }
    ::fsync(fd);
    const off_t full = ::lseek(fd, 0, SEEK_END);
    ::ftruncate(fd, full - static_cast<off_t>(left));
    ::close(fd);
}

SeriesRecord series()
{
    SeriesRecord s;
    s.id = newUniqueId();
    s.child = "Lotte";
    s.started = Moment{1797415200000, 60};
    return s;
}

ExerciseRecord exercise(int number)
{
    ExerciseRecord e;
    e.id = newUniqueId();
    e.number = number;
    e.checked = Moment{1797415200000 + number * 5000, 60};
    e.unit = "AB";
    e.colours = 2;
    e.right = true;
    e.rightCircles = 6;
    e.durationMs = 4000;
    e.points = 1;
    return e;
}

void writeFile(const char* file, const std::string& text)
{
    const int fd = ::open(file, O_WRONLY);
    if (fd >= 0) {
        [[maybe_unused]] const auto written = ::write(fd, text.data(), text.size());
        ::close(fd);
    }
}

// Mounts made from here on are this process's alone: as root at once, otherwise as root of a
// user namespace of its own.
bool ownMountNamespace()
{
    if (::unshare(CLONE_NEWNS) == 0)
        return true;
    const auto uid = ::getuid();
    const auto gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    writeFile("/proc/self/setgroups", "deny");
    writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
    writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    return true;
}

// In a process of its own: a 1 MB disk, a series played down to 16 KB free, then the top-10
// saved as the check saves it.
[[noreturn]] void playOnASmallDisk(const std::filesystem::path& disk)
{
    if (!ownMountNamespace() || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m,mode=0700") != 0)
        ::_exit(kNoMount);
    int argc = 1;
    char name[] = "small-disk";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    const auto data = disk / "Data";
    std::filesystem::create_directories(data);
    ScoreTable table;
    table.slot(1) = {"Sem", 9, 2};
    if (saveScoreTable(data / "scores1.dat", table) != ScoreFileSave::Saved)
        ::_exit(2);
    FakeClock clock;
    {
        RunProgress run(data / "zommel.sqlite", {}, clock, ServerAddressResult{});
        const SeriesRecord s = series();
        // The database made while there is room.
        for (int number = 1; number <= 3; ++number)
            run.store().recordExercise(s, exercise(number));
        fillLeaving(disk, 16 * 1024);
        for (int number = 4; number <= 10; ++number) {
            run.store().recordExercise(s, exercise(number));
            // The check saves the scores after the exercise.
            table.slot(2) = {"Lotte", number, 2};
            if (saveScoreTable(data / "scores1.dat", table) != ScoreFileSave::Saved)
                ::_exit(kScoresLost);
        }
    }
    ScoreTable read;
    if (loadScoreTable(data / "scores1.dat", read) != ScoreFileRead::Read || !(read == table))
        ::_exit(kScoresLost);
    ::umount(disk.c_str());
    ::_exit(freeBytes(disk) > 0 ? 0 : 3);
}

} // namespace

TEST(FullDisk, TheTopTenIsSavedWhenTheDiskHasSixteenKilobytesLeft)
{
    TempFolder folder;
    const auto disk = folder.file("disk");
    std::filesystem::create_directories(disk);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
        playOnASmallDisk(disk);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == kNoMount)
        GTEST_SKIP() << "no tmpfs can be mounted here (needs root or user namespaces)";
    EXPECT_NE(WEXITSTATUS(status), kScoresLost) << "the database took the score file's bytes";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
