#pragma once

#include "scores/ScoreTable.h"

#include <filesystem>
#include <string>
#include <string_view>

// The score file: ten records `"Name",Score,Level` + CR LF in Windows-1252.

// A file is read whole or not at all. Ten records of the longest names any version of the
// program let a child type (32,767 letters) fit; a larger file is no score file of ours and
// must not cost unbounded time or memory.
constexpr std::size_t kScoreFileReadLimit = 1024 * 1024;

// A number as the file and the list show it: plain digits ("18", "0"), whatever the locale.
std::string scoreNumberText(ScoreNumber value);

// One record with its CR LF, in Windows-1252.
std::string scoreRecordBytes(const ScoreEntry& entry);
// The whole file: the ten records of slots 1 to 10.
std::string scoreFileBytes(const ScoreTable& table);

// Overwrites the slots from slot 1, one per record. Lenient: LF or CR LF, spaces around
// fields, an unquoted name, blank lines. A record that does not parse leaves its slot as it
// was; records beyond the tenth are ignored.
void readScoreRecords(std::string_view bytes, ScoreTable& table);

enum class ScoreFileRead {
    Read,
    Missing,    // no file: every slot is emptied, so a deleted file means an empty list
    Unreadable, // there, but not to be read (access rights, too large, not a regular file):
                // every slot is left as it was
};
ScoreFileRead loadScoreTable(const std::filesystem::path& file, ScoreTable& table);

// Whether saving may put a new file in the place of this one: not when it is marked
// read-only (no write bit for anyone, which even the administrator's copy respects) or this
// user may not write it. A missing file may be made.
bool mayReplaceScoreFile(const std::filesystem::path& file);

// Removes the temporary files that saves killed half-way left beside the file. Only call it
// while no save can be under way (under the folder's lock).
void removeLeftoverSaves(const std::filesystem::path& file);

enum class ScoreFileSave { Saved, Failed };
// Creates the folder when needed and replaces the file atomically: on failure the old file is
// still there, whole.
ScoreFileSave saveScoreTable(const std::filesystem::path& file, const ScoreTable& table);
