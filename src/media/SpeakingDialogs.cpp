#include "media/SpeakingDialogs.h"

#include "media/Narrator.h"
#include "media/SpokenText.h"

void SpeakingDialogs::showMessage(const std::string& text, const std::string& title,
                                  DialogIcon icon)
{
    m_narrator.say(spoken::messageBox(text, title));
    m_boxes.showMessage(text, title, icon);
}

bool SpeakingDialogs::askYesNo(const std::string& text, const std::string& title, DialogIcon icon)
{
    m_narrator.say(spoken::messageBox(text, title));
    return m_boxes.askYesNo(text, title, icon);
}

bool SpeakingDialogs::askBeforeLoss(const std::string& text, const std::string& title,
                                    DialogIcon icon)
{
    m_narrator.say(spoken::messageBox(text, title));
    return m_boxes.askBeforeLoss(text, title, icon);
}

std::string SpeakingDialogs::askText(const std::string& prompt, const std::string& title,
                                     int maxLetters)
{
    return m_boxes.askText(prompt, title, maxLetters);
}
