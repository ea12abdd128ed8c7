#pragma once

#include "platform/Dialogs.h"

class Narrator;

// The program's boxes, each message and question said aloud as it opens, for children who
// cannot read yet. The name box is not said: it opens at start-up over the first question,
// which would be cut off, and a child types the name with help anyway.
class SpeakingDialogs final : public Dialogs {
public:
    SpeakingDialogs(Dialogs& boxes, Narrator& narrator) : m_boxes(boxes), m_narrator(narrator) {}

    void showMessage(const std::string& text, const std::string& title, DialogIcon icon) override;
    bool askYesNo(const std::string& text, const std::string& title, DialogIcon icon) override;
    bool askBeforeLoss(const std::string& text, const std::string& title, DialogIcon icon) override;
    std::string askText(const std::string& prompt, const std::string& title,
                        int maxLetters) override;

private:
    Dialogs& m_boxes;
    Narrator& m_narrator;
};
