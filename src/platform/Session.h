#pragma once

#include <filesystem>
#include <string>

// One run of the program: who plays and where the program's files are. Made at start-up and
// handed to the screens and rules that need it.
class Session {
public:
    Session(std::filesystem::path programFolder, std::filesystem::path scoreFile)
        : m_programFolder(std::move(programFolder)), m_scoreFile(std::move(scoreFile))
    {
    }

    // The folder of the program file. Every asset is found from here, whatever the current
    // folder, so the program also works when started from a desktop menu.
    const std::filesystem::path& programFolder() const { return m_programFolder; }
    // Where the top-10 table is read and saved.
    const std::filesystem::path& scoreFile() const { return m_scoreFile; }

    // The name the scores and the goodbye screen show: as typed at start-up, or "vriendje".
    const std::string& playerName() const { return m_playerName; }
    // Takes the answer to the name prompt.
    void setPlayerName(const std::string& answer) { m_playerName = playerNameFromAnswer(answer); }

    // As the name box says: "maximum 15 tekens".
    static constexpr int kMaxNameLetters = 15;

    // The answer as typed, cut to kMaxNameLetters letters, or "vriendje" for an empty (or
    // cancelled) one.
    static std::string playerNameFromAnswer(const std::string& answer)
    {
        if (answer.empty())
            return kNoName;
        // UTF-8: a letter starts at every byte that is not a continuation byte.
        int letters = 0;
        for (std::size_t i = 0; i < answer.size(); ++i)
            if ((static_cast<unsigned char>(answer[i]) & 0xC0) != 0x80 &&
                ++letters > kMaxNameLetters)
                return answer.substr(0, i);
        return answer;
    }

private:
    static constexpr const char* kNoName = "vriendje";

    std::filesystem::path m_programFolder;
    std::filesystem::path m_scoreFile;
    std::string m_playerName = kNoName;
};
