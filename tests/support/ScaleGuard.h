#pragma once

#include "platform/Twips.h"

// Sets the run's scale for one test and puts the design size back afterwards, so that no other
// test sees it.
class ScaleGuard {
public:
    explicit ScaleGuard(double scale, bool followsScreen = false)
    {
        setLayoutScale(scale);
        setLayoutScaleFollowsScreen(followsScreen);
    }
    ~ScaleGuard()
    {
        setLayoutScale(1.0);
        setLayoutScaleFollowsScreen(false);
    }
    ScaleGuard(const ScaleGuard&) = delete;
    ScaleGuard& operator=(const ScaleGuard&) = delete;
};
