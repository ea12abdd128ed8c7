#pragma once

#include <string>

class Dialogs;
class ParentGateWait;
class RandomSource;

// A question a young child does not pass by chance: the product of two numbers from 3 to 9,
// new each time.
class ParentGate {
public:
    explicit ParentGate(RandomSource& random);

    int first() const { return m_first; }
    int second() const { return m_second; }
    // "Hoeveel is 7 x 8 ?"
    std::string question() const;
    // The product typed, with blanks around it or not; nothing else.
    bool accepts(const std::string& answer) const;

private:
    int m_first;
    int m_second;
};

// Asks a new gate question in an input box; false when the answer is wrong or cancelled (a
// wrong answer is told so). After a wrong answer the box keeps its input closed for the wait,
// showing how long; an answer that comes before the wait is over does not count.
bool passParentGate(RandomSource& random, Dialogs& dialogs, ParentGateWait& wait);
