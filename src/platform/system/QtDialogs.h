#pragma once

#include "platform/Dialogs.h"

class QWidget;

// Real modal boxes; exec() runs a nested event loop, so timers keep ticking behind them.
class QtDialogs final : public Dialogs {
public:
    void showMessage(const std::string& text, const std::string& title, DialogIcon icon) override;
    bool askYesNo(const std::string& text, const std::string& title, DialogIcon icon) override;
    std::string askText(const std::string& prompt, const std::string& title,
                        int maxLetters) override;
};
