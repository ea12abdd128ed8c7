#pragma once

#include "platform/UrlOpener.h"

#include <string>
#include <vector>

// Takes note of every address it is asked to open, and opens none.
class RecordingUrlOpener final : public UrlOpener {
public:
    std::vector<std::string> opened;
    bool openUrl(const std::string& url) override
    {
        opened.push_back(url);
        return true;
    }
};
