#pragma once

#include <filesystem>
#include <string>

class MidiPlayer;

// The hidden holder of the background music: the player and the number of the tune chosen
// last. Tunes are found in the Geluid folder of the program folder.
class MusicHolder {
public:
    MusicHolder(MidiPlayer& player, std::filesystem::path programFolder);

    // What creating the holder does: startDefaultTune, toggleMusic, toggleMusic.
    void load();
    // What unloading it does: a playing tune stops.
    void unload();

    // Whether the music is heard now: what the loudspeaker picture shows.
    bool playing() const;

    void startDefaultTune();
    void toggleMusic();
    void playChosenTune();

    // The TuneNumber chosen last; 7 at first.
    int chosenTune() const { return m_chosenTune; }
    void setChosenTune(int tuneNumber) { m_chosenTune = tuneNumber; }

    // File of a TuneNumber 1..8; empty outside that range.
    static std::string tuneFile(int tuneNumber);
    std::string tunePath(const std::string& file) const;

private:
    MidiPlayer& m_player;
    std::filesystem::path m_programFolder;
    int m_chosenTune = 7;
};
