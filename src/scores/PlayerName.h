#pragma once

#include <string>

// The name a child plays under, as the scores, the progress and the goodbye keep it.
namespace player_name {

// As the name box says: "maximum 15 tekens".
inline constexpr int kMaxLetters = 15;
// The name of a child who gave none.
inline constexpr const char* kNoName = "vriendje";

// The answer to the name prompt as typed, cut to kMaxLetters letters, or "vriendje" for an
// empty (or cancelled) one.
inline std::string fromAnswer(const std::string& answer)
{
    if (answer.empty())
        return kNoName;
    // UTF-8: a letter starts at every byte that is not a continuation byte.
    int letters = 0;
    for (std::size_t i = 0; i < answer.size(); ++i)
        if ((static_cast<unsigned char>(answer[i]) & 0xC0) != 0x80 && ++letters > kMaxLetters)
            return answer.substr(0, i);
    return answer;
}

} // namespace player_name
