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

std::string closingLines(std::string_view text)
{
    std::string lines;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            std::size_t run = i;
            while (run < text.size() && text[run] == ' ')
                ++run;
            if (run - i >= 2) {
                if (!lines.empty() && run < text.size())
                    lines += '\n';
            } else if (!lines.empty() && run < text.size()) {
                lines += ' ';
            }
            i = run;
            continue;
        }
        lines += text[i++];
    }
    return lines;
}

} // namespace end_screen
