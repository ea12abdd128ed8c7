// The parent's gate, the export lines and the figures of the view, without a screen.
#include "progress/ChildReport.h"
#include "progress/ParentGate.h"
#include "progress/ParentGateWait.h"
#include "progress/ProgressCsv.h"
#include "progress/ProgressFigures.h"
#include "progress/ProgressTimeAxis.h"
#include "progress/ProgressTotals.h"
#include "support/FakeClock.h"
#include "support/FakeRandom.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

// One FakeRandom feeds both gates, and each takes two draws in order, so the second gate starts at
// the third value. A draw between 0 and 1 is spread over the seven numbers 3 to 9: 0.0 gives 3,
// 0.999 gives 9, 0.5 gives 3 + 3 = 6, and 0.3 gives 3 + 2 = 5.
TEST(ParentGate, AsksAProductOfTwoNumbersFrom3To9AndTakesOnlyItsAnswer)
{
    FakeRandom random({0.0, 0.999, 0.5, 0.3});
    const ParentGate lowHigh(random);
    EXPECT_EQ(lowHigh.question(), "Hoeveel is 3 x 9 ?");
    const ParentGate middle(random);
    EXPECT_EQ(middle.first(), 6);
    EXPECT_EQ(middle.second(), 5);

    // Spaces around the number and a leading zero are forgiven; a space inside it, a sign or a
    // letter after it is not. The last answer does not fit in 32 bits and has to be refused, not
    // wrapped round to some other number.
    const struct {
        const char* answer;
        bool passes;
    } answers[] = {{"27", true},   {" 27 ", true}, {"027", true},
                   {"72", false},  {"", false},    {"27a", false},
                   {"2 7", false}, {"-27", false}, {"99999999999", false}};
    for (const auto& a : answers)
        EXPECT_EQ(lowHigh.accepts(a.answer), a.passes) << a.answer;
}

TEST(ParentGate, AWrongAnswerIsToldACancelIsNot)
{
    // The single value serves for both factors and for the later questions too, so 9 is the right
    // answer throughout the test.
    FakeRandom random({0.0}); // 3 x 3
    FakeClock clock;
    ParentGateWait wait(clock);
    ScriptedDialogs dialogs;
    // One answer for each call below: 9 passes, 8 is wrong, and the empty text stands for a
    // cancelled box.
    dialogs.textAnswers = {"9", "8", ""};
    EXPECT_TRUE(passParentGate(random, dialogs, wait));
    EXPECT_FALSE(passParentGate(random, dialogs, wait));
    EXPECT_FALSE(passParentGate(random, dialogs, wait));
    // Three calls show four boxes, because the wrong answer adds a message after its question.
    // That message is therefore shown[2], between the second and the third question.
    EXPECT_EQ(dialogs.titles(), (std::vector<std::string>{"VOOR DE OUDERS", "VOOR DE OUDERS",
                                                          "VOOR DE OUDERS", "VOOR DE OUDERS"}));
    EXPECT_NE(dialogs.shown[0].text.find("Hoeveel is 3 x 3 ?"), std::string::npos);
    EXPECT_EQ(dialogs.shown[2].text, "Dat antwoord is niet juist.");
    EXPECT_EQ(wait.wrongAnswers(), 1); // the cancel added nothing
}

