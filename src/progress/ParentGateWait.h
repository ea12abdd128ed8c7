#pragma once

#include <cstdint>

class Clock;

// How long the parents' question stays closed after wrong answers: twice as long after each
// one (2, 4, 8, 16, 32 seconds, then a minute), so that guessing takes hours where it took
// minutes; a right answer opens it again at once. On the monotonic clock: setting the
// computer's time does not shorten it.
class ParentGateWait {
public:
    explicit ParentGateWait(const Clock& clock);

    // Milliseconds until the next answer counts; 0 when it counts now.
    int msLeft() const;
    int wrongAnswers() const { return m_wrong; }
    void wrongAnswer();
    void passed();

    // The wait after this many wrong answers in a row.
    static int delayMs(int wrongAnswers);

private:
    const Clock& m_clock;
    int m_wrong = 0;
    std::int64_t m_openAtMs = 0;
};
