#pragma once

#include "platform/UrlOpener.h"

class QtUrlOpener final : public UrlOpener {
public:
    bool openUrl(const std::string& url) override;
};
