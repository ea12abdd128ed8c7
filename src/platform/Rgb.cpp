#include "platform/Rgb.h"

#include <cstdio>

std::string Rgb::hex() const
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", r, g, b);
    return buffer;
}
