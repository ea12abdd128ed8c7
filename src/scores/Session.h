#pragma once

#include "scores/PlayerName.h"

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
    void setPlayerName(const std::string& answer)
    {
        m_playerName = player_name::fromAnswer(answer);
    }

private:
    std::filesystem::path m_programFolder;
    std::filesystem::path m_scoreFile;
    std::string m_playerName = player_name::kNoName;
};
