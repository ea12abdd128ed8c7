/*
 * Answers a checked row with an optional sound and then a message box, and ends a series with a
 * box of its own. The two clips that tell plays are filled by loadSounds, so that has to run
 * before the first verdict meant to be heard.
 */
#include "exercise/VerdictFeedback.h"

#include "platform/Dialogs.h"

namespace {
const char* const kCrLf = "\r\n";
} // namespace

VerdictFeedback::VerdictFeedback(SoundOutput& sound, Dialogs& dialogs, LoadSound loadSound,
                                 std::function<void()> paintNow)
    : m_sound(sound), m_dialogs(dialogs), m_loadSound(std::move(loadSound)),
      m_paintNow(std::move(paintNow))
{
}

void VerdictFeedback::loadSounds()
{
    // Calling an empty std::function throws, so without a loader the clips stay as they are.
    if (!m_loadSound)
        return;
    m_rightSound = m_loadSound("goed.wav");
    m_wrongSound = m_loadSound("fout.wav");
}

void VerdictFeedback::tell(bool right, bool sounds)
{
    if (sounds) {
        // Painted before the clip starts, or the old screen could stay up while it plays.
        if (m_paintNow)
            m_paintNow();
        m_sound.playClip(right ? m_rightSound : m_wrongSound);
    }
    const std::string lookAgain = std::string(kCrLf) + kCrLf + "Kijk het maar even na." + kCrLf +
                                  kCrLf + "Probeer de volgende oefening eens.";
    if (right)
        m_dialogs.showMessage("Je hebt ALLE KLEUREN JUIST ingevuld." + lookAgain, "PRIMA !",
                              DialogIcon::Information);
    else
        m_dialogs.showMessage("Je hebt de KLEUREN NIET JUIST ingevuld." + lookAgain,
                              "OEPS ! FOUT !", DialogIcon::Exclamation);
}

void VerdictFeedback::tellSeriesEnd(int length)
{
    m_dialogs.showMessage("Je hebt " + std::to_string(length) + " oefeningen gemaakt." + kCrLf +
                              kCrLf + "Klik op 'Nog eens' of sluit af.",
                          "EINDE VAN DE OEFENING !", DialogIcon::Information);
}
