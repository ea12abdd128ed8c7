#pragma once

#include "ladder/Ladder.h"
#include "platform/Moment.h"
#include "progress/ProgressSums.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

// The SQL the progress store speaks to SQLite and PostgreSQL alike.
namespace progress_sql {

QString qs(const std::string& text);
std::string text(const QVariant& value);
// An integer column as an int; -1 for a value beyond int (only a damaged file holds one).
int intOf(const QVariant& value);
// A statement with its values bound in order, run at once.
bool run(QSqlQuery& query, const QString& sql, std::initializer_list<QVariant> values);
QVariant optionalText(const std::optional<Moment>& moment);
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
