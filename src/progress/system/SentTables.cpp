#include "progress/system/SentTables.h"

std::vector<SentTable> progressSentTables(const std::string& runStarted)
{
    const QString started = QString::fromStdString(runStarted);
    return {
        {"child", "child_key", {}, {}},
        {"series", "id", "ended_at IS NOT NULL OR started_at < ?", {started}},
        {"exercise",
         "id",
         "series_id IN (SELECT row_id FROM server_sent WHERE table_name = 'series')",
         {}},
        {"ability_history", "id", {}, {}},
    };
}
