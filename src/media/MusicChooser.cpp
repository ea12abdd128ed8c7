#include "media/MusicChooser.h"

#include "media/MusicHolder.h"

#include <array>

int MusicChooser::optionTune(int option)
{
    static const std::array<int, 7> tags = {5, 1, 2, 7, 4, 3, 6};
    if (option < 0 || option > 6)
        return 0;
    return tags[static_cast<std::size_t>(option)];
}

void MusicChooser::open()
{
    if (!m_panelVisible) {
        m_optionWhenOpened = m_selectedOption;
        m_tuneWhenOpened = m_holder.chosenTune();
    }
    m_openButtonEnabled = false;
    m_panelVisible = true;
}

void MusicChooser::chooseOption(int option)
{
    const int tune = optionTune(option);
    if (tune == 0)
        return;
    m_selectedOption = option;
    m_holder.setChosenTune(tune);
}

void MusicChooser::ok()
{
    m_panelVisible = false;
    m_openButtonEnabled = true;
    m_holder.playChosenTune();
}

void MusicChooser::cancel()
{
    if (!m_panelVisible)
        return;
    m_panelVisible = false;
    m_openButtonEnabled = true;
    m_selectedOption = m_optionWhenOpened;
    m_holder.setChosenTune(m_tuneWhenOpened);
}
