#include "scores/ScoreFile.h"

#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/FileRead.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string_view trimmed(std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<ScoreNumber> parseNumber(std::string_view field)
{
    if (field.empty())
        return std::nullopt;
    const char* end = field.data() + field.size();
    ScoreNumber whole = 0;
    if (const auto [ptr, ec] = std::from_chars(field.data(), end, whole);
        ec == std::errc() && ptr == end)
        return whole;
    // The program writes plain digits, but the format allows any decimal number ("7.5", "2e1"):
    // such a number counts by its whole part. One beyond any whole number here does not parse.
    double value = 0;
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    const double floored = std::floor(value);
    constexpr double kLimit = 0x1p63; // 2 to the 63rd, the first number beyond ScoreNumber
    if (floored < -kLimit || floored >= kLimit)
        return std::nullopt;
    return static_cast<ScoreNumber>(floored);
}

// One line of the file: a name (quoted or not) and two numbers, separated by commas.
std::optional<ScoreEntry> parseRecord(std::string_view line)
{
    line = trimmed(line);
    std::string_view name;
    std::string_view rest;
    if (line.starts_with('"')) {
        const auto close = line.find('"', 1);
        if (close == std::string_view::npos)
            return std::nullopt;
        name = line.substr(1, close - 1);
        rest = trimmed(line.substr(close + 1));
        if (!rest.starts_with(','))
            return std::nullopt;
        rest.remove_prefix(1);
    } else {
        const auto comma = line.find(',');
        if (comma == std::string_view::npos)
            return std::nullopt;
        name = trimmed(line.substr(0, comma));
        rest = line.substr(comma + 1);
    }
    const auto comma = rest.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    const auto score = parseNumber(trimmed(rest.substr(0, comma)));
    const auto level = parseNumber(trimmed(rest.substr(comma + 1)));
    if (!score || !level)
        return std::nullopt;
    return ScoreEntry{utf8FromCp1252(name), *score, *level};
}

// The format cannot escape a double quote, and a line break would split the record.
std::string storableName(const std::string& name)
{
    std::string out = name;
    for (char& c : out) {
        if (c == '"')
            c = '\'';
        else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    }
    return cp1252FromUtf8(out);
}

} // namespace

std::string scoreNumberText(ScoreNumber value)
{
    return std::to_string(value);
}

std::string scoreRecordBytes(const ScoreEntry& entry)
{
    return '"' + storableName(entry.name) + "\"," + scoreNumberText(entry.score) + ',' +
           scoreNumberText(entry.level) + "\r\n";
}

std::string scoreFileBytes(const ScoreTable& table)
{
    std::string out;
    for (int k = 1; k <= ScoreTable::kSlots; ++k)
        out += scoreRecordBytes(table.slot(k));
    return out;
}

void readScoreRecords(std::string_view bytes, ScoreTable& table)
{
    bytes = bytes.substr(0, kScoreFileReadLimit);
    int k = 0;
    while (!bytes.empty() && k < ScoreTable::kSlots) {
        const auto end = bytes.find_first_of("\r\n");
        const std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (trimmed(line).empty())
            continue; // blank lines, and the LF of a CR LF
        ++k;
        if (const auto entry = parseRecord(line))
            table.slot(k) = *entry;
    }
}

ScoreFileRead loadScoreTable(const std::filesystem::path& file, ScoreTable& table)
{
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0 && errno == ENOENT) {
        table = ScoreTable{};
        return ScoreFileRead::Missing;
    }
    const auto bytes = readWholeFile(file, kScoreFileReadLimit);
    if (!bytes)
        return ScoreFileRead::Unreadable;
    readScoreRecords(*bytes, table);
    return ScoreFileRead::Read;
}

bool mayReplaceScoreFile(const std::filesystem::path& file)
{
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return errno == ENOENT;
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return false;
    return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0;
}

void removeLeftoverSaves(const std::filesystem::path& file)
{
    // The names writeFileAtomically gives its temporary files: "." + name + "." + six letters.
    const std::string prefix = "." + file.filename().string() + ".";
    std::error_code error;
    for (std::filesystem::directory_iterator it(file.parent_path(), error), end;
         !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() == prefix.size() + 6 && name.starts_with(prefix) &&
            it->symlink_status(error).type() == std::filesystem::file_type::regular) {
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

ScoreFileSave saveScoreTable(const std::filesystem::path& file, const ScoreTable& table)
{
    if (file.empty())
        return ScoreFileSave::Failed; // nowhere to keep scores: never the current folder
    return writeFileAtomically(file, scoreFileBytes(table)) ? ScoreFileSave::Saved
                                                            : ScoreFileSave::Failed;
}
