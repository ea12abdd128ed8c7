#pragma once

#include "media/AnimationFiles.h"
#include "media/GifCutter.h"
#include "media/MascotPictures.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The mascot's files by path, in memory.
class FakeAnimationFiles final : public AnimationFiles {
public:
    // By path; nothing where the file is there but cannot be read.
    std::map<std::string, std::optional<std::vector<std::uint8_t>>> files;
    bool isRegularFile(const std::string& path) const override { return files.count(path) != 0; }
    std::optional<std::vector<std::uint8_t>> readAll(const std::string& path) const override
    {
        return files.at(path);
    }
};

// Keeps the bytes of every frame the cycle hands over, or refuses the chosen ones.
class FakeMascotPictures final : public MascotPictures {
public:
    std::map<std::size_t, std::vector<std::uint8_t>> pictures; // by element
    std::set<std::size_t> failing; // elements whose picture cannot be loaded
    // From this element on, the pictures would take more than a mascot may.
    std::size_t overBudgetFrom = static_cast<std::size_t>(-1);
    PictureOutcome setPicture(std::size_t element, const CutFrame& frame) override
    {
        if (failing.count(element))
            return PictureOutcome::Unreadable;
        if (element >= overBudgetFrom)
            return PictureOutcome::OverBudget;
        pictures[element] = frame.bytes();
        return PictureOutcome::Set;
    }
    void removePictures(std::size_t first) override
    {
        pictures.erase(pictures.lower_bound(first), pictures.end());
    }
};
