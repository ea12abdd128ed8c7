#pragma once

#include "progress/ProgressStore.h"

#include <QString>

#include <functional>
#include <initializer_list>

class QSqlDatabase;
class QSqlQuery;
class QVariant;

// How one database engine is reached through Qt SQL; the SQL itself is the same for all.
struct SqlEngine {
    QString driver; // "QSQLITE", "QPSQL"
    // Names the database on the connection before it opens (file, host, user, options).
    std::function<void(QSqlDatabase&)> name;
    // Runs once on every new connection, e.g. the engine's settings. An error text gives the
    // connection up.
    std::function<QString(QSqlDatabase&)> prepare;
    // Starts a transaction that writes: it must take the write lock at once, so that two
    // programs writing at the same moment wait for each other instead of failing.
    QString beginWrite = "BEGIN";
    // Runs after a child's data was deleted, e.g. to clear what the engine keeps of old pages.
    std::function<void(QSqlDatabase&)> afterDelete;
};

// The progress store over Qt SQL. The connection is opened at the first call that needs it (so
// opening costs the program's start nothing) and the schema brought to the current version
// then; a connection that cannot be opened or brought up to date is tried again at the next
// call. Every statement is prepared with bound values. One object a thread.
class SqlProgressStore final : public ProgressStore {
public:
    explicit SqlProgressStore(SqlEngine engine);
    ~SqlProgressStore() override;
    SqlProgressStore(const SqlProgressStore&) = delete;
    SqlProgressStore& operator=(const SqlProgressStore&) = delete;

    // The child a name stands for: trimmed, case-folded; "vriendje" for a blank name.
    static std::string childKey(const std::string& name);

    // Why the last call that failed did, in the engine's words; for tests and diagnostics.
    const QString& lastError() const { return m_lastError; }
    // The schema version of the open database; 0 when not open.
    int schemaVersion();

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
    bool deleteChild(const std::string& childKey) override;
    bool mergeChild(const std::string& fromKey, const std::string& intoKey) override;
    std::optional<Rating> ability(const std::string& child) override;
    std::optional<std::vector<AbilityPoint>> abilityHistory(const std::string& child) override;
    bool setAbility(const std::string& child, const Rating& rating,
                    const std::vector<AbilityPoint>& history) override;
    std::optional<std::vector<KindDifficulty>> difficulties() override;
    std::optional<ladder::Challenge> challenge(const std::string& child) override;
    bool setChallenge(const std::string& child, ladder::Challenge challenge) override;
    bool setDifficulty(const std::string& kind, const Rating& rating) override;

    // Each kind's difficulty as every answer kept here in "vanzelf" tells it, by the ability the
    // child had as it answered: on a class server, the whole class's. Only the rows are read,
    // which are only ever added there. A kind whose answers cannot tell yet is missing.
    std::optional<std::vector<KindDifficulty>> difficultiesFromAnswers();

private:
    // The open, current connection, or false.
    bool ready();
    bool migrate(QSqlDatabase& db);
    void closeConnection();
    QSqlDatabase database() const;
    // Runs `work` between beginWrite and COMMIT; rolls back when it or the commit fails.
    bool inWriteTransaction(const std::function<bool(QSqlDatabase&)>& work);
    // Runs a prepared query and hands each row over; false when it could not be read whole.
    bool readRows(const QString& sql, std::initializer_list<QVariant> values,
                  const std::function<void(const QSqlQuery&)>& row);
    bool fail(const QSqlQuery& query);
    bool fail(const QString& error);

    SqlEngine m_engine;
    QString m_connection;
    bool m_open = false;
    QString m_lastError;
};
