#pragma once

#include "ladder/Task.h"

#include <functional>
#include <string>

// The question over the row, said once for each new row when nothing stands in its way: not
// while it is held (e.g. behind the name box at start-up), nor while the row is hidden. Each
// task has its own (TaskTexts.h); extend's is the question the program always asked.
class SpokenQuestion {
public:
    using Say = std::function<void(const std::string& phrase)>;

    // lblVraag. Tidied for the ear before it is said.
    static constexpr const char* kText = "Welke kleur komt er in het rondje boven het pijltje ?";

    // Says a phrase aloud, cutting off the one before; may be empty.
    explicit SpokenQuestion(Say say) : m_say(std::move(say)) {}

    // A new row of this task is laid out: its question is due.
    void rowLaidOut(Task task)
    {
        m_pending = true;
        m_task = task;
    }
    void hold(bool held) { m_held = held; }
    // Says the question if it is due and nothing stands in its way; a row no longer open
    // (checked meanwhile) has no question left to say.
    void sayIfDue(bool rowHidden, bool rowOpen);
    // Any other phrase, e.g. the name of a colour picked.
    void say(const std::string& phrase) const;

private:
    Say m_say;
    bool m_pending = false;
    bool m_held = false;
    Task m_task = Task::Extend;
};
