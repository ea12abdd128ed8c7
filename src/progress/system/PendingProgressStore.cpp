/*
 * Puts a queue in front of another ProgressStore, backed by a file with one JSON line for each
 * write. An exercise or series end first lets flush() hand over what waits, oldest first, and is
 * then applied itself; when either step fails, defer() adds it to the queue and tries to append
 * its line to the file. The constructor reads the file back, so an earlier run's leftovers lead
 * the queue. The order of m_waiting matters: flush() writes by it, and ability() and
 * difficulties() find the newest rating by it.
 */
#include "progress/system/PendingProgressStore.h"

#include "platform/FileRead.h"
#include "progress/ProgressColumns.h"
#include "progress/system/ProgressSql.h"
#include "progress/system/SqlProgressStore.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QString>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <sys/stat.h>
#include <utility>

namespace {
using progress_sql::qs;

// Far more than an afternoon of play with the database locked; a larger file is not ours.
constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

std::string str(const QJsonValue& value)
{
    return value.toString().toStdString();
}

// The milliseconds go as decimal text, and momentOf() reads them only as text: a bare JSON number
// there would come back as 0.
QJsonObject momentJson(const Moment& moment)
{
    return {{"ms", QString::number(moment.utcMs)}, {"offset", moment.utcOffsetMinutes}};
}

Moment momentOf(const QJsonValue& value)
{
    const QJsonObject o = value.toObject();
    return Moment{o.value("ms").toString().toLongLong(), o.value("offset").toInt()};
}

QJsonObject ratingJson(const Rating& rating)
{
    QJsonObject o{{"value", rating.value}, {"count", rating.count}, {"wrong", rating.wrong}};
    // Left out while not known, as in a file an earlier version wrote.
    if (rating.uncertainty >= 0.0)
        o.insert("uncertainty", rating.uncertainty);
    if (rating.answeredAtMs > 0)
        o.insert("answeredAtMs", static_cast<qint64>(rating.answeredAtMs));
    return o;
}

Rating ratingOf(const QJsonValue& value)
{
    const QJsonObject o = value.toObject();
    // The defaults undo what ratingJson() left out: without its key, uncertainty is -1.0, below
    // the 0.0 from which it counts as known.
    return Rating{o.value("value").toDouble(), o.value("count").toInt(), o.value("wrong").toInt(),
                  o.value("uncertainty").toDouble(-1.0), o.value("answeredAtMs").toInteger(0)};
}

// The declared columns that have a key in the file, as JSON values; a NULL is left out.
template <class Column, class Record>
void putColumns(std::span<const Column> columns, const Record& record, QJsonObject& out)
{
    for (const Column& column : columns) {
        if (column.pendingKey.empty())
            continue;
        const QString key = QString::fromUtf8(column.pendingKey.data(),
                                              static_cast<qsizetype>(column.pendingKey.size()));
        const Cell cell = column.write(record);
        if (std::holds_alternative<std::monostate>(cell))
            continue;
        // The kind picks the JSON type, and takeColumns() must read by the same kind: a flag is
        // written as true or false, not as 1 or 0, since toBool() on a number gives false.
        switch (column.kind) {
        case CellKind::Integer:
            out.insert(key, static_cast<qint64>(wholeOf(cell)));
            break;
        case CellKind::Flag:
            out.insert(key, wholeOf(cell) != 0);
            break;
        case CellKind::Real:
            out.insert(key, std::get<double>(cell));
            break;
        case CellKind::Text:
            out.insert(key, qs(textOf(cell)));
            break;
        }
    }
}

// And back; a key a file of an earlier version lacks reads as the column's NULL.
template <class Column, class Row>
void takeColumns(std::span<const Column> columns, const QJsonObject& in, Row& row)
{
    for (const Column& column : columns) {
        if (column.pendingKey.empty())
            continue;
        const QJsonValue value = in.value(QString::fromUtf8(
            column.pendingKey.data(), static_cast<qsizetype>(column.pendingKey.size())));
        Cell cell;
        if (!value.isUndefined() && !value.isNull()) {
            switch (column.kind) {
            case CellKind::Integer:
                cell = static_cast<std::int64_t>(value.toInt());
                break;
            case CellKind::Flag:
                cell = std::int64_t{value.toBool() ? 1 : 0};
                break;
            case CellKind::Real:
                cell = value.toDouble();
                break;
            case CellKind::Text:
                cell = str(value);
                break;
            }
        }
        column.read(row, cell);
    }
}

// Compact JSON has no line breaks of its own, and one inside a name is written as an escape, so
// the single newline at the end is what readFile() can split at.
QByteArray line(const PendingProgressStore::Write& write)
{
    const SeriesRecord& s = write.series;
    QJsonObject series{{"child", qs(s.child)}, {"started", momentJson(s.started)}};
    putColumns(seriesColumns(), s, series);
    if (s.ended)
        series.insert("ended", momentJson(*s.ended));
    QJsonObject out{{"series", series}};
    if (write.exercise) {
        const ExerciseRecord& e = *write.exercise;
        QJsonObject exercise{{"checked", momentJson(e.checked)}};
        putColumns(exerciseColumns(), e, exercise);
        if (e.ratings)
            exercise.insert("ratings",
                            QJsonObject{{"ability", ratingJson(e.ratings->ability)},
                                        {"kind", qs(e.ratings->kind)},
                                        {"difficulty", ratingJson(e.ratings->difficulty)},
                                        {"abilityBefore", e.ratings->abilityBefore}});
        out.insert("exercise", exercise);
    }
    return QJsonDocument(out).toJson(QJsonDocument::Compact) + '\n';
}

// Nothing for a line that is no JSON object or lacks the series id; an exercise without an id
// refuses the whole line, its series included.
std::optional<PendingProgressStore::Write> writeOf(const QByteArray& bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    const QJsonObject s = root.value("series").toObject();
    PendingProgressStore::Write write;
    takeColumns(seriesColumns(), s, write.series);
    if (write.series.id.empty())
        return std::nullopt;
    write.series.child = str(s.value("child"));
    write.series.started = momentOf(s.value("started"));
    if (s.contains("ended"))
        write.series.ended = momentOf(s.value("ended"));
    if (root.contains("exercise")) {
        const QJsonObject e = root.value("exercise").toObject();
        ExerciseRow row;
        takeColumns(exerciseColumns(), e, row);
        ExerciseRecord& exercise = row.exercise;
        if (exercise.id.empty())
            return std::nullopt;
        exercise.checked = momentOf(e.value("checked"));
        if (e.contains("ratings")) {
            const QJsonObject r = e.value("ratings").toObject();
            exercise.ratings =
                RatingsAfter{ratingOf(r.value("ability")), str(r.value("kind")),
                             ratingOf(r.value("difficulty")), r.value("abilityBefore").toDouble()};
        }
        write.exercise = std::move(exercise);
    }
    return write;
}
} // namespace

