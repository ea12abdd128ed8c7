#pragma once

#include "media/GifCutter.h"
#include "media/MascotPictures.h"
#include "platform/Twips.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class AnimationFiles;
class Dialogs;

// One element of the image array imgAnimGif.
struct MascotElement {
    std::optional<long long> delayMs; // the frame's delay; nothing until built
    bool visible = false;
    int left = 0; // twips on the main screen
    int top = 0;
};

// Where element 0 lies on the main screen.
inline constexpr TwipsRect kMascotPlace{1560, 4680, 2085, 2550};

enum class LoadOutcome {
    NotFound, // empty path or no such file: nothing changed, the timer runs on as it did
    Failed,   // stopped part-way: the timer stays disabled, the elements built so far stay
    // Sound, but more frames than a mascot may hold: the first frame alone stands still, the
    // timer disabled, and nothing is said.
    Still,
    Loaded,
};

// The mascot: the frames cut from an animated GIF, stacked over element 0, and the cycle that
// tmrAnimGif steps through, each frame shown for its own delay.
class AnimationCycle {
public:
    AnimationCycle(AnimationFiles& files, MascotPictures& pictures, Dialogs& dialogs);

    // Cuts the file into frames, one element each, and starts the cycle at element 0.
    LoadOutcome loadAnimation(const std::string& path);
    // The Timer event of tmrAnimGif.
    void Tick();

    const std::vector<MascotElement>& elements() const { return m_elements; }
    int animFrame() const { return m_animFrame; }
    int animLastFrame() const { return m_animLastFrame; }

    // tmrAnimGif: enabled with interval 0 until the first load; an interval of 0 does not tick.
    int interval() const { return m_interval; }
    bool timerEnabled() const { return m_timerEnabled; }
    bool timerTicks() const { return m_timerEnabled && m_interval > 0; }

private:
    PictureOutcome buildFrame(std::size_t element, const CutFrame& frame);
    void showNotFound();
    void standStill();

    AnimationFiles& m_files;
    MascotPictures& m_pictures;
    Dialogs& m_dialogs;
    std::vector<MascotElement> m_elements;
    int m_animFrame = 0;
    int m_animLastFrame = 0;
    int m_interval = 0;
    bool m_timerEnabled = true;
};
