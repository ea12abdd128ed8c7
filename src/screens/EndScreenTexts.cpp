#include "screens/EndScreenTexts.h"

namespace end_screen {

std::string caption(std::string_view applicationTitle)
{
    std::string text = "  ";
    text += applicationTitle;
    text += '.';
    return text;
}

std::string closingText()
{
    return "Vond je het de moeite waard ?" + std::string(18, ' ') + "Fijn zo !" +
           std::string(16, ' ') + "Bedankt voor je moeite en ..." + std::string(10, ' ') +
           "tot een volgende keer !";
}

} // namespace end_screen
