#pragma once

#include <string>
#include <vector>

// One step of the progress database's schema, from the version before it to `version`.
struct SchemaMigration {
    int version;
    std::vector<std::string> statements;
};

// Every step from an empty database on, oldest first. The SQL is what SQLite and PostgreSQL
// both accept: text keys (no generated ids), INTEGER flags 0/1, ISO 8601 times as text, so that
// the same rows can be copied between the two. A step once released is never changed; a new
// one is added at the end.
const std::vector<SchemaMigration>& progressMigrations();

// The version the last step leads to.
int progressSchemaVersion();

// Fills an empty child_summary from the exercises kept: for a database whose rows came in by
// another way than the store's writes (an older version, a copy). With oneChild, only the
// child bound to its one value.
std::string childSummaryFill(bool oneChild = false);
