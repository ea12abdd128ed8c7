#include "media/AnimationCycle.h"

#include "media/AnimationFiles.h"
#include "media/MascotPictures.h"
#include "platform/Dialogs.h"

#include <algorithm>
#include <optional>

AnimationCycle::AnimationCycle(AnimationFiles& files, MascotPictures& pictures, Dialogs& dialogs)
    : m_files(files), m_pictures(pictures), m_dialogs(dialogs)
{
    m_elements.push_back({std::nullopt, true, kMascotPlace.left, kMascotPlace.top});
}

void AnimationCycle::showNotFound()
{
    m_dialogs.showMessage("Bestand niet gevonden.", "OEPS ! EEN FOUT !", DialogIcon::Exclamation);
}

LoadOutcome AnimationCycle::loadAnimation(const std::string& path)
{
    if (path.empty() || !m_files.isRegularFile(path)) {
        showNotFound();
        return LoadOutcome::NotFound;
    }
    m_timerEnabled = false;
    m_elements.resize(1);
    m_pictures.removePictures(1);

    const auto bytes = m_files.readAll(path);
    if (!bytes) {
        showNotFound();
        return LoadOutcome::Failed;
    }
    const GifCut cut = cutGifFrames(*bytes);
    for (std::size_t element = 0; element < cut.frames.size(); ++element) {
        const PictureOutcome built = buildFrame(element, cut.frames[element]);
        if (built == PictureOutcome::OverBudget && element > 0) {
            // Nothing the child can do about it, and the first frame is a fine picture.
            standStill();
            return LoadOutcome::Still;
        }
        if (built != PictureOutcome::Set) {
            showNotFound();
            return LoadOutcome::Failed;
        }
    }
    if (cut.sectionTooShort) {
        showNotFound();
        return LoadOutcome::Failed;
    }

    m_animFrame = 0;
    m_animLastFrame = static_cast<int>(m_elements.size()) - 1;
    // A first delay beyond what the timer takes (32767 ms) leaves the interval as it was.
    const auto first = m_elements[0].delayMs;
    if (first && *first >= 0 && *first <= 32767)
        m_interval = static_cast<int>(*first);
    m_timerEnabled = true;
    return LoadOutcome::Loaded;
}

void AnimationCycle::standStill()
{
    m_elements.resize(1);
    m_pictures.removePictures(1);
    m_elements[0].visible = true;
    m_animFrame = 0;
    m_animLastFrame = 0;
    m_timerEnabled = false;
}

PictureOutcome AnimationCycle::buildFrame(std::size_t element, const CutFrame& frame)
{
    if (element >= 1) {
        // A hidden copy of element 0, moved by the frame's offset; later elements lie in front.
        MascotElement copy = m_elements[0];
        copy.visible = false;
        copy.left = m_elements[0].left + frame.left * kTwipsPerPixel;
        copy.top = m_elements[0].top + frame.top * kTwipsPerPixel;
        m_elements.push_back(copy);
    }
    m_elements[element].delayMs = frame.delayMs;
    return m_pictures.setPicture(element, frame);
}

void AnimationCycle::Tick()
{
    // After a failed load the frame numbers may still count elements that are gone.
    if (m_animFrame < m_animLastFrame &&
        static_cast<std::size_t>(m_animFrame) + 1 < m_elements.size()) {
        ++m_animFrame;
        m_elements[static_cast<std::size_t>(m_animFrame)].visible = true;
    } else {
        m_animFrame = 0;
        for (std::size_t k = 1; k < m_elements.size(); ++k)
            m_elements[k].visible = false;
    }
    if (const auto delay = m_elements[static_cast<std::size_t>(m_animFrame)].delayMs)
        m_interval = static_cast<int>(std::min<long long>(*delay, 0x7fffffff));
}
