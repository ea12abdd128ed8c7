#include "help/HelpFile.h"

#include "platform/Cp1252.h"
#include "platform/FileRead.h"

std::vector<std::string> splitHelpLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size() && lines.size() < static_cast<std::size_t>(kMaxHelpLines)) {
        std::size_t end = bytes.find('\r', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        lines.push_back(utf8FromCp1252(bytes.substr(start, end - start)));
        start = end + 1;
        if (end < bytes.size() && start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
    return lines;
}

std::optional<std::vector<std::string>> readHelpFile(const std::filesystem::path& file)
{
    const auto bytes = readFileStart(file, kMaxHelpFileBytes);
    if (!bytes)
        return std::nullopt;
    return splitHelpLines(*bytes);
}