TEST(ParentGate, EachWrongAnswerKeepsTheNextBoxClosedLonger)
{
    // The index is the number of wrong answers so far. The first one costs 2 seconds and each
    // further one doubles that, until the sixth would give 64 seconds and is held at 60.
    const int delays[] = {0, 2000, 4000, 8000, 16000, 32000, 60000, 60000};
    for (int wrong = 0; wrong < 8; ++wrong)
        EXPECT_EQ(ParentGateWait::delayMs(wrong), delays[wrong]) << wrong;
    // Doubling a thousand times would overflow, so the limit has to hold for large counts as well.
    EXPECT_EQ(ParentGateWait::delayMs(1000), 60000);

    FakeRandom random({0.0}); // 3 x 3
    FakeClock clock;
    ParentGateWait wait(clock);
    ScriptedDialogs dialogs;
    // The parent sits out the wait the box shows, then answers.
    dialogs.whileOpen = [&](const ScriptedDialogs::Shown& box) {
        // The wait of the box now open is the last in textWaits. The check on the kind keeps the
        // message after a wrong answer from moving the clock a second time.
        if (box.kind == ScriptedDialogs::Shown::Kind::Text)
            clock.advanceMs(dialogs.textWaits.back());
    };
    // With 3 x 3 asked each time, these are three wrong answers, a right one and a wrong one, used
    // up in that order by the five calls below.
    dialogs.textAnswers = {"8", "10", "1", "9", "8"};
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(passParentGate(random, dialogs, wait));
    // The clock has stood still since the third wrong answer, so the full 8 seconds for three
    // mistakes are still to go.
    EXPECT_EQ(wait.msLeft(), 8000);
    clock.advanceMs(3000); // time in the box counts: the next one waits what is left
    EXPECT_TRUE(passParentGate(random, dialogs, wait));
    EXPECT_FALSE(passParentGate(random, dialogs, wait)); // a pass starts again from the first
    // The fourth box shows 8000 - 3000 = 5000. The fifth shows 0, since the pass before it cleared
    // the count, and its wrong answer then counts as a first one: 2000 left, not 16000.
    EXPECT_EQ(dialogs.textWaits, (std::vector<int>{0, 2000, 4000, 5000, 0}));
    EXPECT_EQ(wait.msLeft(), 2000);

    // A box that hands over an answer before the wait is over: not counted, right or wrong.
    dialogs.whileOpen = nullptr;
    // Nothing moves the clock now, so both answers arrive with 2 seconds still to go. Even the
    // right 9 is refused, and the wrong 7 leaves both the count and the remaining wait as they
    // were.
    dialogs.textAnswers = {"9", "7"};
    EXPECT_FALSE(passParentGate(random, dialogs, wait));
    EXPECT_FALSE(passParentGate(random, dialogs, wait));
    EXPECT_EQ(wait.wrongAnswers(), 1);
    EXPECT_EQ(wait.msLeft(), 2000);

    // Setting the computer's time does not shorten it.
    clock.set({clock.now().utcMs + 3600000, 60});
    EXPECT_EQ(wait.msLeft(), 2000);
}

namespace {
// Gives a row with fixed figures in which the unit serves as the family too. Task, challenge and
// timedOut keep their defaults, which the export writes as "verder", "gewoon" and 0.
ExerciseRow exportedRow(const std::string& child, const std::string& unit, int durationMs)
{
    ExerciseRow row{child, "s-1", "2026-12-16T10:00:12.345Z", "2026-12-16", {}, {}};
    row.exercise = {.id = "e-1",
                    .number = 3,
                    .unit = unit,
                    .colours = 3,
                    .right = true,
                    .rightCircles = 6,
                    .corrections = 2,
                    .durationMs = durationMs,
                    .points = 2,
                    .family = unit};
    return row;
}
} // namespace

TEST(ProgressCsv, OneLinePerExerciseWithTextQuotedOnlyWhereNeeded)
{
    // The header fixes the order of the columns that the lines below must follow; header and lines
    // both end in a carriage return and a line feed.
    EXPECT_EQ(progressCsvHeader(), "kind,reeks,oefening,nummer,tijd,datum,patroon,kleuren,goed,"
                                   "rondjes_goed,verbeteringen,seconden,tijd_op,punten,"
                                   "taak,familie,moeilijkheid\r\n");
    ExerciseRow row = exportedRow("Zoë", "ABC", 12345);
    EXPECT_EQ(progressCsvLine(row), "Zoë,s-1,e-1,3,2026-12-16T10:00:12.345Z,2026-12-16,ABC,3,1,6,2,"
                                    "12.345,0,2,verder,ABC,gewoon\r\n");
    // The row's task, its family and how hard "vanzelf" was, as the words they are kept as.
    row.exercise.task = Task::Copy;
    row.exercise.family = "nadoen/AB/4";
    row.series.settings.challenge = ladder::Challenge::Hard;
    // Searching from the end finds the 2 of the points. The corrections are 2 as well and stand
    // earlier in the line, so a search from the front would stop too soon.
    EXPECT_EQ(progressCsvLine(row).substr(progressCsvLine(row).rfind(",2,") + 3),
              "nadoen,nadoen/AB/4,uitdagend\r\n");
    row.exercise.task = Task::Unit;
    row.series.settings.challenge = ladder::Challenge::Easy;
    EXPECT_NE(progressCsvLine(row).find(",stukje,nadoen/AB/4,makkelijk\r\n"), std::string::npos);
    row.child = "de \"Kleine\", Bo";
    // Seven milliseconds must keep their zeros as 0.007; without the padding the cell would read
    // 0.7.
    row.exercise.durationMs = 7;
    row.exercise.timedOut = true;
    // The comma and the quotes in the name force quotes around the cell, and each quote inside it
    // is doubled. The 24 characters run up to the comma after the series id.
    EXPECT_EQ(progressCsvLine(row).substr(0, 24), "\"de \"\"Kleine\"\", Bo\",s-1,");
    EXPECT_NE(progressCsvLine(row).find(",0.007,1,"), std::string::npos);
}

