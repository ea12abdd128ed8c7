#pragma once

#include "platform/Dialogs.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// For a helper program that must never need to tell anything: a message ends it (exit 3).
struct FailingDialogs final : Dialogs {
    void showMessage(const std::string& text, const std::string&, DialogIcon) override
    {
        std::fprintf(stderr, "%s\n", text.c_str());
        std::exit(3);
    }
    bool askYesNo(const std::string&, const std::string&, DialogIcon) override { return false; }
    bool askNoYes(const std::string&, const std::string&, DialogIcon) override { return false; }
    std::string askText(const std::string&, const std::string&, int) override { return {}; }
    std::string askTextAfterWait(const std::string&, const std::string&, int, int) override
    {
        return {};
    }
};
