#pragma once

// Numbers uniform in [0, 1). The program's source is seeded once, from a high-resolution
// clock, so that two exercises laid out within the same second still differ.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
};
