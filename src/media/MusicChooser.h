#pragma once

class MusicHolder;

// The tune chooser of the main screen: the button that opens it, its options and "O.K.".
class MusicChooser {
public:
    explicit MusicChooser(MusicHolder& holder) : m_holder(holder) {}

    bool panelVisible() const { return m_panelVisible; }
    bool openButtonEnabled() const { return m_openButtonEnabled; }
    // Index of the option clicked last, -1 before any.
    int selectedOption() const { return m_selectedOption; }

    void open();
    void chooseOption(int option); // optMuziek index 0..6
    void ok();
    // Escape: the panel closes and the option and the tune are as they were when it opened;
    // the music is not touched.
    void cancel();

    // The Tag of each option: the TuneNumber it offers.
    static int optionTune(int option);

private:
    MusicHolder& m_holder;
    bool m_panelVisible = false;
    bool m_openButtonEnabled = true;
    int m_selectedOption = -1;
    int m_optionWhenOpened = -1;
    int m_tuneWhenOpened = 0;
};
