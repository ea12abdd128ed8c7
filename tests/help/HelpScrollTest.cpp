#include "help/HelpScroll.h"
#include "help/HelpFile.h"
#include "help/HelpLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace help;

namespace {

constexpr int kHeight = 277; // inner height of the panel
constexpr int kExtent = 38;  // how far below its top a line may paint
constexpr Rgb kWhite{255, 255, 255};

using Text = std::optional<std::vector<std::string>>;

std::vector<std::string> numberedLines(int count)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back("regel " + std::to_string(i));
    return lines;
}

// A scroll over a text the test can change or take away between reads.
struct ScrollFixture {
    explicit ScrollFixture(Text first) : text(std::make_shared<Text>(std::move(first)))
    {
        scroll.load();
    }
    std::shared_ptr<Text> text;
    HelpScroll scroll{[t = text] { return *t; }, kHeight, kExtent};

    // Ticks until a pass ends; the number of that tick, or 0 if none ends within `limit`.
    int ticksToPassEnd(int limit, HelpFrame* last = nullptr)
    {
        for (int k = 1; k <= limit; ++k) {
            HelpFrame frame = scroll.tick();
            if (frame.passEnded) {
                if (last)
                    *last = frame;
                return k;
            }
        }
        return 0;
    }
};

} // namespace

TEST(HelpScroll, TheFirstPassEndsInTick18nPlusHeightPlus27)
{
    for (int n : {1, 2, 79, 3000}) {
        ScrollFixture f(numberedLines(n));
        EXPECT_EQ(f.scroll.lineCount(), n);
        EXPECT_EQ(f.scroll.scrollOffset(), kHeight);
        EXPECT_TRUE(f.scroll.timerRunning());
        EXPECT_FALSE(f.scroll.closeVisible());
        const int expected = 18 * n + kHeight + 27;
        // Up to the tick before, nothing ends and the close button stays hidden.
        for (int k = 1; k < expected; ++k) {
            ASSERT_FALSE(f.scroll.tick().passEnded) << "n " << n << " tick " << k;
            ASSERT_EQ(f.scroll.scrollOffset(), kHeight - k);
        }
        EXPECT_FALSE(f.scroll.closeVisible());
        EXPECT_TRUE(f.scroll.tick().passEnded) << n;
        EXPECT_EQ(f.scroll.passesEnded(), 1);
    }
}

TEST(HelpScroll, ThePassEndsWithABlackFrameAndTheCloseButtonStaysFromThenOn)
{
    ScrollFixture f(numberedLines(3));
    HelpFrame end;
    ASSERT_EQ(f.ticksToPassEnd(1000, &end), 18 * 3 + kHeight + 27);
    EXPECT_FALSE(end.gradient);
    // Only the last line, in the reset white, where it stood: just above the top edge.
    EXPECT_EQ(end.lines, (std::vector<DrawnLine>{{3, -26, kWhite}}));
    EXPECT_EQ(f.scroll.scrollOffset(), kHeight - 1);
    EXPECT_TRUE(f.scroll.timerRunning());
    EXPECT_TRUE(f.scroll.closeVisible());

    // The next pass starts one pixel higher, so it is one tick shorter; "Sluiten" stays.
    for (int k = 1; k < 18 * 3 + kHeight + 26; ++k) {
        ASSERT_FALSE(f.scroll.tick().passEnded) << k;
        ASSERT_TRUE(f.scroll.closeVisible());
    }
    EXPECT_TRUE(f.scroll.tick().passEnded);
    EXPECT_EQ(f.scroll.passesEnded(), 2);
}

TEST(HelpScroll, EveryLineThatCanTouchThePanelIsDrawnInTheColourOfItsHeight)
{
    const int n = 40;
    ScrollFixture f(numberedLines(n));
    for (int k = 1; k < 18 * n + kHeight + 27; ++k) {
        const int offset = f.scroll.scrollOffset();
        const HelpFrame frame = f.scroll.tick();
        ASSERT_TRUE(frame.gradient);
        std::vector<DrawnLine> expected;
        for (int i = 1; i <= n; ++i) {
            const int top = 18 * i + offset;
            if (top > -kExtent && top < kHeight)
                expected.push_back({i, top, lineColour(top)});
        }
        ASSERT_EQ(frame.lines, expected) << "tick " << k;
    }
}

