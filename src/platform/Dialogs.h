#pragma once

#include <string>

enum class DialogIcon { Information, Exclamation };

// The modal boxes of the program. Texts are UTF-8. Every call returns only when the box is
// closed; timers go on ticking meanwhile.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A box with one OK button.
    virtual void showMessage(const std::string& text, const std::string& title,
                             DialogIcon icon) = 0;
    // A box with Yes and No; true for Yes.
    virtual bool askYesNo(const std::string& text, const std::string& title, DialogIcon icon) = 0;
    // The same before something is lost for good: No is the default, so that Enter keeps it.
    virtual bool askBeforeLoss(const std::string& text, const std::string& title, DialogIcon icon)
    {
        return askYesNo(text, title, icon);
    }
    // An input box with an empty default answer that takes at most maxLetters letters
    // (kAnyLength: as many as a line of text holds); a cancelled box answers "".
    static constexpr int kAnyLength = 32767;
    virtual std::string askText(const std::string& prompt, const std::string& title,
                                int maxLetters) = 0;
};
