/*
 * Turns values between the program's types and Qt's SQL variants, runs prepared statements and
 * brings the schema up to date. The upserts, like addHistoryPoint(), pass their values to run()
 * and return its result; they open no transaction, so a caller that needs several to hold together
 * must open one. migrateSchema() opens and ends its own. A value not known is kept as NULL and
 * read back as the mark the program uses for it.
 */
#include "progress/system/ProgressSql.h"

#include "platform/UniqueId.h"
#include "progress/ProgressSchema.h"

#include <QDateTime>
#include <QSqlError>

#include <cmath>
#include <limits>

namespace progress_sql {

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

// NULL and empty text come out the same.
std::string text(const QVariant& value)
{
    return value.isNull() ? std::string() : value.toString().toStdString();
}

// Read wide first, so a number too large for int is not wrapped: 3000000000 reads as -1, and so
// does text that is no number.
int intOf(const QVariant& value)
{
    bool ok = false;
    const qlonglong wide = value.toLongLong(&ok);
    return ok && wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max()
               ? static_cast<int>(wide)
               : -1;
}

// Values fill the question marks in order, so their count and order must match the statement. On
// false, query.lastError() holds the reason.
bool run(QSqlQuery& query, const QString& sql, std::initializer_list<QVariant> values)
{
    if (!query.prepare(sql))
        return false;
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query.exec();
}

bool run(QSqlQuery& query, const QString& sql, const QVariantList& values)
{
    if (!query.prepare(sql))
        return false;
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query.exec();
}

// The kind matters only for an empty cell: it then gives a NULL of the column's own type, not an
// untyped one.
QVariant valueOf(const Cell& cell, CellKind kind)
{
    if (const auto* whole = std::get_if<std::int64_t>(&cell))
        return QVariant(qlonglong{*whole});
    if (const auto* real = std::get_if<double>(&cell))
        return QVariant(*real);
    if (const auto* textCell = std::get_if<std::string>(&cell))
        return QVariant(qs(*textCell));
    switch (kind) {
    case CellKind::Integer:
    case CellKind::Flag:
        return QVariant(QMetaType(QMetaType::LongLong));
    case CellKind::Real:
        return QVariant(QMetaType(QMetaType::Double));
    case CellKind::Text:
        break;
    }
    return QVariant(QMetaType(QMetaType::QString));
}

// An Integer or Flag that cannot be read as a number becomes an empty cell, as NULL does, and not
// 0.
Cell cellOf(const QVariant& value, CellKind kind)
{
    if (value.isNull())
        return {};
    switch (kind) {
    case CellKind::Integer:
    case CellKind::Flag: {
        bool ok = false;
        const qlonglong whole = value.toLongLong(&ok);
        return ok ? Cell{std::int64_t{whole}} : Cell{};
    }
    case CellKind::Real:
        return value.toDouble();
    case CellKind::Text:
        break;
    }
    return text(value);
}

QVariant optionalText(const std::optional<Moment>& moment)
{
    return moment ? QVariant(qs(isoUtc(*moment))) : QVariant(QMetaType(QMetaType::QString));
}

// A rating's uncertainty as kept: NULL for one the ladder reads from the counts.
static QVariant uncertaintyValue(const Rating& rating)
{
    return rating.uncertainty >= 0.0 && std::isfinite(rating.uncertainty)
               ? QVariant(rating.uncertainty)
               : QVariant(QMetaType(QMetaType::Double));
}

// The way back from uncertaintyValue(): -1.0 stands for not known. NULL is tested by itself, since
// its conversion could pass as 0.0, a known value.
double uncertaintyFrom(const QVariant& value)
{
    bool ok = false;
    const double read = value.toDouble(&ok);
    return !value.isNull() && ok && std::isfinite(read) && read >= 0.0 ? read : -1.0;
}

// Gives 0 for NULL or an unreadable time, the value that upsertAbility() in turn keeps as NULL.
std::int64_t msFromIso(const QVariant& value)
{
    if (value.isNull())
        return 0;
    const QDateTime at = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    return at.isValid() ? at.toMSecsSinceEpoch() : 0;
}

// The whole row is replaced: an uncertainty or time not known now clears the one kept before.
bool upsertAbility(QSqlQuery& query, const QString& key, const Rating& rating)
{
    const QVariant answeredAt = rating.answeredAtMs > 0
                                    ? QVariant(qs(isoUtc(Moment{rating.answeredAtMs, 0})))
                                    : QVariant(QMetaType(QMetaType::QString));
    return run(
        query,
        "INSERT INTO ability (child_key, value, answers, wrong, uncertainty, answered_at)"
        " VALUES (?, ?, ?, ?, ?, ?)"
        " ON CONFLICT (child_key) DO UPDATE SET value = excluded.value,"
        " answers = excluded.answers, wrong = excluded.wrong,"
        " uncertainty = excluded.uncertainty, answered_at = excluded.answered_at",
        {key, rating.value, rating.count, rating.wrong, uncertaintyValue(rating), answeredAt});
}

bool upsertDifficulty(QSqlQuery& query, const QString& kind, const Rating& rating)
{
    return run(query,
               "INSERT INTO difficulty (kind, value, answers, wrong, uncertainty)"
               " VALUES (?, ?, ?, ?, ?)"
               " ON CONFLICT (kind) DO UPDATE SET value = excluded.value,"
               " answers = excluded.answers, wrong = excluded.wrong,"
               " uncertainty = excluded.uncertainty",
               {kind, rating.value, rating.count, rating.wrong, uncertaintyValue(rating)});
}

// Each call makes a new id, so adding the same point twice makes two rows.
bool addHistoryPoint(QSqlQuery& query, const QString& key, const AbilityPoint& point)
{
    return run(query, "INSERT INTO ability_history (id, child_key, at, value) VALUES (?, ?, ?, ?)",
               {qs(newUniqueId()), key, qs(point.at), point.value});
}

// A known key takes the newest spelling of the name; the key itself is used as given.
bool upsertChild(QSqlQuery& query, const QString& key, const std::string& name)
{
    return run(query,
               "INSERT INTO child (child_key, name) VALUES (?, ?)"
               " ON CONFLICT (child_key) DO UPDATE SET name = excluded.name",
               {key, qs(name).trimmed()});
}

// What went wrong, never empty: an empty text would read as success.
static QString faultOf(const QSqlQuery& query)
{
    const QString error = query.lastError().text();
    return error.isEmpty() ? QString("the schema could not be changed") : error;
}

QString migrateSchema(QSqlDatabase& db, const QString& beginWrite)
{
    QSqlQuery query(db);
    // Up to date, the usual case: nothing is written, so a read-only file can still be read.
    if (query.exec("SELECT MAX(version) FROM schema_version") && query.next() &&
        query.value(0).toInt() == progressSchemaVersion())
        return {};
    // Ends the read, so that no open statement stands in the way of the write.
    query.finish();
    // Two programs starting on a new database at once: the write lock makes the second wait
    // and then find the schema made.
    if (!query.exec(beginWrite))
        return faultOf(query);
    // Rolls back after a fault and says what it was.
    const auto rollback = [&](const QString& error) {
        // Runs on a query of its own; the error text was already taken from the failed one as the
        // argument.
        QSqlQuery(db).exec("ROLLBACK");
        return error;
    };
    if (!query.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)") ||
        !query.exec("SELECT MAX(version) FROM schema_version") || !query.next()) {
        return rollback(faultOf(query));
    }
    // MAX over an empty table still gives a row, with NULL in it: a new database counts as version
    // 0 and gets every step.
    const int found = query.value(0).isNull() ? 0 : query.value(0).toInt();
    query.finish();
    if (found > progressSchemaVersion()) {
        // Made by a newer program: left as it is.
        return rollback(
            QString("schema version %1 is newer than %2").arg(found).arg(progressSchemaVersion()));
    }
    // Run in the list's order: with 2 found and steps up to 4, steps 3 and 4 run. They share one
    // transaction, so after a failing statement the rollback undoes the earlier ones too.
    for (const SchemaMigration& step : progressMigrations()) {
        if (step.version <= found)
            continue;
        for (const std::string& statement : step.statements)
            if (!query.exec(qs(statement))) {
                return rollback(faultOf(query));
            }
    }
    // Emptied first, so that the table keeps a single row.
    if (found < progressSchemaVersion() &&
        (!query.exec("DELETE FROM schema_version") ||
         !run(query, "INSERT INTO schema_version (version) VALUES (?)",
              {progressSchemaVersion()}))) {
        return rollback(faultOf(query));
    }
    if (!query.exec("COMMIT")) {
        return rollback(faultOf(query));
    }
    return {};
}

} // namespace progress_sql
