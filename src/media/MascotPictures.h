#pragma once

#include <cstddef>

struct CutFrame;

// The pictures of the mascot's elements, kept by the screen: the rules decide which frame goes
// into which element, the screen decodes and draws it.
class MascotPictures {
public:
    virtual ~MascotPictures() = default;
    // Decodes the frame as the picture of element `element`; false when it cannot be loaded,
    // and the element then keeps the picture it had.
    virtual bool setPicture(std::size_t element, const CutFrame& frame) = 0;
    // Elements `first` and up have been removed.
    virtual void removePictures(std::size_t first) = 0;
};