// Only the file is read here. m_deferred is not called for what it held, so leftovers wait for the
// next write or flush(). The database must outlive this store.
PendingProgressStore::PendingProgressStore(ProgressStore& database, std::filesystem::path file,
                                           std::function<void()> deferred, FreeBytes freeBytes)
    : m_database(database), m_file(std::move(file)), m_deferred(std::move(deferred)),
      m_freeBytes(std::move(freeBytes))
{
    readFile();
}

std::optional<std::uintmax_t>
PendingProgressStore::systemFreeBytes(const std::filesystem::path& folder)
{
    struct statvfs fs {};
    if (::statvfs(folder.c_str(), &fs) != 0)
        return std::nullopt;
    // Blocks open to ordinary users times the fragment size, widened first so the product is not
    // cut: 100 blocks of 4096 bytes are 409600, below the reserve of 524288.
    return static_cast<std::uintmax_t>(fs.f_bavail) * fs.f_frsize;
}

void PendingProgressStore::readFile()
{
    // A FIFO or a device at the name reads as nothing, at once: the start never waits on it.
    const std::optional<std::string> text = readWholeFile(m_file, kMaxFileBytes);
    if (!text)
        return;
    // A line cut off by a kill in the middle of its write is passed over.
    for (const QByteArray& bytes : QByteArray::fromStdString(*text).split('\n'))
        if (auto write = writeOf(bytes))
            m_waiting.push_back(std::move(*write));
}

