/*
 * Says a laid-out row's question at most once: while held or hidden it stays pending, and a row no
 * longer open drops it unsaid.
 */
#include "exercise/SpokenQuestion.h"

#include "exercise/TaskTexts.h"
#include "media/SpokenText.h"

void SpokenQuestion::sayIfDue(bool rowHidden, bool rowOpen)
{
    if (!m_pending || m_held || rowHidden)
        return;
    m_pending = false;
    if (rowOpen)
        say(spoken::readAloud(std::string(taskSpoken(m_task))));
}

void SpokenQuestion::say(const std::string& phrase) const
{
    if (m_say)
        m_say(phrase);
}
