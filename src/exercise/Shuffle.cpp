#include "exercise/Shuffle.h"

#include "platform/RandomSource.h"
#include "platform/Rounding.h"

#include <algorithm>
#include <utility>

std::array<ColourIndex, kColourCount> shuffledColours(RandomSource& random)
{
    std::array<ColourIndex, kColourCount> colours{};
    for (int i = 0; i < kColourCount; ++i)
        colours[static_cast<std::size_t>(i)] = ColourIndex(i);
    constexpr int last = kColourCount - 1;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const auto j = static_cast<std::size_t>(
            std::clamp<long long>(roundHalfEven(last * random.next()), 0, last));
        std::swap(colours[i], colours[j]);
    }
    return colours;
}
