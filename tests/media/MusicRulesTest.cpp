#include "media/MusicChooser.h"
#include "media/MusicHolder.h"
#include "platform/MidiPlayer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Behaves as the real player does (2 after play, 0 after stop) unless a state is forced,
// and records every call.
class FakeMidiPlayer final : public MidiPlayer {
public:
    std::vector<std::string> calls;
    std::optional<int> forcedState;
    std::string file;
    bool playing = false;

    void setFile(const std::string& path) override
    {
        calls.push_back("file " + path);
        file = path;
    }
    void setSetting1030(int value) override { calls.push_back("1030 " + std::to_string(value)); }
    int state() override
    {
        calls.push_back("state");
        if (forcedState)
            return *forcedState;
        return playing ? kPlaying : kStopped;
    }
    void setVolume(int percent) override { calls.push_back("volume " + std::to_string(percent)); }
    void play() override
    {
        calls.push_back("play");
        playing = true;
    }
    void stop() override
    {
        calls.push_back("stop");
        playing = false;
    }
};

const std::string kFolder = "/opt/zommel";

std::string tune(const std::string& file) { return kFolder + "/Geluid/" + file; }

struct MusicRules : ::testing::Test {
    FakeMidiPlayer player;
    MusicHolder holder{player, kFolder};
    MusicChooser chooser{holder};
};

TEST_F(MusicRules, ToggleStopsAPlayingTuneAndPlaysAStoppedOneAndLeavesAnyOtherStateAlone)
{
    struct Case {
        int state;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {MidiPlayer::kPlaying, {"state", "stop"}},
        {MidiPlayer::kStopped, {"state", "state", "play"}},
        {1, {"state", "state"}},
        {3, {"state", "state"}},
        {-1, {"state", "state"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        player.calls.clear();
        player.forcedState = c.state;
        holder.ToggleMusic();
        EXPECT_EQ(player.calls, c.calls);
    }
}

TEST_F(MusicRules, StartUpLoadSetsCooleysPlaysItAndTogglesItOffAndOnAgain)
{
    holder.Load();
    const std::vector<std::string> expected = {
        "file " + tune("cooleys.mid"), "play", "state", "stop", "state", "state", "play"};
    EXPECT_EQ(player.calls, expected);
    EXPECT_TRUE(player.playing);
}

TEST_F(MusicRules, StartUpTogglesDoNothingWhileThePlayerIsStillStarting)
{
    player.forcedState = 9;
    holder.Load();
    const std::vector<std::string> expected = {
        "file " + tune("cooleys.mid"), "play", "state", "state", "state", "state"};
    EXPECT_EQ(player.calls, expected);
}

TEST_F(MusicRules, OkWithoutAChoicePlaysPipeswed)
{
    chooser.Open();
    chooser.Ok();
    const std::vector<std::string> expected = {"stop", "file " + tune("pipeswed.mid"), "1030 20", "play"};
    EXPECT_EQ(player.calls, expected);
    EXPECT_EQ(chooser.selectedOption(), -1);
}

TEST_F(MusicRules, ATuneNumberOutsideOneToEightLeavesTheFileAndStillStopsAndPlays)
{
    for (const std::string text : {"0", "9", "-3", "", "abc"}) {
        SCOPED_TRACE(text);
        player.calls.clear();
        holder.setChosenTune(text);
        holder.PlayChosenTune();
        const std::vector<std::string> expected = {"stop", "1030 20", "play"};
        EXPECT_EQ(player.calls, expected);
    }
}

TEST_F(MusicRules, EveryOptionPlaysTheTuneOfItsTag)
{
    const std::vector<std::string> files = {"duits.mid",     "wilucome.mid", "ballet.mid",     "pipeswed.mid",
                                            "furelise2.mid", "highreel.mid", "singingrain.mid"};
    for (int option = 0; option < 7; ++option) {
        SCOPED_TRACE(option);
        chooser.Open();
        chooser.OptionClicked(option);
        chooser.Ok();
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
    holder.Load();
    holder.ToggleMusic();
    ASSERT_FALSE(player.playing);

    chooser.Open();
    chooser.OptionClicked(6);
    chooser.Ok();
    EXPECT_TRUE(player.playing);
    EXPECT_EQ(player.file, tune("singingrain.mid"));
}

TEST_F(MusicRules, OptionsClickedManyTimesPlayNothingUntilOk)
{
    chooser.Open();
    for (int round = 0; round < 3; ++round)
        for (int option = 0; option < 7; ++option)
            chooser.OptionClicked(option);
    chooser.OptionClicked(2);
    EXPECT_TRUE(player.calls.empty());
    EXPECT_EQ(chooser.selectedOption(), 2);
    EXPECT_EQ(holder.chosenTune(), "2");

    chooser.Ok();
    EXPECT_EQ(player.file, tune("ballet.mid"));
    EXPECT_TRUE(player.playing);
}

TEST_F(MusicRules, OkAgainWithoutANewClickStopsAndReplaysTheLastChoice)
{
    chooser.Open();
    chooser.OptionClicked(4);
    chooser.Ok();
    player.calls.clear();

    chooser.Open();
    chooser.Ok();
    const std::vector<std::string> expected = {"stop", "file " + tune("furelise2.mid"), "1030 20", "play"};
    EXPECT_EQ(player.calls, expected);
}

TEST_F(MusicRules, TheOpenButtonStaysDisabledWhileThePanelIsOpen)
{
    EXPECT_FALSE(chooser.panelVisible());
    EXPECT_TRUE(chooser.openButtonEnabled());
    chooser.Open();
    EXPECT_TRUE(chooser.panelVisible());
    EXPECT_FALSE(chooser.openButtonEnabled());
    chooser.Ok();
    EXPECT_FALSE(chooser.panelVisible());
    EXPECT_TRUE(chooser.openButtonEnabled());
}

TEST_F(MusicRules, UnloadStopsOnlyAPlayingTune)
{
    holder.Unload();
    EXPECT_EQ(player.calls, std::vector<std::string>{"state"});

    player.playing = true;
    player.calls.clear();
    holder.Unload();
    const std::vector<std::string> expected = {"state", "stop"};
    EXPECT_EQ(player.calls, expected);
    EXPECT_FALSE(player.playing);
}

} // namespace