bool PendingProgressStore::roomOnDisk() const
{
    // No way to ask, or no answer, counts as room, so an unknown disk does not stop the writes.
    // Exactly kDiskReserve free is still enough.
    if (!m_freeBytes)
        return true;
    const auto free = m_freeBytes(m_file.parent_path());
    return !free || *free >= kDiskReserve;
}

bool PendingProgressStore::apply(const Write& write)
{
    if (!roomOnDisk())
        return false;
    return write.exercise ? m_database.recordExercise(write.series, *write.exercise)
                          : m_database.endSeries(write.series);
}

// Stops at the first refusal to keep the order. With three waiting and the second refused, done is
// 1: the first is erased, the file is rewritten with two, and the answer is false.
bool PendingProgressStore::flush()
{
    std::size_t done = 0;
    while (done < m_waiting.size() && apply(m_waiting[done]))
        ++done;
    if (done == 0)
        return m_waiting.empty();
    m_waiting.erase(m_waiting.begin(), m_waiting.begin() + static_cast<std::ptrdiff_t>(done));
    // Should this fail, the file keeps the writes already made as well; made again in order,
    // they change nothing.
    rewriteFile();
    return m_waiting.empty();
}

// False does not mean lost: the write is in m_waiting by then and a later flush() tries it, but a
// kill could take it.
bool PendingProgressStore::defer(Write write)
{
    const QByteArray bytes = line(write);
    m_waiting.push_back(std::move(write));
    if (m_deferred)
        m_deferred();
    // Near a full disk the file would take the score file's last bytes: memory only then.
    if (!roomOnDisk())
        return false;
    std::error_code ignored;
    std::filesystem::create_directories(m_file.parent_path(), ignored);
    // Only this user reads the children's results.
    // O_NONBLOCK: a FIFO at the name is refused at once instead of holding the screens.
    const int fd =
        ::open(m_file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0)
        return false;
    struct stat st {};
    // O_NONBLOCK refuses a FIFO only while nobody reads it, and a device can still open, so the
    // type is checked as well; asking the descriptor and not the name means the checked file is
    // the one written.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    // One call for the whole line: a short count is a failure, and fsync runs only after a full
    // one, so true means the line was synced.
    const bool whole = ::write(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())) ==
                       static_cast<ssize_t>(bytes.size());
    const bool synced = whole && ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool PendingProgressStore::rewriteFile()
{
    if (m_waiting.empty()) {
        std::error_code ignored;
        std::filesystem::remove(m_file, ignored);
        return !std::filesystem::exists(m_file, ignored);
    }
    // QSaveFile writes beside the target and renames on commit(), so a kill in between leaves the
    // old lines whole. A failed write() makes commit() fail, which is why the loop need not look.
    QSaveFile out(QString::fromStdString(m_file.string()));
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (const Write& write : m_waiting)
        out.write(line(write));
    return out.commit();
}

// When flush() leaves something waiting, apply() is not tried and this write joins the end. True
// means it is in the database or synced to the file.
bool PendingProgressStore::recordExercise(const SeriesRecord& series,
                                          const ExerciseRecord& exercise)
{
    Write write{series, exercise};
    // In order: nothing overtakes what waits.
    if (flush() && apply(write))
        return true;
    return defer(std::move(write));
}

bool PendingProgressStore::endSeries(const SeriesRecord& series)
{
    Write write{series, std::nullopt};
    if (flush() && apply(write))
        return true;
    return defer(std::move(write));
}

// From the database alone, as are days(), patterns(), recentSeries() and forEachExercise(): an
// exercise that waits is not counted until a flush hands it over.
std::optional<std::vector<ChildSummary>> PendingProgressStore::children()
{
    return m_database.children();
}

std::optional<std::vector<DayTotals>> PendingProgressStore::days(const std::string& childKey,
                                                                 const std::string& fromDay)
{
    return m_database.days(childKey, fromDay);
}

