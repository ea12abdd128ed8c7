#pragma once

#include "platform/Dialogs.h"
#include "ui/LayoutScale.h"

#include <QRect>

class QWidget;

// A window may name a place on the desktop that its boxes must leave uncovered (the button a
// box's text points to), as the global rectangle in this property.
inline constexpr const char* kKeepClearProperty = "zommelKeepClear";

// Where a box of `box`'s size goes when its usual place covers `keepClear`: straight above or
// below it, whichever has room on `screen`; the usual place when nothing is covered.
QRect boxClearOf(const QRect& box, const QRect& keepClear, const QRect& screen);

// Real modal boxes; exec() runs a nested event loop, so timers keep ticking behind them.
// They grow with the scale they are given, the main screen's.
class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(const ui::LayoutScale& scale = {}) : m_scale(scale) {}
    void setScale(const ui::LayoutScale& scale) { m_scale = scale; }

    void showMessage(const std::string& text, const std::string& title, DialogIcon icon) override;
    bool askYesNo(const std::string& text, const std::string& title, DialogIcon icon) override;
    bool askBeforeLoss(const std::string& text, const std::string& title, DialogIcon icon) override;
    std::string askText(const std::string& prompt, const std::string& title,
                        int maxLetters) override;
    std::string askTextAfterWait(const std::string& prompt, const std::string& title,
                                 int maxLetters, int waitMs) override;

private:
    bool ask(const std::string& text, const std::string& title, DialogIcon icon, bool yesFirst);

    ui::LayoutScale m_scale;
};
