#include "progress/ParentGate.h"

#include "platform/Dialogs.h"
#include "platform/RandomSource.h"
#include "progress/ParentGateWait.h"

#include <algorithm>
#include <cmath>

namespace {
int numberFrom3To9(RandomSource& random)
{
    return std::clamp(3 + static_cast<int>(std::floor(random.next() * 7)), 3, 9);
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}
} // namespace

ParentGate::ParentGate(RandomSource& random)
    : m_first(numberFrom3To9(random)), m_second(numberFrom3To9(random))
{
}

std::string ParentGate::question() const
{
    return "Hoeveel is " + std::to_string(m_first) + " x " + std::to_string(m_second) + " ?";
}

bool ParentGate::accepts(const std::string& answer) const
{
    const std::string digits = trimmed(answer);
    return !digits.empty() && digits.size() <= 3 &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           std::stoi(digits) == m_first * m_second;
}

bool passParentGate(RandomSource& random, Dialogs& dialogs, ParentGateWait& wait)
{
    const ParentGate gate(random);
    const std::string answer = dialogs.askTextAfterWait(
        "Dit deel is voor ouders en leerkrachten.\r\n\r\n" + gate.question(), "VOOR DE OUDERS",
        Dialogs::kAnyLength, wait.msLeft());
    if (trimmed(answer).empty())
        return false;
    // A box that let an answer through early: it does not count, right or wrong.
    if (wait.msLeft() > 0)
        return false;
    if (gate.accepts(answer)) {
        wait.passed();
        return true;
    }
    wait.wrongAnswer();
    dialogs.showMessage("Dat antwoord is niet juist.", "VOOR DE OUDERS", DialogIcon::Exclamation);
    return false;
}
