#pragma once

#include <string>

// The player's name as typed at start-up; read by the score table and the goodbye screen.
extern std::string PlayerName;

// What the start-up stores for an answer to the name prompt: the answer as typed, or
// "vriendje" for an empty (or cancelled) one.
std::string playerNameFromAnswer(const std::string& answer);
