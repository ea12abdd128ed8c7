#pragma once

#include <QString>

#include <string>

class ProgressStore;

// Writes the exercises of one child (all children when childKey is empty) to `file` as CSV,
// whole or not at all: a file of half the rows would look complete. False when it could not
// be written; the file is then as it was.
bool writeExercisesCsv(ProgressStore& store, const std::string& childKey, const QString& file);