// A cell that starts with =, +, -, @, a tab or a carriage return gets an apostrophe in front, so
// that a spreadsheet does not take it for a formula. Just the first character decides: "Bo-Anne"
// stays as it is. Quoting is a separate step applied around the apostrophe, needed here for the
// carriage return and for the name with quotes and a comma, not for the tab.
TEST(ProgressCsv, ANameASpreadsheetWouldRunIsWrittenAsText)
{
    ExerciseRow row = exportedRow("", "AB", 900);
    const struct {
        const char* name;
        const char* cell; // the bytes of the first cell, up to its comma
    } names[] = {{"=1+2", "'=1+2"},
                 {"+31 6 1234", "'+31 6 1234"},
                 {"-Sanne", "'-Sanne"},
                 {"@SUM(A1)", "'@SUM(A1)"},
                 {"\tBo", "'\tBo"},
                 {"\rDaan", "\"'\rDaan\""},
                 {"=HYPERLINK(\"x\",\"y\")", "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""},
                 {"Sanne", "Sanne"},
                 {"Bo-Anne", "Bo-Anne"},
                 {"Zo\xC3\xAB", "Zo\xC3\xAB"}};
    for (const auto& n : names) {
        row.child = n.name;
        const std::string line = progressCsvLine(row);
        // Taking the comma along proves that the cell ends there, with nothing written after the
        // expected text.
        EXPECT_EQ(line.substr(0, std::string(n.cell).size() + 1), std::string(n.cell) + ",")
            << n.name;
    }
    // Every text cell is guarded, not only the name.
    row.child = "Bo";
    row.seriesId = "-1";
    EXPECT_EQ(progressCsvLine(row).substr(0, 9), "Bo,'-1,e-");
    // A family name read from a damaged file too.
    row.exercise.family = "=1+2";
    EXPECT_NE(progressCsvLine(row).find(",'=1+2,"), std::string::npos);
}

TEST(ProgressFigures, PeriodsAndDutchFigures)
{
    const Moment now{1797415200000, 60}; // 2026-12-16
    // Periods include today: 10 to 16 December is seven days, and 17 November to 16 December is
    // thirty.
    EXPECT_EQ(firstDayOf(ProgressPeriod::Week, now), "2026-12-10");
    EXPECT_EQ(firstDayOf(ProgressPeriod::Month, now), "2026-11-17");
    EXPECT_EQ(firstDayOf(ProgressPeriod::All, now), "");
    EXPECT_EQ(figures::share(2, 3), "67%");
    EXPECT_EQ(figures::share(1, 8), "13%"); // 12.5 rounds up
    // Without exercises there is no share to work out, so a dash takes the place of a division by
    // zero.
    EXPECT_EQ(figures::share(0, 0), "-");
    // 4.25 is exact in binary, so this is a true tie and has to go up; rounding half to even would
    // give 4,2. The decimal sign is the Dutch comma.
    EXPECT_EQ(figures::seconds(4.25), "4,3");
    EXPECT_EQ(figures::seconds(17.0 / 3), "5,7");
    EXPECT_EQ(figures::day("2026-12-06"), "06-12-2026");
    EXPECT_EQ(figures::seriesEnd(true, true), "af");
    EXPECT_EQ(figures::seriesEnd(false, true), "afgebroken");
    EXPECT_EQ(figures::seriesEnd(false, false), "bezig");
}

TEST(ProgressTotals, DaysAddUpPerWeekFromMondayAndPerMonthAcrossTheYear)
{
    // Weeks and months are cut independently: 3 January 2027 belongs to a week that began in 2026
    // but to a month of 2027. The last row checks a leap day, a Thursday whose Monday is the 26th.
    const struct {
        const char* day;
        const char* week;
        const char* month;
    } steps[] = {{"2026-12-28", "2026-12-28", "2026-12-01"}, // a Monday
                 {"2027-01-03", "2026-12-28", "2027-01-01"}, // the Sunday after, a new year
                 {"2027-01-04", "2027-01-04", "2027-01-01"},
                 {"2024-02-29", "2024-02-26", "2024-02-01"}};
    for (const auto& s : steps) {
        EXPECT_EQ(firstDayOfStep(TotalsStep::Week, s.day), s.week) << s.day;
        EXPECT_EQ(firstDayOfStep(TotalsStep::Month, s.day), s.month) << s.day;
        EXPECT_EQ(firstDayOfStep(TotalsStep::Day, s.day), s.day) << s.day;
    }
    const std::vector<DayTotals> days = {
        {"2026-12-28", 10, 5, 4.0}, {"2027-01-03", 30, 30, 8.0}, {"2027-01-04", 2, 1, 3.0}};
    // The seconds are the mean over the exercises, not over the days.
    EXPECT_EQ(totalsPer(TotalsStep::Week, days),
              (std::vector<DayTotals>{{"2026-12-28", 40, 35, 7.0}, {"2027-01-04", 2, 1, 3.0}}));
    // The same three days split differently by month: 28 December stands alone, and both January
    // days go together, 30 + 2 = 32 exercises.
    const auto months = totalsPer(TotalsStep::Month, days);
    ASSERT_EQ(months.size(), 2u);
    EXPECT_EQ(months[1].day, "2027-01-01");
    EXPECT_EQ(months[1].exercises, 32);
    EXPECT_DOUBLE_EQ(months[1].averageSeconds, (30 * 8.0 + 2 * 3.0) / 32);
    EXPECT_EQ(totalsPer(TotalsStep::Day, days), days);
    EXPECT_EQ(monthInWords("2027-01-04"), "januari 2027");
    EXPECT_EQ(monthInWords("2026-12-28"), "december 2026");
}

TEST(ChildReport, SaysInWordsWhatTheChildCanDoByTheLadderOrElseByThePatterns)
{
    // ABC stands after the harder AABB on purpose, so the choice has to follow the difficulty and
    // not the place in the list.
    const std::vector<KindDifficulty> kinds = {{"AB", {-2.0, 40, 9}},
                                               {"AABB", {0.0, 40, 9}},
                                               {"ABC", {-1.0, 40, 9}},
                                               {"ABCD", {2.0, 40, 9}}};
    const std::vector<PatternTotals> patterns = {
        {"ABCB", 3, 4, 1, 9.0}, {"ABC", 3, 8, 6, 6.0}, {"AAB", 2, 2, 2, 5.0}, {"AB", 2, 9, 9, 4.0}};
    // The margin of 1.1 decides each rated case: 0.5 reaches ABC (-1.0 + 1.1 = 0.1) but not AABB
    // (1.1), and -2.5 does not reach even AB (-0.9), so the easiest kind is named as still being
    // practised. In the fallback, 6 of 8 is exactly three in four and counts. The last case has
    // too few tries for any pattern and gives no words.
    const struct {
        std::optional<Rating> ability;
        std::vector<KindDifficulty> kinds;
        std::vector<PatternTotals> patterns;
        const char* words;
    } cases[] = {
        // Right three times in four on AABB (0.0) takes an ability of about 1.1 above it.
        {Rating{1.2, 30, 8}, kinds, patterns, "maakt A A B B verder"},
        {Rating{0.5, 30, 8}, kinds, patterns, "maakt A B C verder"},
        {Rating{3.5, 30, 8}, kinds, patterns, "maakt A B C D verder"},
        {Rating{-2.5, 30, 8}, kinds, patterns, "oefent nog met A B"},
        // Never rated: the hardest pattern with three in four right in three tries or more
        // (A B C, 6 of 8; not A A B, only twice; not A B C B, 1 of 4).
        {Rating{}, kinds, patterns, "maakt A B C verder"},
        {std::nullopt, {}, patterns, "maakt A B C verder"},
        {Rating{}, kinds, {{"AB", 2, 2, 2, 4.0}}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(levelInWords(c.ability, c.kinds, c.patterns), c.words)
            << (c.ability ? c.ability->value : -99);
    EXPECT_EQ(spacedUnit("ABCD"), "A B C D");
}

namespace {
std::vector<std::string> labels(const time_axis::Scale& scale)
{
    std::vector<std::string> out;
    for (const time_axis::Mark& m : scale.marks)
        out.push_back(m.label);
    return out;
}
} // namespace

TEST(TimeAxis, MarksWholeDaysUpToTodayWithTheYearWhereThePeriodCrossesOne)
{
    using namespace time_axis;
    constexpr std::int64_t kDay = 86'400'000;
    // Day marks are spread evenly from the first day to the last and rounded to whole days: 29
    // days in three parts puts them at 0, 10, 19 and 29. Month marks fall on the first of a month,
    // so a period from 23 November starts with December, and seven months after September 2025
    // would already lie past the end.
    const struct {
        TotalsStep step;
        const char* first;
        const char* last;
        std::vector<std::string> marks;
    } cases[] = {
        {TotalsStep::Day, "2026-11-17", "2026-12-16", {"17-11", "27-11", "6-12", "16-12"}},
        {TotalsStep::Day,
         "2026-12-10",
         "2027-01-05",
         {"10-12", "23-12", "5-1-27"}}, // across a year: one fewer, the year where it changes
        {TotalsStep::Day, "2026-12-15", "2026-12-16", {"15-12", "16-12"}},
        {TotalsStep::Day, "2026-12-16", "2026-12-16", {"16-12"}},
        {TotalsStep::Week, "2025-01-06", "2026-02-17", {"6-1-25", "29-7", "17-2-26"}},
        // Three years by the month: the first of every seventh month, none after today.
        {TotalsStep::Month,
         "2023-11-23",
         "2026-02-17",
         {"dec 2023", "jul 2024", "feb 2025", "sep 2025"}},
        {TotalsStep::Month, "2026-02-01", "2026-11-30", {"feb", "mei", "aug", "nov"}},
    };
    for (const auto& c : cases) {
        // Four is the most marks allowed; a scale may have fewer.
        const Scale s = scale(c.step, c.first, c.last, 4);
        EXPECT_EQ(labels(s), c.marks) << c.first;
        for (const Mark& m : s.marks) {
            EXPECT_LE(m.ms, noonMs(c.last)) << m.label;
            EXPECT_GE(m.ms, noonMs(c.first)) << m.label;
            // Marks stand at noon UTC, the middle of the day, just where noonMs puts a day.
            EXPECT_EQ(m.ms % kDay, kDay / 2) << m.label;
        }
        // Room for the dots of the first and last day: half a day, or a 25th of the period.
        const std::int64_t room =
            std::max<std::int64_t>(kDay / 2, (noonMs(c.last) - noonMs(c.first)) / 25);
        // With a single day the two noons coincide, and the half day on either side keeps the
        // scale from having no width. Over 29 days the 25th part is larger, about 1.16 days.
        EXPECT_EQ(s.fromMs, noonMs(c.first) - room) << c.first;
        EXPECT_EQ(s.toMs, noonMs(c.last) + room) << c.first;
    }
    EXPECT_EQ(isoDay(noonMs("2024-02-29")), "2024-02-29");
    // One day to 1 January, 31 for January and 29 for the leap February make 61.
    EXPECT_EQ(daysBetween("2023-12-31", "2024-03-01"), 61);
    // A week or month can begin before the period does; its point then moves up to the first day
    // of the period, so that it stays on the scale.
    EXPECT_EQ(pointMs("2026-12-28", "2027-01-01"), noonMs("2027-01-01"));
    EXPECT_EQ(pointMs("2027-01-04", "2027-01-01"), noonMs("2027-01-04"));
}

TEST(TimeAxis, LongPeriodsGoByWeekOrMonthAndAGapBreaksTheLine)
{
    using namespace time_axis;
    // A fixed period keeps to days however long ago the first day was. For the whole history the
    // length decides: 92 days still go by day and 93 by week, 731 days by week and 732 by month.
    EXPECT_EQ(stepFor(ProgressPeriod::Month, "2020-01-01", "2026-12-16"), TotalsStep::Day);
    EXPECT_EQ(stepFor(ProgressPeriod::All, "2026-09-15", "2026-12-16"), TotalsStep::Day);
    EXPECT_EQ(stepFor(ProgressPeriod::All, "2026-09-14", "2026-12-16"), TotalsStep::Week);
    EXPECT_EQ(stepFor(ProgressPeriod::All, "2024-12-15", "2026-12-16"), TotalsStep::Week);
    EXPECT_EQ(stepFor(ProgressPeriod::All, "2024-12-14", "2026-12-16"), TotalsStep::Month);

    const auto sizes = [](const std::vector<std::vector<DayTotals>>& runs) {
        std::vector<std::size_t> out;
        for (const auto& run : runs)
            out.push_back(run.size());
        return out;
    };
    const auto days = [](std::initializer_list<const char*> names) {
        std::vector<DayTotals> out;
        for (const char* n : names)
            out.push_back({n, 1, 1, 1.0});
        return out;
    };
    // Neighbours are one step of the calendar apart, also across New Year. Here 2 January is
    // missing, below it the week of 4 January, and then February, and each gap starts a new run.
    EXPECT_EQ(sizes(playedRuns(TotalsStep::Day,
                               days({"2026-12-30", "2026-12-31", "2027-01-01", "2027-01-03"}))),
              (std::vector<std::size_t>{3, 1}));
    EXPECT_EQ(sizes(playedRuns(TotalsStep::Week, days({"2026-12-21", "2026-12-28", "2027-01-11"}))),
              (std::vector<std::size_t>{2, 1}));
    EXPECT_EQ(sizes(playedRuns(TotalsStep::Month,
                               days({"2026-11-01", "2026-12-01", "2027-01-01", "2027-03-01"}))),
              (std::vector<std::size_t>{3, 1}));
    // No days must give no runs at all, not one empty run.
    EXPECT_TRUE(playedRuns(TotalsStep::Day, {}).empty());
}

TEST(TimeAxis, ValueAxesGoInRoundStepsAboveTheHighestPoint)
{
    using time_axis::ValueScale;
    // Steps are 1, 2 or 5 times a power of ten, and whole counts do not go below a step of 1. A
    // highest value of 4 cannot have 4 as its top, since the dot needs room, and 5 would take five
    // steps of 1, so it becomes 6 in steps of 2. A highest value of 0 still gets a top above zero,
    // so the axis has a height.
    const struct {
        double highest;
        bool whole;
        ValueScale scale;
    } cases[] = {
        {3, true, {4, 1, 0}},        {10, true, {15, 5, 0}},         {0, true, {2, 1, 0}},
        {4, true, {6, 2, 0}},        {5.1, false, {6, 2, 0}},        {6, false, {8, 2, 0}},
        {1.5, false, {2, 0.5, 1}},   {0.3, false, {0.4, 0.1, 1}},    {37, false, {40, 10, 0}},
        {0, false, {0.15, 0.05, 2}}, {0.07, false, {0.15, 0.05, 2}},
    };
    for (const auto& c : cases) {
        const ValueScale v = time_axis::valueScale(c.highest, 5, c.whole);
        // Steps such as 0.1 and 0.05 have no exact binary form, so tops and steps are compared
        // with a small tolerance.
        EXPECT_NEAR(v.top, c.scale.top, 1e-9) << c.highest;
        EXPECT_NEAR(v.step, c.scale.step, 1e-9) << c.highest;
        EXPECT_EQ(v.decimals, c.scale.decimals) << c.highest;
        // The highest point's dot is whole: at least 7 % below the top, at most 4 steps.
        EXPECT_LE(c.highest, v.top * 0.93 + 1e-9) << c.highest;
        EXPECT_LE(v.top / v.step, 4.0 + 1e-9) << c.highest;
    }
}
