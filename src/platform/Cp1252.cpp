#include "platform/Cp1252.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace {
// 0x80 to 0x9F; 0 where Windows-1252 defines no character.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// U+0100 to U+017F (Latin Extended-A) without their marks, so that a name such as "Şeyma"
// keeps its letters; the few the code page holds itself (Œ, Š, Ÿ, Ž) never get here.
constexpr std::string_view kLatinExtendedA = "AaAaAaCcCcCcCcDd"
                                             "DdEeEeEeEeEeGgGg"
                                             "GgGgHhHhIiIiIiIi"
                                             "Ii##JjKkkLlLlLlL"
                                             "lLlNnNnNnnNnOoOo"
                                             "OoOoRrRrRrSsSsSs"
                                             "SsTtTtTtUuUuUuUu"
                                             "UuUuWwYyYZzZzZzs";

// The character, or failing that its nearest letters, in Windows-1252; "?" when there are none.
std::string toCp1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return std::string(1, static_cast<char>(c));
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] != 0 && kHigh[i] == c)
            return std::string(1, static_cast<char>(0x80 + i));
    if (c == 0x0132)
        return "IJ";
    if (c == 0x0133)
        return "ij"; // the Dutch ij written as one character
    if (c >= 0x0100 && c <= 0x017F)
        return std::string(1, kLatinExtendedA[c - 0x0100]);
    switch (c) {
    case 0x0218: // Romanian S and T with a comma below
        return "S";
    case 0x0219:
        return "s";
    case 0x021A:
        return "T";
    case 0x021B:
        return "t";
    case 0x018F: // Azerbaijani schwa
        return "E";
    case 0x0259:
        return "e";
    default:
        return "?";
    }
}
} // namespace

std::string utf8FromCp1252(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<std::uint8_t>(ch);
        if (b < 0x80)
            out += ch;
        else if (b < 0xA0)
            appendUtf8(out, kHigh[b - 0x80] != 0 ? kHigh[b - 0x80] : U'\uFFFD');
        else
            appendUtf8(out, b);
    }
    return out;
}

std::string cp1252FromUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<std::uint8_t>(text[i]);
        int extra = b < 0x80           ? 0
                    : (b >> 5) == 0x6  ? 1
                    : (b >> 4) == 0xE  ? 2
                    : (b >> 3) == 0x1E ? 3
                                       : -1;
        if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) {
            out += '?';
            ++i;
            continue;
        }
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            out += '?';
            ++i;
            continue;
        }
        out += toCp1252(c);
        i += extra + 1;
    }
    return out;
}
