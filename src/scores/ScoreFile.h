#pragma once

#include "scores/ScoreTable.h"

#include <filesystem>
#include <string>
#include <string_view>

// The score file: ten records `"Name",Score,Level` + CR LF in Windows-1252.

// Only this much of the file is looked at; ten records need a few hundred bytes, and a huge
// or foreign file must not cost unbounded time or memory.
constexpr std::size_t kScoreFileReadLimit = 64 * 1024;

// A number as the file and the list show it: plain digits for whole numbers ("18", "0"),
// "." before a fraction whatever the locale.
std::string scoreNumberText(double value);

// One record with its CR LF, in Windows-1252.
std::string scoreRecordBytes(const ScoreEntry& entry);
// The whole file: the ten records of slots 1 to 10.
std::string scoreFileBytes(const ScoreTable& table);

// Overwrites the slots from slot 1, one per record. Lenient: LF or CR LF, spaces around
// fields, an unquoted name, blank lines. A record that does not parse leaves its slot as it
// was; records beyond the tenth are ignored.
void readScoreRecords(std::string_view bytes, ScoreTable& table);

enum class ScoreFileRead { Read, NotRead };
// A missing or unreadable file leaves every slot as it was.
ScoreFileRead LoadScoreTable(const std::filesystem::path& file, ScoreTable& table);

enum class ScoreFileSave { Saved, Failed };
// Creates the folder when needed and replaces the file atomically: on failure the old file is
// still there, whole.
ScoreFileSave SaveScoreTable(const std::filesystem::path& file, const ScoreTable& table);