TEST(HelpScroll, ABlankLineKeepsItsSlot)
{
    ScrollFixture f(std::vector<std::string>{"boven", "", "onder"});
    HelpFrame frame;
    for (int k = 1; k <= 100; ++k)
        frame = f.scroll.tick();
    ASSERT_EQ(frame.lines.size(), 3u);
    EXPECT_EQ(f.scroll.line(2), "");
    EXPECT_EQ(frame.lines[2].index, 3);
    EXPECT_EQ(frame.lines[2].top, frame.lines[0].top + 36);
    EXPECT_EQ(f.scroll.line(3), "onder");
}

TEST(HelpScroll, AnEmptyTextScrollsNothingForGoodAndNeverOffersSluiten)
{
    ScrollFixture f(std::vector<std::string>{});
    EXPECT_TRUE(f.scroll.timerRunning());
    for (int k = 1; k <= 5000; ++k) {
        const HelpFrame frame = f.scroll.tick();
        ASSERT_TRUE(frame.gradient);
        ASSERT_TRUE(frame.lines.empty());
        ASSERT_FALSE(frame.passEnded);
    }
    EXPECT_FALSE(f.scroll.closeVisible());
}

TEST(HelpScroll, AnUnreadableTextShowsTheBareGradientWithSluiten)
{
    ScrollFixture f(std::nullopt);
    EXPECT_EQ(f.scroll.lineCount(), 0);
    EXPECT_TRUE(f.scroll.closeVisible());
    EXPECT_EQ(f.ticksToPassEnd(2000), 0);
    EXPECT_TRUE(f.scroll.closeVisible());
}

TEST(HelpScroll, ATextThatVanishesBeforeTheEndOfAPassStopsTheScroll)
{
    ScrollFixture f(numberedLines(2));
    for (int k = 1; k < 18 * 2 + kHeight + 27; ++k)
        f.scroll.tick();
    *f.text = std::nullopt;
    const int offset = f.scroll.scrollOffset();
    const HelpFrame end = f.scroll.tick();
    EXPECT_TRUE(end.passEnded);
    EXPECT_FALSE(end.gradient);
    EXPECT_FALSE(f.scroll.timerRunning());
    EXPECT_TRUE(f.scroll.closeVisible());
    // The scroll was not reset: the read failed before it.
    EXPECT_EQ(f.scroll.scrollOffset(), offset - 1);
}

TEST(HelpScroll, ATextChangedDuringAPassIsPickedUpAtItsEnd)
{
    ScrollFixture f(numberedLines(5));
    for (int k = 1; k <= 10; ++k)
        f.scroll.tick();
    *f.text = numberedLines(2);
    EXPECT_EQ(f.scroll.lineCount(), 5);
    HelpFrame end;
    // The old count still decides when the pass ends and which line the ending tick draws.
    ASSERT_EQ(f.ticksToPassEnd(1000, &end) + 10, 18 * 5 + kHeight + 27);
    ASSERT_EQ(end.lines.size(), 1u);
    EXPECT_EQ(end.lines[0].index, 5);
    EXPECT_EQ(f.scroll.lineCount(), 2);
    EXPECT_EQ(f.scroll.line(2), "regel 2");
    EXPECT_EQ(f.ticksToPassEnd(1000), 18 * 2 + kHeight + 26);
}

TEST(HelpScroll, ATextOfMoreThan3000LinesScrollsItsFirst3000)
{
    ScrollFixture f(numberedLines(kMaxHelpLines + 7));
    EXPECT_EQ(f.scroll.lineCount(), kMaxHelpLines);
    EXPECT_EQ(f.scroll.line(kMaxHelpLines), "regel 3000");
    EXPECT_EQ(f.scroll.line(kMaxHelpLines + 1), "");
}
