#pragma once

#include <cstddef>

struct CutFrame;

enum class PictureOutcome {
    Set,
    Unreadable, // the frame's picture cannot be loaded
    // A sound picture, but with those before it more than a mascot may take in memory.
    OverBudget,
};

// The pictures of the mascot's elements, kept by the screen: the rules decide which frame goes
// into which element, the screen decodes and draws it.
class MascotPictures {
public:
    virtual ~MascotPictures() = default;
    // Decodes the frame as the picture of element `element`; unless set, the element keeps the
    // picture it had.
    virtual PictureOutcome setPicture(std::size_t element, const CutFrame& frame) = 0;
    // Elements `first` and up have been removed.
    virtual void removePictures(std::size_t first) = 0;
};
