// The mascot GIF on any bytes, through the mascot view as the main screen has it: the
// byte-search cut, every frame decoded in memory by Qt's GIF reader and kept, the cycle stepped
// on through every frame and the view painted.
#include "media/GifCutter.h"
#include "media/ui/MascotView.h"
#include "platform/Dialogs.h"

#include <QApplication>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

namespace {

class SilentDialogs final : public Dialogs {
public:
    void showMessage(const std::string&, const std::string&, DialogIcon) override {}
    bool askYesNo(const std::string&, const std::string&, DialogIcon) override { return false; }
    std::string askText(const std::string&, const std::string&, int) override { return {}; }
    std::string askTextAfterWait(const std::string&, const std::string&, int, int) override
    {
        return {};
    }
};

std::filesystem::path g_folder;
SilentDialogs g_dialogs;

void cleanUp()
{
    std::error_code ignored;
    std::filesystem::remove_all(g_folder, ignored);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Kept to the very end of the process: destroying it from an exit handler, after Qt's own
    // globals are gone, crashes.
    static int qtArgc = 1;
    new QApplication(qtArgc, *argv);
    (void)argc;
    std::string pattern =
        (std::filesystem::temp_directory_path() / "zommel-fuzz-gif-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    g_folder = pattern;
    std::atexit(cleanUp);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> file(data, size);
    for (const CutFrame& frame : cutGifFrames(file).frames)
        if (!frame.head || frame.head->size() > size || frame.section.size() > size)
            std::abort();

    const std::filesystem::path path = g_folder / "beertje1.gif";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    QWidget screen;
    auto* view = new MascotView(g_dialogs, &screen);
    view->setGeometry(104, 312, 139, 170); // where the main screen puts it, in pixels
    view->loadAnimation(path.string());
    const auto& cycle = view->cycle();
    const std::size_t elements = cycle.elements().size();
    if (cycle.timerEnabled() && cycle.animLastFrame() + 1 != static_cast<int>(elements))
        std::abort();
    for (std::size_t k = 0; k < 2 * elements + 2; ++k) {
        view->showNextFrame();
        if (cycle.animFrame() < 0 || static_cast<std::size_t>(cycle.animFrame()) >= elements ||
            cycle.interval() < 0)
            std::abort();
        if (k < 3)
            view->grab();
    }
    return 0;
}
