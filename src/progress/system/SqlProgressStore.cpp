#include "progress/system/SqlProgressStore.h"

#include "ladder/Ladder.h"
#include "progress/ProgressBounds.h"
#include "progress/ProgressSchema.h"
#include "progress/system/ProgressSql.h"
#include "scores/PlayerName.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>
#include <initializer_list>
#include <map>

using namespace progress_sql;

SqlProgressStore::SqlProgressStore(SqlEngine engine) : m_engine(std::move(engine))
{
    static std::atomic<int> counter{0};
    m_connection = QString("zommel-progress-%1").arg(++counter);
}

SqlProgressStore::~SqlProgressStore()
{
    closeConnection();
}

std::string SqlProgressStore::childKey(const std::string& name)
{
    const QString key = qs(name).trimmed().toCaseFolded();
    return key.isEmpty() ? std::string(player_name::kNoName) : key.toStdString();
}

QSqlDatabase SqlProgressStore::database() const
{
    return QSqlDatabase::database(m_connection, false);
}

void SqlProgressStore::closeConnection()
{
    if (!QSqlDatabase::contains(m_connection))
        return;
    {
        QSqlDatabase db = database();
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
    m_open = false;
}

bool SqlProgressStore::fail(const QSqlQuery& query)
{
    return fail(query.lastError().text());
}

bool SqlProgressStore::fail(const QString& error)
{
    m_lastError = error;
    return false;
}

bool SqlProgressStore::ready()
{
    if (m_open)
        return true;
    closeConnection();
    QSqlDatabase db = QSqlDatabase::addDatabase(m_engine.driver, m_connection);
    if (!db.isValid())
        return fail("no Qt SQL driver " + m_engine.driver);
    if (m_engine.name)
        m_engine.name(db);
    if (!db.open()) {
        fail(db.lastError().text());
        db = QSqlDatabase();
        closeConnection();
        return false;
    }
    const QString unprepared = m_engine.prepare ? m_engine.prepare(db) : QString();
    if (!unprepared.isEmpty())
        fail(unprepared);
    if (!unprepared.isEmpty() || !migrate(db)) {
        db = QSqlDatabase();
        closeConnection();
        return false;
    }
    m_open = true;
    return true;
}

bool SqlProgressStore::migrate(QSqlDatabase& db)
{
    const QString error = migrateSchema(db, m_engine.beginWrite);
    return error.isEmpty() || fail(error);
}

int SqlProgressStore::schemaVersion()
{
    if (!ready())
        return 0;
    QSqlQuery query(database());
    if (!query.exec("SELECT MAX(version) FROM schema_version") || !query.next())
        return 0;
    return query.value(0).toInt();
}

bool SqlProgressStore::inWriteTransaction(const std::function<bool(QSqlDatabase&)>& work)
{
    if (!ready())
        return false;
    QSqlDatabase db = database();
    QSqlQuery begin(db);
    if (!begin.exec(m_engine.beginWrite))
        return fail(begin);
    QSqlQuery commit(db);
    if (work(db) && commit.exec("COMMIT"))
        return true;
    if (commit.lastError().isValid())
        fail(commit);
    QSqlQuery(db).exec("ROLLBACK");
    return false;
}

namespace {
const QString kImplausible = "a value outside what play can produce";

// A series is written with its first exercise and again with each after: what changes (its
// end, its points) is kept up to date, the rest stays as first written.
QString seriesChanges(const QString& assignment)
{
    QStringList changes;
    for (const SeriesColumn& column : seriesColumns())
        if (column.changes)
            changes << assignment.arg(qs(std::string(column.name)));
    return changes.join(", ");
}

const QString& seriesInsert()
{
    static const QString sql = "INSERT INTO series (child_key, " + namesOf(seriesColumns()) +
                               ") VALUES (?, " + marksOf(seriesColumns()) +
                               ") ON CONFLICT (id) DO UPDATE SET " +
                               seriesChanges("%1 = excluded.%1");
    return sql;
}

const QString& exerciseInsert()
{
    static const QString sql = "INSERT INTO exercise (series_id, child_key, " +
                               namesOf(exerciseColumns()) + ") VALUES (?, ?, " +
                               marksOf(exerciseColumns()) + ") ON CONFLICT (id) DO NOTHING";
    return sql;
}

// The series' columns that go with each exercise read.
std::vector<SeriesColumn> exportedSeriesColumns()
{
    std::vector<SeriesColumn> out;
    for (const SeriesColumn& column : seriesColumns())
        if (!column.csvHeader.empty())
            out.push_back(column);
    return out;
}
} // namespace

bool SqlProgressStore::recordExercise(const SeriesRecord& series, const ExerciseRecord& exercise)
{
    if (!progress_bounds::plausible(series) || !progress_bounds::plausible(exercise))
        return fail(kImplausible);
    const QString key = qs(childKey(series.child));
    return inWriteTransaction([&](QSqlDatabase& db) {
        QSqlQuery q(db);
        if (!upsertChild(q, key, series.child))
            return fail(q);
        QVariantList seriesValues{key};
        bindAll(seriesColumns(), series, seriesValues);
        if (!run(q, seriesInsert(), seriesValues))
            return fail(q);
        QVariantList exerciseValues{qs(series.id), key};
        bindAll(exerciseColumns(), exercise, exerciseValues);
        if (!run(q, exerciseInsert(), exerciseValues))
            return fail(q);
        // A retry of an exercise already kept counts it and moves its ratings only once.
        if (q.numRowsAffected() != 1)
            return true;
        if (!run(q,
                 "INSERT INTO child_summary (child_key, exercises, right_answers, last_checked)"
                 " VALUES (?, 1, ?, ?)"
                 " ON CONFLICT (child_key) DO UPDATE SET"
                 " exercises = child_summary.exercises + 1,"
                 " right_answers = child_summary.right_answers + excluded.right_answers,"
                 " last_checked = CASE WHEN child_summary.last_checked IS NULL"
                 " OR excluded.last_checked > child_summary.last_checked"
                 " THEN excluded.last_checked ELSE child_summary.last_checked END",
                 {key, int(exercise.right), qs(isoUtc(exercise.checked))}))
            return fail(q);
        if (!exercise.ratings)
            return true;
        const RatingsAfter& r = *exercise.ratings;
        if (!upsertAbility(q, key, r.ability) ||
            !addHistoryPoint(q, key, {isoUtc(exercise.checked), r.ability.value}) ||
            !upsertDifficulty(q, qs(r.kind), r.difficulty))
            return fail(q);
        return true;
    });
}

bool SqlProgressStore::readRows(const QString& sql, std::initializer_list<QVariant> values,
                                const std::function<void(const QSqlQuery&)>& row)
{
    if (!ready())
        return false;
    QSqlQuery q(database());
    // Rows are read one by one, never all held at once.
    q.setForwardOnly(true);
    if (!run(q, sql, values))
        return fail(q);
    while (q.next())
        row(q);
    if (q.lastError().isValid())
        return fail(q);
    return true;
}

bool SqlProgressStore::endSeries(const SeriesRecord& series)
{
    if (!progress_bounds::plausible(series))
        return fail(kImplausible);
    if (!ready())
        return false;
    QSqlQuery q(database());
    static const QString sql = "UPDATE series SET " + seriesChanges("%1 = ?") + " WHERE id = ?";
    QVariantList values;
    for (const SeriesColumn& column : seriesColumns())
        if (column.changes)
            values << valueOf(column.write(series), column.kind);
    values << qs(series.id);
    if (!run(q, sql, values))
        return fail(q);
    return true;
}

std::optional<std::vector<ChildSummary>> SqlProgressStore::children()
{
    std::vector<ChildSummary> out;
    // The totals the writes keep: one row a child, however much it played.
    if (!readRows("SELECT c.child_key, c.name, s.last_checked, COALESCE(s.exercises, 0),"
                  " COALESCE(s.right_answers, 0)"
                  " FROM child c LEFT JOIN child_summary s ON s.child_key = c.child_key"
                  " ORDER BY c.child_key",
                  {}, [&](const QSqlQuery& q) {
                      out.push_back({text(q.value(0)), text(q.value(1)), text(q.value(2)),
                                     q.value(3).toInt(), q.value(4).toInt()});
                  }))
        return std::nullopt;
    return out;
}

std::optional<std::vector<DayTotals>> SqlProgressStore::days(const std::string& childKey,
                                                             const std::string& fromDay)
{
    std::vector<DayTotals> out;
    if (!readRows("SELECT local_day, COUNT(*), COUNT(CASE WHEN is_right <> 0 THEN 1 END),"
                  " AVG(duration_ms) FROM exercise"
                  " WHERE child_key = ? AND local_day >= ? GROUP BY local_day ORDER BY local_day",
                  {qs(childKey), qs(fromDay)}, [&](const QSqlQuery& q) {
                      out.push_back({text(q.value(0)), q.value(1).toInt(), q.value(2).toInt(),
                                     q.value(3).toDouble() / 1000.0});
                  }))
        return std::nullopt;
    return out;
}

std::optional<std::vector<PatternTotals>> SqlProgressStore::patterns(const std::string& childKey,
                                                                     const std::string& fromDay)
{
    std::vector<PatternTotals> out;
    if (!readRows("SELECT unit, colours, COUNT(*), COUNT(CASE WHEN is_right <> 0 THEN 1 END),"
                  " AVG(duration_ms) FROM exercise"
                  " WHERE child_key = ? AND local_day >= ? GROUP BY unit, colours"
                  " ORDER BY COUNT(CASE WHEN is_right <> 0 THEN 1 END) * 1.0 / COUNT(*),"
                  " AVG(duration_ms) DESC, unit",
                  {qs(childKey), qs(fromDay)}, [&](const QSqlQuery& q) {
                      out.push_back({text(q.value(0)), q.value(1).toInt(), q.value(2).toInt(),
                                     q.value(3).toInt(), q.value(4).toDouble() / 1000.0});
                  }))
        return std::nullopt;
    return out;
}

std::optional<std::vector<SeriesSummary>>
SqlProgressStore::recentSeries(const std::string& childKey, int limit)
{
    std::vector<SeriesSummary> out;
    if (!readRows("SELECT s.id, s.started_at, s.ended_at, s.finished, s.colours, s.exercises,"
                  " s.time_limit, s.points,"
                  " (SELECT COUNT(*) FROM exercise e WHERE e.series_id = s.id),"
                  " (SELECT COUNT(*) FROM exercise e WHERE e.series_id = s.id"
                  "  AND e.is_right <> 0), s.adaptive"
                  " FROM series s WHERE s.child_key = ? ORDER BY s.started_at DESC, s.id LIMIT ?",
                  {qs(childKey), limit}, [&](const QSqlQuery& q) {
                      out.push_back({text(q.value(0)), text(q.value(1)), text(q.value(2)),
                                     q.value(3).toInt() != 0, q.value(4).toInt(),
                                     q.value(5).toInt(), q.value(6).toInt() != 0,
                                     q.value(7).toInt(), q.value(8).toInt(), q.value(9).toInt(),
                                     q.value(10).toInt() != 0});
                  }))
        return std::nullopt;
    return out;
}

bool SqlProgressStore::forEachExercise(const std::string& childKey,
                                       const std::function<void(const ExerciseRow&)>& row)
{
    static const std::vector<SeriesColumn> withSeries = exportedSeriesColumns();
    static const QString columns =
        "SELECT c.name, e.series_id, " + namesOf(exerciseColumns(), "e.") +
        (withSeries.empty() ? QString() : ", " + namesOf<SeriesColumn>(withSeries, "s.")) +
        // The class server keeps an exercise whose series has not arrived yet.
        " FROM exercise e JOIN child c ON c.child_key = e.child_key"
        " LEFT JOIN series s ON s.id = e.series_id";
    const auto each = [&](const QSqlQuery& q) {
        ExerciseRow read;
        read.child = text(q.value(0));
        read.seriesId = text(q.value(1));
        readAll(exerciseColumns(), q, 2, read);
        readAll<SeriesColumn>(withSeries, q, 2 + int(exerciseColumns().size()), read.series);
        read.series.id = read.seriesId;
        row(read);
    };
    return childKey.empty()
               ? readRows(columns + " ORDER BY e.checked_at, e.id", {}, each)
               : readRows(columns + " WHERE e.child_key = ? ORDER BY e.checked_at, e.id",
                          {qs(childKey)}, each);
}

bool SqlProgressStore::deleteChild(const std::string& childKey)
{
    // Every table by name, so nothing depends on the engine enforcing the cascades.
    const bool deleted = inWriteTransaction([&](QSqlDatabase& db) {
        QSqlQuery q(db);
        for (const char* sql :
             {"DELETE FROM child_setting WHERE child_key = ?",
              "DELETE FROM ability_history WHERE child_key = ?",
              "DELETE FROM ability WHERE child_key = ?", "DELETE FROM exercise WHERE child_key = ?",
              "DELETE FROM series WHERE child_key = ?",
              "DELETE FROM child_summary WHERE child_key = ?",
              "DELETE FROM child WHERE child_key = ?"})
            if (!run(q, sql, {qs(childKey)}))
                return fail(q);
        return true;
    });
    if (deleted && m_engine.afterDelete) {
        QSqlDatabase db = database();
        m_engine.afterDelete(db);
    }
    return deleted;
}

bool SqlProgressStore::mergeChild(const std::string& fromKey, const std::string& intoKey)
{
    if (fromKey == intoKey)
        return fail(QString("a child cannot be merged with itself"));
    return inWriteTransaction([&](QSqlDatabase& db) {
        QSqlQuery q(db);
        if (!run(q, "SELECT COUNT(*) FROM child WHERE child_key IN (?, ?)",
                 {qs(fromKey), qs(intoKey)}) ||
            !q.next())
            return fail(q);
        if (q.value(0).toInt() != 2)
            return fail(QString("both children must be kept"));
        // The kept child's rating and the other's, each counted by the answers behind it.
        if (!run(q,
                 "INSERT INTO ability (child_key, value, answers, wrong, uncertainty, answered_at)"
                 " SELECT ?, value, answers, wrong, uncertainty, answered_at FROM ability"
                 " WHERE child_key = ?"
                 " ON CONFLICT (child_key) DO UPDATE SET"
                 " value = CASE WHEN ability.answers + excluded.answers > 0"
                 " THEN (ability.value * ability.answers + excluded.value * excluded.answers)"
                 " / (ability.answers + excluded.answers) ELSE ability.value END,"
                 " answers = ability.answers + excluded.answers,"
                 " wrong = ability.wrong + excluded.wrong,"
                 // The joined rating is as sure as its answers together make it, and was
                 // last answered when either was.
                 " uncertainty = NULL,"
                 " answered_at = NULLIF(MAX(COALESCE(ability.answered_at, ''),"
                 " COALESCE(excluded.answered_at, '')), '')",
                 {qs(intoKey), qs(fromKey)}))
            return fail(q);
        for (const char* sql : {"UPDATE ability_history SET child_key = ? WHERE child_key = ?",
                                "UPDATE series SET child_key = ? WHERE child_key = ?",
                                "UPDATE exercise SET child_key = ? WHERE child_key = ?"})
            if (!run(q, sql, {qs(intoKey), qs(fromKey)}))
                return fail(q);
        for (const char* sql :
             {"DELETE FROM ability WHERE child_key = ?", "DELETE FROM child WHERE child_key = ?"})
            if (!run(q, sql, {qs(fromKey)}))
                return fail(q);
        // The kept child's totals counted again from its rows, now both children's.
        if (!run(q, "DELETE FROM child_summary WHERE child_key IN (?, ?)",
                 {qs(fromKey), qs(intoKey)}) ||
            !run(q, qs(childSummaryFill(true)), {qs(intoKey)}))
            return fail(q);
        return true;
    });
}

std::optional<Rating> SqlProgressStore::ability(const std::string& child)
{
    Rating rating;
    if (!readRows("SELECT value, answers, wrong, uncertainty, answered_at FROM ability"
                  " WHERE child_key = ?",
                  {qs(childKey(child))}, [&](const QSqlQuery& q) {
                      // A value no play gives (a damaged or hand-made file) counts as never
                      // rated.
                      const Rating read{q.value(0).toDouble(), intOf(q.value(1)), intOf(q.value(2)),
                                        uncertaintyFrom(q.value(3)), msFromIso(q.value(4))};
                      if (ladder::plausible(read))
                          rating = read;
                  }))
        return std::nullopt;
    return rating;
}

std::optional<std::vector<AbilityPoint>> SqlProgressStore::abilityHistory(const std::string& child)
{
    std::vector<AbilityPoint> out;
    if (!readRows("SELECT at, value FROM ability_history WHERE child_key = ? ORDER BY at, id",
                  {qs(childKey(child))}, [&](const QSqlQuery& q) {
                      if (progress_bounds::plausibleValue(q.value(1).toDouble()))
                          out.push_back({text(q.value(0)), q.value(1).toDouble()});
                  }))
        return std::nullopt;
    return out;
}

bool SqlProgressStore::setAbility(const std::string& child, const Rating& rating,
                                  const std::vector<AbilityPoint>& history)
{
    if (!ladder::plausible(rating) || !progress_bounds::plausible(history))
        return fail(kImplausible);
    const QString key = qs(childKey(child));
    return inWriteTransaction([&](QSqlDatabase& db) {
        QSqlQuery q(db);
        if (!upsertChild(q, key, child) || !upsertAbility(q, key, rating))
            return fail(q);
        for (const AbilityPoint& point : history)
            if (!addHistoryPoint(q, key, point))
                return fail(q);
        return true;
    });
}

std::optional<std::vector<KindDifficulty>> SqlProgressStore::difficulties()
{
    std::vector<KindDifficulty> out;
    if (!readRows("SELECT kind, value, answers, wrong, uncertainty FROM difficulty ORDER BY kind",
                  {}, [&](const QSqlQuery& q) {
                      const Rating read{q.value(1).toDouble(), intOf(q.value(2)), intOf(q.value(3)),
                                        uncertaintyFrom(q.value(4))};
                      if (ladder::plausible(read))
                          out.push_back({text(q.value(0)), read});
                  }))
        return std::nullopt;
    return out;
}

bool SqlProgressStore::setDifficulty(const std::string& kind, const Rating& rating)
{
    if (!ladder::plausible(rating))
        return fail(kImplausible);
    if (!ready())
        return false;
    QSqlQuery q(database());
    if (!upsertDifficulty(q, qs(kind), rating))
        return fail(q);
    return true;
}

// The settings' words as kept; anything else reads as "gewoon".
static const char* settingWord(ladder::Challenge challenge)
{
    switch (challenge) {
    case ladder::Challenge::Easy:
        return "easy";
    case ladder::Challenge::Hard:
        return "hard";
    case ladder::Challenge::Usual:
        break;
    }
    return "usual";
}

std::optional<ladder::Challenge> SqlProgressStore::challenge(const std::string& child)
{
    ladder::Challenge challenge = ladder::Challenge::Usual;
    if (!readRows("SELECT challenge FROM child_setting WHERE child_key = ?", {qs(childKey(child))},
                  [&](const QSqlQuery& q) {
                      const QString word = q.value(0).toString();
                      challenge = word == "easy"   ? ladder::Challenge::Easy
                                  : word == "hard" ? ladder::Challenge::Hard
                                                   : ladder::Challenge::Usual;
                  }))
        return std::nullopt;
    return challenge;
}

bool SqlProgressStore::setChallenge(const std::string& child, ladder::Challenge challenge)
{
    if (!ready())
        return false;
    QSqlQuery q(database());
    if (!run(q,
             "INSERT INTO child_setting (child_key, challenge)"
             " SELECT child_key, ? FROM child WHERE child_key = ?"
             " ON CONFLICT (child_key) DO UPDATE SET challenge = excluded.challenge",
             {QString(settingWord(challenge)), qs(childKey(child))}))
        return fail(q);
    return q.numRowsAffected() > 0;
}

std::optional<std::vector<KindDifficulty>> SqlProgressStore::difficultiesFromAnswers()
{
    // Each child's rows in order, so that a row counts only once the ladder knew the child by
    // the rows before it, as a computer's own ladder learns: a new child wins on the way up and
    // would make every kind it passed look easier. A row the time ran out on tells nothing unless
    // it was filled in right.
    std::map<std::string, std::vector<ladder::KnownAnswer>> answers;
    std::string child;
    ladder::Rating known;
    if (!readRows("SELECT child_key, unit, ability_before, is_right FROM exercise"
                  " WHERE ability_before IS NOT NULL AND (timed_out = 0 OR is_right = 1)"
                  " ORDER BY child_key, checked_at, number",
                  {}, [&](const QSqlQuery& q) {
                      if (text(q.value(0)) != child) {
                          child = text(q.value(0));
                          known = ladder::Rating{};
                      }
                      const bool right = q.value(3).toInt() != 0;
                      known.value = q.value(2).toDouble();
                      if (ladder::knownChild(known))
                          answers[text(q.value(1))].push_back({known.value, right});
                      ladder::countAnswer(known, right);
                  }))
        return std::nullopt;
    std::vector<KindDifficulty> out;
    for (const auto& [kind, kindAnswers] : answers)
        if (const auto rating = ladder::difficultyFrom(kindAnswers))
            out.push_back({kind, *rating});
    return out;
}
