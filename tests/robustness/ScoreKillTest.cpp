// A power cut or a killed process while the scores are being saved must never cost the table:
// the saver is killed with SIGKILL at random moments, many times over, and after every kill
// the file holds ten whole records, with the content of the last finished save or of the one
// that was under way.
#include "scores/ScoreFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <poll.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

struct Saver {
    pid_t pid = -1;
    int out = -1; // read end of its stdout
};

Saver startSaver(const fs::path& file)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        ::execl(ZOMMEL_SCORE_SAVER, ZOMMEL_SCORE_SAVER, file.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    return {pid, pipeEnds[0]};
}

// Reads what the saver wrote until `enough` says stop or the pipe closes; `last` becomes the
// score of its last whole line, the last finished save.
void readAcknowledged(int fd, std::string& buffer, int& last,
                      const std::function<bool(int)>& enough)
{
    char chunk[4096];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 10000) <= 0)
            return; // nothing for ten seconds: the caller sees it from `last`
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n <= 0)
            return;
        buffer.append(chunk, static_cast<std::size_t>(n));
        for (auto end = buffer.find('\n'); end != std::string::npos; end = buffer.find('\n')) {
            last = std::stoi(buffer.substr(0, end));
            buffer.erase(0, end + 1);
        }
        if (enough(last))
            return;
    }
}

std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(ScoreKill, AKilledSaveLeavesTheOldOrTheNewTableNeverLessNeverAMix)
{
    const TempFolder temp;
    const fs::path& folder = temp.path();
    const fs::path file = folder / "Data" / "scores1.dat";

    std::mt19937 random(std::random_device{}());
    const int kills = 200;
    int acknowledged = 0; // the highest score whose save is known to have finished
    int killsBeforeTheReport = 0;
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const Saver saver = startSaver(file);
        ASSERT_GT(saver.pid, 0);
        std::string buffer;
        // Let it finish a save first, then kill it somewhere within the next few saves.
        const int before = acknowledged;
        readAcknowledged(saver.out, buffer, acknowledged,
                         [before](int last) { return last > before; });
        ASSERT_GT(acknowledged, before) << "the saver finished no save";
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 15000)(random)));
        ::kill(saver.pid, SIGKILL);
        readAcknowledged(saver.out, buffer, acknowledged, [](int) { return false; });
        ::close(saver.out);
        int status = 0;
        ASSERT_EQ(::waitpid(saver.pid, &status, 0), saver.pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        // Exactly ten records, in the program's own form.
        const std::string bytes = readFile(file);
        ScoreTable table;
        for (int k = 1; k <= ScoreTable::kSlots; ++k)
            table.slot(k).score = -1;
        readScoreRecords(bytes, table);
        ASSERT_EQ(bytes, scoreFileBytes(table)) << "not ten whole records:\n" << bytes;

        // The old content or the new one: the last finished save, or the one under way.
        const auto best = static_cast<int>(table.slot(1).score);
        ASSERT_TRUE(best == acknowledged || best == acknowledged + 1)
            << "best " << best << ", last finished save " << acknowledged;
        killsBeforeTheReport += best == acknowledged + 1;
        acknowledged = best;
        // Every slot holds a score that really was entered, best first, then empty slots.
        for (int k = 1; k <= ScoreTable::kSlots; ++k) {
            const int score = best - k + 1;
            const ScoreEntry expected =
                score >= 1 ? ScoreEntry{"Lotte", score, 1 + score % 3} : ScoreEntry{};
            ASSERT_EQ(table.slot(k), expected) << "slot " << k;
        }
    }
    // How often a kill fell between the rename and the report (the new content then stands).
    RecordProperty("killsBeforeTheReport", killsBeforeTheReport);

    // A killed save's temporary file never takes the file's place, and the next copy that
    // starts clears it away: only the last kill's may still be there.
    int strays = 0;
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        strays += entry.path() != file;
    EXPECT_LE(strays, 1);
}
