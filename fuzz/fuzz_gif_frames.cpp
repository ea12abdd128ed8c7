// The mascot GIF on any bytes: the byte-search cut, every frame decoded in memory by Qt's GIF
// reader, the elements built by LoadAnimation and the cycle stepped on through every frame.
#include "media/AnimationCycle.h"
#include "media/AnimationFiles.h"
#include "media/GifCutter.h"
#include "media/MascotPictures.h"
#include "media/ui/FrameDecoder.h"
#include "platform/Dialogs.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

class MemoryFile final : public AnimationFiles {
public:
    std::span<const std::uint8_t> bytes;
    bool isRegularFile(const std::string&) const override { return true; }
    std::optional<std::vector<std::uint8_t>> readAll(const std::string&) const override
    {
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    }
};

// What the mascot view does with each frame, without the widget.
class DecodedPictures final : public MascotPictures {
public:
    bool setPicture(std::size_t, const CutFrame& frame) override
    {
        const auto decoded = decodeFrame(frame);
        if (!decoded)
            return false;
        // The view scales by the screen size and draws the image into the frame's rectangle.
        if (decoded->screen.isEmpty() || decoded->image.size() != decoded->rect.size())
            std::abort();
        return true;
    }
    void removePictures(std::size_t) override {}
};

class SilentDialogs final : public Dialogs {
public:
    void showMessage(const std::string&, const std::string&, DialogIcon) override {}
    bool askYesNo(const std::string&, const std::string&, DialogIcon) override { return false; }
    std::string askText(const std::string&, const std::string&) override { return {}; }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The GIF reader is a Qt plugin; the offscreen platform needs no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> file(data, size);
    const GifCut cut = cutGifFrames(file);
    for (const CutFrame& frame : cut.frames) {
        if (frame.sectionStart > frame.bytes.size() || frame.bytes.size() > size + size)
            std::abort();
    }

    MemoryFile files;
    files.bytes = file;
    DecodedPictures pictures;
    SilentDialogs dialogs;
    AnimationCycle cycle(files, pictures, dialogs);
    cycle.LoadAnimation("beertje1.gif");
    const std::size_t elements = cycle.elements().size();
    for (std::size_t k = 0; k < 2 * elements + 2; ++k) {
        cycle.Tick();
        if (cycle.AnimFrame() < 0 || static_cast<std::size_t>(cycle.AnimFrame()) >= elements ||
            cycle.interval() < 0)
            std::abort();
    }
    return 0;
}
