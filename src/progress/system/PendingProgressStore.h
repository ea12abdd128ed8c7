#pragma once

#include "progress/ProgressStore.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The run's writes in front of the database. What the database cannot take at once (another
// program holds its write lock, the disk is nearly full, it cannot be opened) waits here, in
// order: in memory, and appended to a file of its own beside the database, synced at every
// write, so that a kill loses nothing. What waits is written as soon as the database takes it
// again, at the next write or flush(); writing it twice changes nothing (every exercise and
// series has its own id). The database is never asked to write while the disk has less than
// kDiskReserve free: those last bytes are the score file's.
//
// Reads go straight to the database; a child's ability and the kinds' difficulties that wait
// here are answered from here, so that the ladder does not fall back while they wait.
class PendingProgressStore final : public ProgressStore {
public:
    // The bytes free to this user on the file system holding `folder`; nothing when unknown.
    using FreeBytes = std::function<std::optional<std::uintmax_t>(const std::filesystem::path&)>;
    static constexpr std::uintmax_t kDiskReserve = 512 * 1024;

    // file: where waiting writes are kept (read back here first: what an earlier run left).
    // deferred: called each time a write is put aside.
    PendingProgressStore(ProgressStore& database, std::filesystem::path file,
                         std::function<void()> deferred = {},
                         FreeBytes freeBytes = systemFreeBytes);

    static std::optional<std::uintmax_t> systemFreeBytes(const std::filesystem::path& folder);

    // Writes what waits, oldest first, up to the first the database does not take; true when
    // nothing waits any more. Asks the database at most once when it cannot write.
    bool flush();
    std::size_t waiting() const { return m_waiting.size(); }

    bool recordExercise(const SeriesRecord& series, const ExerciseRecord& exercise) override;
    bool endSeries(const SeriesRecord& series) override;
    std::optional<std::vector<ChildSummary>> children() override;
    std::optional<std::vector<DayTotals>> days(const std::string& childKey,
                                               const std::string& fromDay) override;
    std::optional<std::vector<PatternTotals>> patterns(const std::string& childKey,
                                                       const std::string& fromDay) override;
    std::optional<std::vector<SeriesSummary>> recentSeries(const std::string& childKey,
                                                           int limit) override;
    bool forEachExercise(const std::string& childKey,
                         const std::function<void(const ExerciseRow&)>& row) override;
    // What waits of the child goes too.
    bool deleteChild(const std::string& childKey) override;
    // Only once nothing of the child to merge still waits: its waiting rows keep their name.
    bool mergeChild(const std::string& fromKey, const std::string& intoKey) override;
    std::optional<Rating> ability(const std::string& child) override;
    std::optional<std::vector<AbilityPoint>> abilityHistory(const std::string& child) override;
    bool setAbility(const std::string& child, const Rating& rating,
                    const std::vector<AbilityPoint>& history) override;
    std::optional<std::vector<KindDifficulty>> difficulties() override;
    bool setDifficulty(const std::string& kind, const Rating& rating) override;
    std::optional<ladder::Challenge> challenge(const std::string& child) override;
    bool setChallenge(const std::string& child, ladder::Challenge challenge) override;

    // One write that waits: an exercise with its series, or only a series' end.
    struct Write {
        SeriesRecord series;
        std::optional<ExerciseRecord> exercise;
    };

private:
    bool apply(const Write& write);
    bool roomOnDisk() const;
    // Puts the write aside; true when it is safely in the file.
    bool defer(Write write);
    // The file holds exactly what waits (removed when nothing does).
    bool rewriteFile();
    void readFile();

    ProgressStore& m_database;
    std::filesystem::path m_file;
    std::function<void()> m_deferred;
    FreeBytes m_freeBytes;
    std::vector<Write> m_waiting;
};
