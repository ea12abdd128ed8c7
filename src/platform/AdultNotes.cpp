#include "platform/AdultNotes.h"

#include <algorithm>

void AdultNotes::add(const std::string& note)
{
    if (note.empty())
        return;
    // Under the lock throughout, so that a watch taken off is not called after unwatch().
    const std::lock_guard lock(m_mutex);
    if (std::find(m_notes.begin(), m_notes.end(), note) != m_notes.end())
        return;
    m_notes.push_back(note);
    if (m_log != nullptr) {
        std::fprintf(m_log, "zommel: %s\n", note.c_str());
        std::fflush(m_log);
    }
    for (const auto& [number, changed] : m_watches)
        changed();
}

std::vector<std::string> AdultNotes::notes() const
{
    const std::lock_guard lock(m_mutex);
    return m_notes;
}

int AdultNotes::watch(std::function<void()> changed)
{
    const std::lock_guard lock(m_mutex);
    const int number = m_nextWatch++;
    m_watches.emplace(number, std::move(changed));
    return number;
}

void AdultNotes::unwatch(int watch)
{
    const std::lock_guard lock(m_mutex);
    m_watches.erase(watch);
}
