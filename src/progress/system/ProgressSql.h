#pragma once

#include "ladder/Ladder.h"
#include "platform/Moment.h"
#include "progress/ProgressColumns.h"
#include "progress/ProgressSums.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>

// The SQL the progress store speaks to SQLite and PostgreSQL alike.
namespace progress_sql {

QString qs(const std::string& text);
std::string text(const QVariant& value);
// An integer column as an int; -1 for a value beyond int (only a damaged file holds one).
int intOf(const QVariant& value);
// A statement with its values bound in order, run at once.
bool run(QSqlQuery& query, const QString& sql, std::initializer_list<QVariant> values);
bool run(QSqlQuery& query, const QString& sql, const QVariantList& values);
QVariant optionalText(const std::optional<Moment>& moment);

// A kept cell as Qt binds it (NULL of the column's type), and back as read.
QVariant valueOf(const Cell& cell, CellKind kind);
Cell cellOf(const QVariant& value, CellKind kind);

// The columns' names, each behind alias (e.g. "e."), with commas between.
template <class Column> QString namesOf(std::span<const Column> columns, const QString& alias = {})
{
    QStringList names;
    for (const Column& column : columns)
        names << alias + QString::fromUtf8(column.name.data(), qsizetype(column.name.size()));
    return names.join(", ");
}

// "?, ?, ..." for the columns.
template <class Column> QString marksOf(std::span<const Column> columns)
{
    QStringList marks;
    for (std::size_t i = 0; i < columns.size(); ++i)
        marks << "?";
    return marks.join(", ");
}

// Every column's value of the record, in table order, appended to values.
template <class Column, class Record>
void bindAll(std::span<const Column> columns, const Record& record, QVariantList& values)
{
    for (const Column& column : columns)
        values << valueOf(column.write(record), column.kind);
}

// Reads the columns of a row from `first` on, in table order.
template <class Column, class Row>
void readAll(std::span<const Column> columns, const QSqlQuery& query, int first, Row& row)
{
    for (const Column& column : columns)
        column.read(row, cellOf(query.value(first++), column.kind));
}
bool upsertAbility(QSqlQuery& query, const QString& key, const Rating& rating);
// A kept uncertainty as the ladder reads it (negative for NULL), and a kept time in ms since
// 1970 (0 for NULL or unreadable).
double uncertaintyFrom(const QVariant& value);
std::int64_t msFromIso(const QVariant& value);
bool upsertDifficulty(QSqlQuery& query, const QString& kind, const Rating& rating);
bool addHistoryPoint(QSqlQuery& query, const QString& key, const AbilityPoint& point);
bool upsertChild(QSqlQuery& query, const QString& key, const std::string& name);

// Brings the database's schema up to the program's, inside a write transaction begun with the
// engine's statement; the fault's text, or empty when the schema is up to date.
QString migrateSchema(QSqlDatabase& db, const QString& beginWrite);

} // namespace progress_sql
