#include "media/SpokenText.h"

#include <cctype>
#include <cstring>

namespace spoken {
namespace {

bool isUpperAscii(char c)
{
    return c >= 'A' && c <= 'Z';
}

// Words of two or more capitals, and nothing else, in lower case; one capital stays as it is.
std::string lowerShouting(const std::string& text)
{
    std::string out = text;
    std::size_t i = 0;
    while (i < out.size()) {
        std::size_t end = i;
        while (end < out.size() && std::isalpha(static_cast<unsigned char>(out[end])))
            ++end;
        if (end == i) {
            ++i;
            continue;
        }
        bool allCapitals = end - i >= 2;
        for (std::size_t k = i; k < end && allCapitals; ++k)
            allCapitals = isUpperAscii(out[k]);
        if (allCapitals)
            for (std::size_t k = i; k < end; ++k)
                out[k] = static_cast<char>(out[k] - 'A' + 'a');
        i = end;
    }
    return out;
}

bool endsSentence(char c)
{
    return std::strchr(".!?:", c) != nullptr;
}

} // namespace

std::string readAloud(const std::string& screenText)
{
    // The box texts break their lines after whole sentences, which pause by themselves.
    std::string line;
    for (char c : screenText) {
        if (c == '\r' || c == '\n' || c == '\t')
            line.push_back(' ');
        else
            line.push_back(c);
    }

    std::string tidy;
    for (char c : line) {
        if (c == ' ' && (tidy.empty() || tidy.back() == ' '))
            continue;
        if (std::strchr("?!:;,.", c) != nullptr && !tidy.empty() && tidy.back() == ' ')
            tidy.pop_back();
        tidy.push_back(c);
    }
    while (!tidy.empty() && tidy.back() == ' ')
        tidy.pop_back();
    return lowerShouting(tidy);
}

std::string messageBox(const std::string& text, const std::string& title)
{
    std::string head = readAloud(title);
    const std::string body = readAloud(text);
    if (head.empty())
        return body;
    if (!endsSentence(head.back()))
        head.push_back('.');
    return body.empty() ? head : head + " " + body;
}

std::string goodbye(const std::string& nameShown)
{
    return readAloud("Bedankt, " + nameShown);
}

} // namespace spoken
