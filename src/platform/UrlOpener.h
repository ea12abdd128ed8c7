#pragma once

#include <string>

// Hands a URL (mailto: or a web address) to the desktop. Never blocks, never throws.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool openUrl(const std::string& url) = 0;
};
