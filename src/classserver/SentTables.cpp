#include "classserver/SentTables.h"

std::vector<SentTable> progressSentTables(const std::string& runStarted)
{
    const QString started = QString::fromStdString(runStarted);
    return {
        // A child's new spelling goes again; the server keeps the last one.
        {"child", "child_key", {}, {}, "t.child_key || char(10) || t.name", "zommel_put_child"},
        {"series", "id", "ended_at IS NOT NULL OR started_at < ?", {started}, {}, {}},
        {"exercise", "id", {}, {}, {}, {}},
        {"ability_history", "id", {}, {}, {}, {}},
    };
}
