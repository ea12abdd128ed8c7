#include "progress/system/SentTables.h"

std::vector<SentTable> progressSentTables(const std::string& runStarted)
{
    const QString started = QString::fromStdString(runStarted);
    return {
        {"child", "child_key", {}, {}},
        {"series", "id", "ended_at IS NOT NULL OR started_at < ?", {started}},
        {"exercise", "id", {}, {}},
        {"ability_history", "id", {}, {}},
    };
}