std::optional<std::vector<PatternTotals>>
PendingProgressStore::patterns(const std::string& childKey, const std::string& fromDay)
{
    return m_database.patterns(childKey, fromDay);
}

std::optional<std::vector<SeriesSummary>>
PendingProgressStore::recentSeries(const std::string& childKey, int limit)
{
    return m_database.recentSeries(childKey, limit);
}

bool PendingProgressStore::forEachExercise(const std::string& childKey,
                                           const std::function<void(const ExerciseRow&)>& row)
{
    return m_database.forEachExercise(childKey, row);
}

// What waits is dropped before the database deletes, or a later flush() would write the child's
// rows back. A waiting write holds the name and not the key, so the key is worked out for each.
bool PendingProgressStore::deleteChild(const std::string& childKey)
{
    const auto before = m_waiting.size();
    std::erase_if(m_waiting, [&](const Write& write) {
        return SqlProgressStore::childKey(write.series.child) == childKey;
    });
    if (m_waiting.size() != before)
        rewriteFile();
    return m_database.deleteChild(childKey);
}

// Rows still waiting under the old name would bring fromKey back after the merge, so these refuse
// it; other children's waiting writes do not stand in the way.
bool PendingProgressStore::mergeChild(const std::string& fromKey, const std::string& intoKey)
{
    if (!flush() && std::any_of(m_waiting.begin(), m_waiting.end(), [&](const Write& write) {
            return SqlProgressStore::childKey(write.series.child) == fromKey;
        }))
        return false;
    return m_database.mergeChild(fromKey, intoKey);
}

// Searched from the back, so the newest wins: with 3.0 and then 3.2 waiting, 3.2 is the answer.
// Series ends and exercises without ratings are passed over, and the database is asked only when
// no rating waits.
std::optional<Rating> PendingProgressStore::ability(const std::string& child)
{
    const std::string key = SqlProgressStore::childKey(child);
    for (auto write = m_waiting.rbegin(); write != m_waiting.rend(); ++write)
        if (write->exercise && write->exercise->ratings &&
            SqlProgressStore::childKey(write->series.child) == key)
            return write->exercise->ratings->ability;
    return m_database.ability(child);
}

std::optional<std::vector<AbilityPoint>>
PendingProgressStore::abilityHistory(const std::string& child)
{
    return m_database.abilityHistory(child);
}

// Near a full disk this is refused and not put aside, and setDifficulty() and setChallenge() do
// the same.
bool PendingProgressStore::setAbility(const std::string& child, const Rating& rating,
                                      const std::vector<AbilityPoint>& history)
{
    return roomOnDisk() && m_database.setAbility(child, rating, history);
}

std::optional<std::vector<KindDifficulty>> PendingProgressStore::difficulties()
{
    // Without the database's list there is no answer, even when ratings wait: a partial list would
    // pass for the whole.
    auto kinds = m_database.difficulties();
    if (!kinds)
        return kinds;
    // Oldest first, so a later rating of the same kind replaces an earlier one; a kind the
    // database does not know yet is added.
    for (const Write& write : m_waiting) {
        if (!write.exercise || !write.exercise->ratings)
            continue;
        const RatingsAfter& r = *write.exercise->ratings;
        const auto kept = std::find_if(kinds->begin(), kinds->end(),
                                       [&](const KindDifficulty& k) { return k.kind == r.kind; });
        if (kept == kinds->end())
            kinds->push_back({r.kind, r.difficulty});
        else
            kept->rating = r.difficulty;
    }
    return kinds;
}

bool PendingProgressStore::setDifficulty(const std::string& kind, const Rating& rating)
{
    return roomOnDisk() && m_database.setDifficulty(kind, rating);
}

std::optional<ladder::Challenge> PendingProgressStore::challenge(const std::string& child)
{
    return m_database.challenge(child);
}

bool PendingProgressStore::setChallenge(const std::string& child, ladder::Challenge challenge)
{
    return roomOnDisk() && m_database.setChallenge(child, challenge);
}
