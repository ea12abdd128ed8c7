#pragma once

#include "exercise/ColourIndex.h"

#include <array>

class RandomSource;

// The ten colours in the order the next pattern draws them, from ten numbers of the random
// source: each place in turn is swapped with the place that its number, scaled to 0..9 and
// rounded half to even, names.
std::array<ColourIndex, kColourCount> shuffledColours(RandomSource& random);
