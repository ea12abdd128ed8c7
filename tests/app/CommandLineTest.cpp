#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {
CommandLineResult parse(std::vector<std::string> args, const char* variable = nullptr)
{
    return parseCommandLine(args, variable);
}
} // namespace

TEST(CommandLine, GoodScalesAreTakenInEitherSpellingAndDecimalMark)
{
    const struct {
        std::vector<std::string> args;
        const char* variable;
        double scale;
    } cases[] = {
        {{"--scale", "1.5"}, nullptr, 1.5},
        {{"--scale=2"}, nullptr, 2.0},
        {{"--scale", "1,25"}, nullptr, 1.25},
        {{"--scale", "0.5"}, nullptr, 0.5},
        {{"--scale", "4"}, nullptr, 4.0},
        {{}, "1.5", 1.5},
        // The option goes before the variable, also before a bad one.
        {{"--scale", "2"}, "1.5", 2.0},
        {{"--scale", "2"}, "groot", 2.0},
    };
    for (const auto& c : cases) {
        const CommandLineResult result = parse(c.args, c.variable);
        EXPECT_EQ(result.error, "");
        ASSERT_TRUE(result.options.scale.has_value());
        EXPECT_DOUBLE_EQ(*result.options.scale, c.scale);
    }
}

TEST(CommandLine, WithoutAScaleItFollowsTheScreen)
{
    const CommandLineResult result = parse({"--window"});
    EXPECT_EQ(result.error, "");
    EXPECT_FALSE(result.options.scale.has_value());
    EXPECT_TRUE(result.options.windowed);
    EXPECT_FALSE(result.options.showHelp);
    // Qt's own options are left for Qt, with one dash or two, with their values.
    for (const std::vector<std::string>& qt : {std::vector<std::string>{"-platform", "xcb"},
                                               {"--platform", "offscreen"},
                                               {"--style=fusion"},
                                               {"-reverse", "--window"},
                                               {"-display", ":1", "-name", "window"},
                                               {"--"}})
        EXPECT_EQ(parse(qt).error, "") << qt[0];
    // Set but empty is not set.
    const CommandLineResult empty = parse({}, "");
    EXPECT_EQ(empty.error, "");
    EXPECT_FALSE(empty.options.scale.has_value());
}

TEST(CommandLine, HelpGoesBeforeEveryErrorAndVersionIsShown)
{
    for (const auto& [args, variable] :
         {std::pair<std::vector<std::string>, const char*>{{"--help"}, "groot"},
          {{"--scale", "9", "-h"}, nullptr},
          {{"--windwo", "--help"}, nullptr},
          {{"window", "-h"}, nullptr}}) {
        const CommandLineResult result = parse(args, variable);
        EXPECT_EQ(result.error, "");
        EXPECT_TRUE(result.options.showHelp);
    }
    EXPECT_TRUE(parse({"--version"}).options.showVersion);
    EXPECT_EQ(versionText().rfind("zommel 1.", 0), 0u) << versionText();
}

TEST(CommandLine, AFixedScaleThatDoesNotFitIsLoweredWithANote)
{
    const struct {
        double chosen;
        int width, height;
        double used;
        bool noted;
    } cases[] = {
        {4.0, 1366, 740, 1.32, true}, // 740 / 560 = 1.321..., rounded down
        {1.0, 1366, 740, 1.0, false}, {2.0, 1600, 1120, 2.0, false}, // fits exactly
        {1.0, 620, 460, 0.77, true},  {1.0, 300, 200, 0.5, true}, // never below the smallest scale
        {0.5, 300, 200, 0.5, false},
    };
    for (const auto& c : cases) {
        std::string note;
        EXPECT_DOUBLE_EQ(fittingScale(c.chosen, c.width, c.height, note), c.used) << c.chosen;
        EXPECT_EQ(!note.empty(), c.noted) << note;
        if (c.noted) {
            EXPECT_NE(note.find("past niet op dit scherm"), std::string::npos) << note;
        }
    }
}

TEST(CommandLine, BadOrMissingValuesGiveADutchMessage)
{
    const struct {
        std::vector<std::string> args;
        const char* variable;
        const char* named;
    } cases[] = {
        {{"--scale", "groot"}, nullptr, "\"groot\" is geen geldige schaal"},
        {{"--scale", "0"}, nullptr, "\"0\" is geen geldige schaal"},
        {{"--scale", "-1"}, nullptr, "\"-1\" is geen geldige schaal"},
        {{"--scale", "4.5"}, nullptr, "\"4.5\" is geen geldige schaal"},
        {{"--scale", "nan"}, nullptr, "\"nan\" is geen geldige schaal"},
        {{"--scale", "1.5x"}, nullptr, "\"1.5x\" is geen geldige schaal"},
        {{"--scale="}, nullptr, "\"\" is geen geldige schaal"},
        {{"--scale"}, nullptr, "bij --scale hoort een getal"},
        {{"--window", "--scale"}, nullptr, "bij --scale hoort een getal"},
        {{"--windwo"}, nullptr, "de optie \"--windwo\" bestaat niet"},
        // One dash or none: started as if nothing was asked.
        {{"-window"}, nullptr, "de optie \"-window\" bestaat niet. Bedoel je --window?"},
        {{"window"}, nullptr, "\"window\" is geen optie. Bedoel je --window?"},
        {{"--scale", "2", "groot"}, nullptr, "\"groot\" is geen optie."},
        {{"-reverse", "-x"}, nullptr, "de optie \"-x\" bestaat niet"},
        {{"--scale", "2", "--schaal=3"}, nullptr, "de optie \"--schaal=3\" bestaat niet"},
        {{}, "1.5.2", "ZOMMEL_SCALE \"1.5.2\" is geen geldige schaal"},
    };
    for (const auto& c : cases) {
        const CommandLineResult result = parse(c.args, c.variable);
        EXPECT_NE(result.error.find(c.named), std::string::npos) << result.error;
        EXPECT_NE(result.error.find("zommel --help"), std::string::npos) << result.error;
    }
}

TEST(CommandLine, HelpNamesEveryOptionInDutch)
{
    EXPECT_TRUE(parse({"--help"}).options.showHelp);
    EXPECT_TRUE(parse({"-h"}).options.showHelp);
    const std::string text = usageText();
    for (const char* part :
         {"Gebruik: zommel", "--scale FACTOR", "--window", "ZOMMEL_SCALE", "F11"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
}
