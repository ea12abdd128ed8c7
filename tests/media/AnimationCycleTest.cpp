#include "media/AnimationCycle.h"
#include "GifFiles.h"
#include "media/AnimationFiles.h"
#include "media/DiskAnimationFiles.h"
#include "media/MascotPictures.h"
#include "support/FakeMascotFiles.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include <unistd.h>

namespace {

struct Frame {
    int delay; // hundredths of a second
    int left = 0;
    int top = 0;
};

// A GIF-shaped stream: each frame a graphic control extension and a 1x1 image.
Bytes makeAnimation(const std::vector<Frame>& frames)
{
    Bytes b = {'G', 'I', 'F', '8', '9', 'a', 40, 0, 30, 0, 0, 0, 0};
    for (const Frame& f : frames) {
        const Bytes block = {0x21,
                             0xF9,
                             4,
                             0,
                             std::uint8_t(f.delay & 0xFF),
                             std::uint8_t(f.delay >> 8),
                             0,
                             0,
                             0x2C,
                             std::uint8_t(f.left),
                             std::uint8_t(f.left >> 8),
                             std::uint8_t(f.top),
                             std::uint8_t(f.top >> 8),
                             1,
                             0,
                             1,
                             0,
                             0,
                             2,
                             2,
                             0x44,
                             0x01,
                             0x00};
        b.insert(b.end(), block.begin(), block.end());
    }
    b.push_back(0x3B);
    return b;
}

class AnimationCycleTest : public ::testing::Test {
protected:
    FakeAnimationFiles files;
    FakeMascotPictures pictures;
    ScriptedDialogs dialogs;
    AnimationCycle cycle{files, pictures, dialogs};

    // Each element's delay as the file gives it, "" before it is built.
    std::vector<std::string> tags() const
    {
        std::vector<std::string> out;
        for (const auto& e : cycle.elements())
            out.push_back(e.delayMs ? std::to_string(*e.delayMs) : "");
        return out;
    }
    std::vector<bool> visible() const
    {
        std::vector<bool> out;
        for (const auto& e : cycle.elements())
            out.push_back(e.visible);
        return out;
    }
    void expectNotFoundShown(std::size_t times = 1)
    {
        ASSERT_EQ(dialogs.shown.size(), times);
        EXPECT_EQ(dialogs.shown.back().text, "Bestand niet gevonden.");
        EXPECT_EQ(dialogs.shown.back().title, "OEPS ! EEN FOUT !");
        EXPECT_EQ(dialogs.shown.back().icon, DialogIcon::Exclamation);
    }
};

} // namespace

TEST_F(AnimationCycleTest, BeforeAnyLoadTheTimerIsOnButDoesNotTick)
{
    EXPECT_TRUE(cycle.timerEnabled());
    EXPECT_EQ(cycle.interval(), 0);
    EXPECT_FALSE(cycle.timerTicks());
    ASSERT_EQ(cycle.elements().size(), 1u);
    EXPECT_TRUE(cycle.elements()[0].visible);
    EXPECT_EQ(cycle.elements()[0].left, 1560);
    EXPECT_EQ(cycle.elements()[0].top, 4680);
}

