#include "media/MusicChooser.h"
#include "media/MusicHolder.h"
#include "support/FakeMidiPlayer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

const std::string kFolder = "/opt/zommel";

std::string tune(const std::string& file)
{
    return kFolder + "/Geluid/" + file;
}

struct MusicRules : ::testing::Test {
    FakeMidiPlayer player;
    MusicHolder holder{player, kFolder};
    MusicChooser chooser{holder};
};

TEST_F(MusicRules, ToggleStopsAPlayingTuneAndPlaysAStoppedOneAndLeavesAnyOtherStateAlone)
{
    struct Case {
        MidiPlayer::State state;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {MidiPlayer::State::Playing, {"state", "stop"}},
        {MidiPlayer::State::Stopped, {"state", "state", "play"}},
        {MidiPlayer::State::Neither, {"state", "state"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        player.calls.clear();
        player.forcedState = c.state;
        holder.toggleMusic();
        EXPECT_EQ(player.calls, c.calls);
    }
}

TEST_F(MusicRules, StartUpLoadSetsCooleysPlaysItAndTogglesItOffAndOnAgain)
{
    holder.load();
    const std::vector<std::string> expected = {
        "file " + tune("cooleys.mid"), "play", "state", "stop", "state", "state", "play"};
    EXPECT_EQ(player.calls, expected);
    EXPECT_TRUE(player.playing);
}

TEST_F(MusicRules, StartUpTogglesDoNothingWhileThePlayerIsStillStarting)
{
    player.forcedState = MidiPlayer::State::Neither;
    holder.load();
    const std::vector<std::string> expected = {
        "file " + tune("cooleys.mid"), "play", "state", "state", "state", "state"};
    EXPECT_EQ(player.calls, expected);
}

TEST_F(MusicRules, OkWithoutAChoicePlaysPipeswed)
{
    chooser.open();
    chooser.ok();
    const std::vector<std::string> expected = {"stop", "file " + tune("pipeswed.mid"), "play"};
    EXPECT_EQ(player.calls, expected);
    EXPECT_EQ(chooser.selectedOption(), -1);
}

TEST_F(MusicRules, ATuneNumberOutsideOneToEightLeavesTheFileAndStillStopsAndPlays)
{
    for (const int tune : {0, 9, -3}) {
        SCOPED_TRACE(tune);
        player.calls.clear();
        holder.setChosenTune(tune);
        holder.playChosenTune();
        const std::vector<std::string> expected = {"stop", "play"};
        EXPECT_EQ(player.calls, expected);
    }
}

TEST_F(MusicRules, EveryOptionPlaysTheTuneOfItsTag)
{
    const std::vector<std::string> files = {"duits.mid",      "wilucome.mid",  "ballet.mid",
                                            "pipeswed.mid",   "furelise2.mid", "highreel.mid",
                                            "singingrain.mid"};
    for (int option = 0; option < 7; ++option) {
        SCOPED_TRACE(option);
        chooser.open();
        chooser.chooseOption(option);
        chooser.ok();
        EXPECT_EQ(player.file, tune(files[static_cast<std::size_t>(option)]));
        EXPECT_TRUE(player.playing);
    }
}

TEST_F(MusicRules, TuneEightIsCooleysAndNoOptionOffersIt)
{
    EXPECT_EQ(MusicHolder::tuneFile(8), "cooleys.mid");
    for (int option = 0; option < 7; ++option)
        EXPECT_NE(MusicChooser::optionTune(option), 8);
}

TEST_F(MusicRules, ChoosingATuneWhileTheMusicIsOffSwitchesItOn)
{
    holder.load();
    holder.toggleMusic();
    ASSERT_FALSE(player.playing);

    chooser.open();
    chooser.chooseOption(6);
    chooser.ok();
    EXPECT_TRUE(player.playing);
    EXPECT_EQ(player.file, tune("singingrain.mid"));
}

TEST_F(MusicRules, OptionsClickedManyTimesPlayNothingUntilOk)
{
    chooser.open();
    for (int round = 0; round < 3; ++round)
        for (int option = 0; option < 7; ++option)
            chooser.chooseOption(option);
    chooser.chooseOption(2);
    EXPECT_TRUE(player.calls.empty());
    EXPECT_EQ(chooser.selectedOption(), 2);
    EXPECT_EQ(holder.chosenTune(), 2);

    chooser.ok();
    EXPECT_EQ(player.file, tune("ballet.mid"));
    EXPECT_TRUE(player.playing);
}

TEST_F(MusicRules, OkAgainWithoutANewClickStopsAndReplaysTheLastChoice)
{
    chooser.open();
    chooser.chooseOption(4);
    chooser.ok();
    player.calls.clear();

    chooser.open();
    chooser.ok();
    const std::vector<std::string> expected = {"stop", "file " + tune("furelise2.mid"), "play"};
    EXPECT_EQ(player.calls, expected);
}

TEST_F(MusicRules, TheOpenButtonStaysDisabledWhileThePanelIsOpen)
{
    EXPECT_FALSE(chooser.panelVisible());
    EXPECT_TRUE(chooser.openButtonEnabled());
    chooser.open();
    EXPECT_TRUE(chooser.panelVisible());
    EXPECT_FALSE(chooser.openButtonEnabled());
    chooser.ok();
    EXPECT_FALSE(chooser.panelVisible());
    EXPECT_TRUE(chooser.openButtonEnabled());
}

TEST_F(MusicRules, UnloadStopsOnlyAPlayingTune)
{
    holder.unload();
    EXPECT_EQ(player.calls, std::vector<std::string>{"state"});

    player.playing = true;
    player.calls.clear();
    holder.unload();
    const std::vector<std::string> expected = {"state", "stop"};
    EXPECT_EQ(player.calls, expected);
    EXPECT_FALSE(player.playing);
}

} // namespace

// Escape on the panel: it closes, the option and tune chosen before it opened come back, and
// the music is left as it was, off or playing.
TEST_F(MusicRules, CancelClosesThePanelAndLeavesTheTuneAndTheMusicAsBefore)
{
    for (const bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn);
        player.playing = musicOn;
        chooser.open();
        chooser.chooseOption(4);
        chooser.ok();
        player.playing = musicOn;
        player.calls.clear();

        chooser.open();
        chooser.chooseOption(1);
        chooser.chooseOption(6);
        chooser.cancel();
        EXPECT_FALSE(chooser.panelVisible());
        EXPECT_TRUE(chooser.openButtonEnabled());
        EXPECT_EQ(chooser.selectedOption(), 4);
        EXPECT_EQ(holder.chosenTune(), MusicChooser::optionTune(4));
        EXPECT_TRUE(player.calls.empty());
        EXPECT_EQ(player.playing, musicOn);
        EXPECT_EQ(holder.playing(), musicOn);

        chooser.open();
        chooser.ok(); // the tune chosen before, not the one cancelled
        EXPECT_EQ(player.file, tune("furelise2.mid"));
    }
}
