/*
 * Checks how the arguments and the ZOMMEL_SCALE variable turn into options or into a Dutch error
 * text. Tables of cases go through parse(), and each result is judged by its error, which is empty
 * on success, and by the options it carries.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {
// The variable's value is passed in and not read from the environment, so a ZOMMEL_SCALE set on
// the test machine has no influence. Null stands for a variable that is not set.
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
    // No scale is given as an empty optional and not as 1.0, so the caller can tell "follow the
    // screen" from a scale the user asked for.
    const CommandLineResult result = parse({"--window"});
    EXPECT_EQ(result.error, "");
    EXPECT_FALSE(result.options.scale.has_value());
    EXPECT_TRUE(result.options.windowed);
    EXPECT_FALSE(result.options.showHelp);
    // Qt's own options are left for Qt.
    EXPECT_EQ(parse({"-platform", "xcb"}).error, "");
}

TEST(CommandLine, BadOrMissingValuesGiveADutchMessage)
{
    // "1.5x" and "1.5.2" begin with a good number, so the whole text has to be judged. "nan" is a
    // number to many parsers but fails every range comparison. A variable that is set but empty is
    // an error, unlike one that is not set.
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
        {{}, "", "ZOMMEL_SCALE \"\" is geen geldige schaal"},
        {{}, "1.5.2", "ZOMMEL_SCALE \"1.5.2\" is geen geldige schaal"},
    };
    for (const auto& c : cases) {
        const CommandLineResult result = parse(c.args, c.variable);
        // Only parts of the message are looked for: the refused value or missing number, and the
        // pointer to the help text.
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