TEST_F(AnimationCycleTest, StacksTheFramesAndStepsThroughThemWithTheirOwnDelays)
{
    files.files["m.gif"] = makeAnimation({{10, 99, 99}, {20, 12, 6}, {30, 2, 20}});
    EXPECT_EQ(cycle.loadAnimation("m.gif"), LoadOutcome::Loaded);
    EXPECT_TRUE(dialogs.shown.empty());

    const auto& e = cycle.elements();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(tags(), (std::vector<std::string>{"100", "200", "300"}));
    // Element 0 keeps its place whatever the first frame's offset says.
    EXPECT_EQ(e[0].left, 1560);
    EXPECT_EQ(e[0].top, 4680);
    EXPECT_EQ(e[1].left, 1560 + 12 * 15);
    EXPECT_EQ(e[1].top, 4680 + 6 * 15);
    EXPECT_EQ(e[2].left, 1560 + 2 * 15);
    EXPECT_EQ(e[2].top, 4680 + 20 * 15);
    EXPECT_EQ(visible(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(pictures.pictures.size(), 3u);
    EXPECT_EQ(cycle.animFrame(), 0);
    EXPECT_EQ(cycle.animLastFrame(), 2);
    EXPECT_EQ(cycle.interval(), 100);
    EXPECT_TRUE(cycle.timerTicks());

    struct Step {
        int frame;
        std::vector<bool> visible;
        int interval;
    };
    const std::vector<Step> steps = {
        {1, {true, true, false}, 200},
        {2, {true, true, true}, 300},
        {0, {true, false, false}, 100},
        {1, {true, true, false}, 200},
    };
    for (const Step& step : steps) {
        cycle.Tick();
        EXPECT_EQ(cycle.animFrame(), step.frame);
        EXPECT_EQ(visible(), step.visible) << "frame " << step.frame;
        EXPECT_EQ(cycle.interval(), step.interval) << "frame " << step.frame;
    }
}

TEST_F(AnimationCycleTest, SingleFrameStaysAndKeepsItsDelay)
{
    files.files["one.gif"] = makeAnimation({{7}});
    cycle.loadAnimation("one.gif");
    ASSERT_EQ(cycle.elements().size(), 1u);
    EXPECT_EQ(cycle.animLastFrame(), 0);
    for (int i = 0; i < 3; ++i) {
        cycle.Tick();
        EXPECT_EQ(cycle.animFrame(), 0);
        EXPECT_EQ(cycle.interval(), 70);
        EXPECT_TRUE(cycle.elements()[0].visible);
    }
}

TEST_F(AnimationCycleTest, ZeroDelayHaltsTheCycleOnThatFrame)
{
    files.files["m.gif"] = makeAnimation({{10}, {0}, {30}});
    cycle.loadAnimation("m.gif");
    cycle.Tick();
    EXPECT_EQ(cycle.animFrame(), 1);
    EXPECT_EQ(cycle.interval(), 0);
    EXPECT_TRUE(cycle.timerEnabled());
    EXPECT_FALSE(cycle.timerTicks());
}

TEST_F(AnimationCycleTest, FirstDelayAbove32767LeavesTheIntervalThenEachFrameUsesItsOwn)
{
    files.files["slow.gif"] = makeAnimation({{3277}, {5}});
    cycle.loadAnimation("slow.gif"); // 32,770 ms: the interval stays at 0, nothing ticks
    EXPECT_EQ(cycle.elements()[0].delayMs, 32770);
    EXPECT_EQ(cycle.interval(), 0);
    EXPECT_FALSE(cycle.timerTicks());

    files.files["m.gif"] = makeAnimation({{10}, {20}});
    cycle.loadAnimation("m.gif");
    cycle.loadAnimation("slow.gif"); // keeps 100 from the load before
    EXPECT_EQ(cycle.interval(), 100);
    cycle.Tick();
    EXPECT_EQ(cycle.interval(), 50);
    cycle.Tick();
    EXPECT_EQ(cycle.animFrame(), 0);
    EXPECT_EQ(cycle.interval(), 32770);

    files.files["edge.gif"] = makeAnimation({{3276}, {5}}); // 32,760 ms is taken
    cycle.loadAnimation("edge.gif");
    EXPECT_EQ(cycle.interval(), 32760);
}

TEST_F(AnimationCycleTest, SecondLoadWhileCyclingRebuildsAndStartsAtElementZero)
{
    files.files["a.gif"] = makeAnimation({{10}, {20}, {30}, {40}});
    files.files["b.gif"] = makeAnimation({{50}, {60, 3, 4}});
    cycle.loadAnimation("a.gif");
    cycle.Tick();
    cycle.Tick();
    ASSERT_EQ(cycle.animFrame(), 2);

    cycle.loadAnimation("b.gif");
    ASSERT_EQ(cycle.elements().size(), 2u);
    EXPECT_EQ(tags(), (std::vector<std::string>{"500", "600"}));
    EXPECT_EQ(visible(), (std::vector<bool>{true, false}));
    EXPECT_EQ(cycle.elements()[1].left, 1560 + 3 * 15);
    EXPECT_EQ(cycle.animFrame(), 0);
    EXPECT_EQ(cycle.animLastFrame(), 1);
    EXPECT_EQ(cycle.interval(), 500);
    ASSERT_EQ(pictures.pictures.size(), 2u);
    EXPECT_EQ(pictures.pictures[1], cutGifFrames(*files.files["b.gif"]).frames[1].bytes());
}

TEST_F(AnimationCycleTest, MissingFileShowsTheMessageAndChangesNothing)
{
    files.files["m.gif"] = makeAnimation({{10}, {20}, {30}});
    cycle.loadAnimation("m.gif");
    cycle.Tick();
    const auto before = tags();
    for (const std::string path : {"", "missing.gif"}) {
        EXPECT_EQ(cycle.loadAnimation(path), LoadOutcome::NotFound);
        EXPECT_EQ(tags(), before);
        EXPECT_EQ(visible(), (std::vector<bool>{true, true, false}));
        EXPECT_EQ(cycle.animFrame(), 1);
        EXPECT_EQ(cycle.interval(), 200);
        EXPECT_TRUE(cycle.timerTicks());
        EXPECT_EQ(pictures.pictures.size(), 3u);
    }
    expectNotFoundShown(2);
}

TEST_F(AnimationCycleTest, FailurePartWayShowsTheMessageStopsTheTimerAndKeepsWhatWasBuilt)
{
    files.files["m.gif"] = makeAnimation({{10}, {20}, {30}});
    cycle.loadAnimation("m.gif");
    cycle.Tick();
    cycle.Tick();

    files.files["bad.gif"] = makeAnimation({{40}, {50, 1, 1}, {60}});
    pictures.failing = {1};
    EXPECT_EQ(cycle.loadAnimation("bad.gif"), LoadOutcome::Failed);
    expectNotFoundShown();
    EXPECT_FALSE(cycle.timerEnabled());
    // Element 1 was created and given its Tag before its picture failed; element 2 never came.
    EXPECT_EQ(tags(), (std::vector<std::string>{"400", "500"}));
    EXPECT_EQ(cycle.elements()[1].left, 1560 + 15);
    EXPECT_EQ(pictures.pictures.size(), 1u);
    EXPECT_EQ(cycle.animFrame(), 2);
    EXPECT_EQ(cycle.animLastFrame(), 2);
    cycle.Tick(); // a stray tick must not reach past the elements that remain
    EXPECT_EQ(cycle.animFrame(), 0);
}

// Sound frames, more than a mascot may hold: the child is told nothing and sees the first frame
// standing still. Beyond the budget from the very first frame there is no picture at all.
TEST_F(AnimationCycleTest, MoreFramesThanTheBudgetHoldsLeaveTheFirstStandingStillAndSayNothing)
{
    files.files["m.gif"] = makeAnimation({{10}, {20}, {30}});
    cycle.loadAnimation("m.gif");
    cycle.Tick();

    files.files["long.gif"] = makeAnimation({{40}, {50, 1, 1}, {60}, {70}});
    pictures.overBudgetFrom = 2;
    EXPECT_EQ(cycle.loadAnimation("long.gif"), LoadOutcome::Still);
    EXPECT_TRUE(dialogs.shown.empty());
    ASSERT_EQ(cycle.elements().size(), 1u);
    EXPECT_TRUE(cycle.elements()[0].visible);
    EXPECT_EQ(pictures.pictures.size(), 1u);
    EXPECT_EQ(cycle.animFrame(), 0);
    EXPECT_EQ(cycle.animLastFrame(), 0);
    EXPECT_FALSE(cycle.timerTicks());
    cycle.Tick();
    EXPECT_EQ(cycle.animFrame(), 0);
    EXPECT_TRUE(cycle.elements()[0].visible);

    pictures.overBudgetFrom = 0;
    EXPECT_EQ(cycle.loadAnimation("long.gif"), LoadOutcome::Failed);
    expectNotFoundShown();
}

TEST_F(AnimationCycleTest, UnreadableFileOrShortSectionFailsWithTheMessage)
{
    Bytes shortLast = makeAnimation({{10}, {20}});
    shortLast.resize(shortLast.size() - 14); // the second section keeps 7 bytes
    files.files["short.gif"] = shortLast;
    files.files["unreadable.gif"] = std::nullopt;
    for (const std::string path : {"short.gif", "unreadable.gif"}) {
        dialogs.shown.clear();
        files.files["m.gif"] = makeAnimation({{10}, {20}});
        cycle.loadAnimation("m.gif");
        EXPECT_EQ(cycle.loadAnimation(path), LoadOutcome::Failed) << path;
        expectNotFoundShown();
        EXPECT_FALSE(cycle.timerEnabled()) << path;
    }
    EXPECT_EQ(cycle.elements().size(), 1u); // removed before the read
}

TEST_F(AnimationCycleTest, EmptyFileBuildsNothingAndShowsNothing)
{
    files.files["empty.gif"] = Bytes{};
    EXPECT_EQ(cycle.loadAnimation("empty.gif"), LoadOutcome::Loaded);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(cycle.elements()[0].delayMs, std::nullopt);
    EXPECT_EQ(cycle.interval(), 0);

    files.files["m.gif"] = makeAnimation({{10}, {20}, {30}});
    cycle.loadAnimation("m.gif");
    cycle.Tick();
    EXPECT_EQ(cycle.loadAnimation("empty.gif"), LoadOutcome::Loaded);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(tags(), std::vector<std::string>{"100"});
    EXPECT_EQ(pictures.pictures.size(), 1u); // element 0 keeps its picture
    EXPECT_EQ(cycle.animFrame(), 0);
    EXPECT_EQ(cycle.animLastFrame(), 0);
    EXPECT_EQ(cycle.interval(), 100);
    EXPECT_TRUE(cycle.timerTicks());
}

TEST(DiskAnimationFiles, OnlyVisibleRegularFilesCount)
{
    const auto dir =
        std::filesystem::temp_directory_path() / ("zommel-mascot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "folder.gif");
    {
        std::ofstream(dir / "m.gif", std::ios::binary) << "GIF89a";
    }
    {
        std::ofstream(dir / ".hidden.gif", std::ios::binary) << "GIF89a";
    }
    {
        std::ofstream(dir / "empty.gif", std::ios::binary);
    }
    DiskAnimationFiles files;
    EXPECT_TRUE(files.isRegularFile((dir / "m.gif").string()));
    EXPECT_TRUE(files.isRegularFile((dir / "empty.gif").string()));
    EXPECT_FALSE(files.isRegularFile((dir / "folder.gif").string()));
    EXPECT_FALSE(files.isRegularFile((dir / ".hidden.gif").string()));
    EXPECT_FALSE(files.isRegularFile((dir / "nothing.gif").string()));
    EXPECT_FALSE(files.isRegularFile(""));
    EXPECT_EQ(files.readAll((dir / "m.gif").string()), (Bytes{'G', 'I', 'F', '8', '9', 'a'}));
    EXPECT_EQ(files.readAll((dir / "empty.gif").string()), Bytes{});
    EXPECT_FALSE(files.readAll((dir / "nothing.gif").string()));

    // The folder through the whole load: the message, nothing else.
    FakeMascotPictures pictures;
    ScriptedDialogs dialogs;
    AnimationCycle cycle(files, pictures, dialogs);
    EXPECT_EQ(cycle.loadAnimation((dir / "folder.gif").string()), LoadOutcome::NotFound);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Bestand niet gevonden.");
    EXPECT_TRUE(cycle.timerEnabled());
    std::filesystem::remove_all(dir);
}
