#include "screens/Agreement.h"

#include "platform/Cp1252.h"

std::string agreementText(std::string_view fileBytes)
{
    const std::string text = utf8FromCp1252(fileBytes);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone CR would start a line of its own in the text box as well; keep one break.
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
