#include "platform/PlayerName.h"

std::string PlayerName;

std::string playerNameFromAnswer(const std::string& answer)
{
    return answer.empty() ? std::string("vriendje") : answer;
}
