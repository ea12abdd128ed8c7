// Runs the ladder's own code against 1,000 simulated children and prints one "name value" line
// per figure, after a line "population NAME".
//
//   ladder_simulation [--population NAME] [--families] [seed]
//
// With --families the items are the task families of the whole progression (see makeWorld).
//
// The children are not the ladder's model. Each population answers as children do in one way
// the ladder does not assume: abilities past the ladder's ends, learning or tiring during play,
// rows clicked at random, rows the time ran out on, or answers by another model with slips and
// guesses. Every child takes time as children do (log-normal, each child with its own pace,
// slower on harder rows); half play with the time limit.
#include "exercise/PatternKinds.h"
#include "exercise/TaskFamilies.h"
#include "ladder/AdaptiveLadder.h"
#include "ladder/MemoryRatingsStore.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// As many kinds as the program's ladder climbs; the kinds here are the simulation's own.
constexpr std::size_t kKinds = kPatternKinds.size();
// The rows the goals count from: the first ten are the climb to where the child stands.
constexpr int kMetFrom = 11;
constexpr int kChildren = 1000;
constexpr int kExercises = 60;
constexpr int kFollowers = 300;
constexpr double kTimeLimitSeconds = 15.0; // the countdown's 15 steps of a second
constexpr double kSlowSeconds = 30.0;      // without the limit, a row this late is slow
constexpr int kColours = 10;

enum class Population { Uniform, Normal, Learners, Tiring, RandomClicks, TimeOuts, Probit };

struct PopulationName {
    Population population;
    const char* name;
};
constexpr std::array<PopulationName, 7> kPopulations = {{
    {Population::Uniform, "uniform"},
    {Population::Normal, "normal"},
    {Population::Learners, "learners"},
    {Population::Tiring, "tiring"},
    {Population::RandomClicks, "random_clicks"},
    {Population::TimeOuts, "time_outs"},
    {Population::Probit, "probit"},
}};

double correlation(const std::vector<double>& x, const std::vector<double>& y)
{
    const double n = static_cast<double>(x.size());
    const double mx = std::accumulate(x.begin(), x.end(), 0.0) / n;
    const double my = std::accumulate(y.begin(), y.end(), 0.0) / n;
    double sxy = 0, sxx = 0, syy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
        syy += (y[i] - my) * (y[i] - my);
    }
    return sxy / std::sqrt(sxx * syy);
}

// The kinds' difficulties as the store keeps them, in the list's order; the starting ones for
// kinds not yet kept.
std::vector<double> difficulties(const std::vector<std::string>& names, RatingsStore& store)
{
    const std::vector<ladder::Rating> start = ladder::startingKinds(names.size());
    const auto kept = store.kindRatings();
    std::vector<double> out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto found = kept.find(names[i]);
        out.push_back(found == kept.end() ? start[i].value : found->second.value);
    }
    return out;
}

double normalCdf(double x)
{
    return 0.5 * std::erfc(-x / std::sqrt(2.0));
}

// The true kinds: unevenly spaced (gaps from a gamma distribution, some kinds nearly alike,
// some far apart) and not in the ladder's starting order (each kind moved a few places).
struct World {
    std::vector<double> difficulty;
    std::vector<double> discrimination; // for the probit answers: kinds tell apart unequally
    double lowest = 0;                  // the abilities the kinds serve at three in four right
    double highest = 0;
};

// With families, the items are every task family in its starting order, drawn as the kinds
// are, so spanning a range about three times as wide; the children are drawn as before, from
// the reach of today's extend kinds among them, so that the easier and harder families show
// what they add for the same children.
World makeWorld(std::mt19937_64& random, bool families)
{
    const std::size_t count = families ? kTaskFamilies.size() : kKinds;
    World world;
    world.difficulty.resize(count);
    std::normal_distribution<double> moved(0.0, 1.5);
    std::vector<std::pair<double, std::size_t>> place;
    for (std::size_t i = 0; i < count; ++i)
        place.emplace_back(static_cast<double>(i) + moved(random), i);
    std::sort(place.begin(), place.end());
    std::gamma_distribution<double> gap(3.0, 0.2); // mean 0.6 logits, from about 0.1 to 1.5
    double at = -3.0;
    for (std::size_t rank = 0; rank < count; ++rank) {
        if (rank > 0)
            at += gap(random);
        world.difficulty[place[rank].second] = at;
    }
    std::lognormal_distribution<double> discrimination(0.0, 0.25);
    for (std::size_t i = 0; i < count; ++i)
        world.discrimination.push_back(discrimination(random));
    std::vector<double> reach;
    for (std::size_t i = 0; i < count; ++i)
        if (!families ||
            (kTaskFamilies[i].task == Task::Extend && kTaskFamilies[i].variant == Variant::Usual))
            reach.push_back(world.difficulty[i]);
    const double target = std::log(ladder::kTargetChance / (1.0 - ladder::kTargetChance));
    world.lowest = *std::min_element(reach.begin(), reach.end()) + target;
    world.highest = *std::max_element(reach.begin(), reach.end()) + target;
    return world;
}

// One simulated child as it is, not as the ladder thinks it is.
struct Child {
    double start = 0;       // ability at the first row
    double gain = 0;        // learners: what the child learns over a long play
    double fatigue = 0;     // tiring: what the child loses by the end of the play
    int tiresFrom = 0;      // tiring: the row from which
    double pace = 0;        // log seconds a row takes at an even chance
    double clicks = 0;      // the share of rows the child clicks through at random
    double distracted = 0;  // the share of rows the child looks away from (time_outs)
    double slip = 0;        // probit: the chance of a wrong answer the child knows
    bool timeLimit = false; // plays with the countdown

    double ability(int row) const
    {
        double a = start + gain * (1.0 - std::exp(-row / 20.0));
        if (fatigue > 0 && row > tiresFrom)
            a -= fatigue * (row - tiresFrom) / static_cast<double>(kExercises - tiresFrom);
        return a;
    }
};

struct Row {
    bool tried = false; // false: the time ran out, or the row was clicked through at random
    bool right = false;
    std::size_t kind = 0;
};

class Simulation {
public:
    Simulation(Population population, bool families, std::mt19937_64& random)
        : m_population(population), m_random(random), m_world(makeWorld(random, families)),
          m_childRandom(random())
    {
        for (std::size_t i = 0; i < m_world.difficulty.size(); ++i)
            m_names.push_back(families ? std::string(kTaskFamilies[i].name)
                                       : "kind " + std::to_string(i));
    }

    const World& world() const { return m_world; }
    MemoryRatingsStore& store() { return m_store; }
    const std::vector<std::string>& names() const { return m_names; }

    // A child of the population; its abilities kept within where margin allows.
    Child makeChild(double margin = 0.0)
    {
        Child child;
        const double low = m_world.lowest;
        const double high = m_world.highest - margin;
        const double mid = (low + high) / 2, half = (high - low) / 2;
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        const auto between = [&](double a, double b) { return a + (b - a) * unit(m_childRandom); };
        child.start = between(low, high);
        switch (m_population) {
        case Population::Normal:
            // A spread as wide as the ladder's half reach: about a third past either end.
            child.start = std::normal_distribution<double>(mid, half)(m_childRandom);
            break;
        case Population::Learners:
            // Learning curves level off (exponential in the row); gains of half a kind to four.
            child.gain = between(0.3, 2.5);
            child.start = between(low, std::max(low, high - child.gain));
            break;
        case Population::Tiring:
            child.fatigue = between(0.3, 2.0);
            child.tiresFrom = static_cast<int>(between(10, 40));
            child.start = between(std::min(high, low + child.fatigue), high);
            break;
        case Population::RandomClicks:
            // Most children now and then, a few often (a share from a Beta(1, 9): mean 0.1).
            child.clicks = std::gamma_distribution<double>(1.0, 1.0)(m_childRandom);
            {
                const double other = std::gamma_distribution<double>(9.0, 1.0)(m_childRandom);
                child.clicks = child.clicks / (child.clicks + other);
            }
            break;
        case Population::TimeOuts:
            child.distracted = between(0.05, 0.4);
            break;
        case Population::Probit:
            child.slip = between(0.0, 0.12);
            break;
        case Population::Uniform:
            break;
        }
        // Children differ in pace (sd 0.3 in the log); a median row of about 7 seconds.
        child.pace = std::log(7.0) + std::normal_distribution<double>(0.0, 0.3)(m_childRandom);
        child.timeLimit = m_population == Population::TimeOuts || unit(m_childRandom) < 0.5;
        return child;
    }

    // The chance that the child, at this ability, gets a row of this kind right when it tries.
    double chanceRight(const Child& child, double ability, std::size_t kind) const
    {
        const double difficulty = m_world.difficulty[kind];
        if (m_population != Population::Probit)
            return ladder::chanceRight(ability, difficulty);
        return 0.02 + (1.0 - 0.02 - child.slip) *
                          normalCdf(m_world.discrimination[kind] * (ability - difficulty) / 1.702);
    }

    // The share the child would get right over the scored rows on the two easiest kinds, the
    // easiest twice in every three rows (never three times running): the most a child at the
    // bottom can get right, whatever the ladder does. At the top, the least with the two
    // hardest.
    double shareAtEnd(const Child& child, bool top) const
    {
        std::vector<std::size_t> order(m_world.difficulty.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return top ? m_world.difficulty[a] > m_world.difficulty[b]
                       : m_world.difficulty[a] < m_world.difficulty[b];
        });
        double sum = 0;
        for (int row = kMetFrom; row <= kExercises; ++row)
            sum += chanceRight(child, child.ability(row), order[row % 3 == 0 ? 1 : 0]);
        return sum / (kExercises - kMetFrom + 1);
    }

    // Where a judge who knew the true kinds, the child's answer model and how its ability moves
    // (all but where it started) would place the child at the last of these rows, from the
    // rows it tried: the most likely start, under a weak prior at the middle. No ladder knows
    // as much, so its estimate cannot follow the child better than this one.
    double bestEstimate(const Child& child, const std::vector<Row>& rows) const
    {
        const double mid = (m_world.lowest + m_world.highest) / 2;
        double best = mid, bestLikelihood = -std::numeric_limits<double>::infinity();
        for (double start = mid - 8.0; start <= mid + 8.0; start += 0.04) {
            Child at = child;
            at.start = start;
            double likelihood = -(start - mid) * (start - mid) / (2 * 9.0);
            for (std::size_t r = 0; r < rows.size(); ++r) {
                if (!rows[r].tried)
                    continue;
                const double p = chanceRight(at, at.ability(static_cast<int>(r) + 1), rows[r].kind);
                likelihood += std::log(std::clamp(rows[r].right ? p : 1.0 - p, 1e-12, 1.0));
            }
            if (likelihood > bestLikelihood) {
                bestLikelihood = likelihood;
                best = start;
            }
        }
        Child at = child;
        at.start = best;
        return at.ability(static_cast<int>(rows.size()));
    }

    // The child plays one row at the ladder; what the screen showed.
    Row play(AdaptiveLadder& ladder, const Child& child, int row)
    {
        const std::size_t kind = ladder.nextKind();
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        const double ability = child.ability(row);
        const double difficulty = m_world.difficulty[kind];
        const int circles = 4 + static_cast<int>(unit(m_random) * 5);

        ladder::Answer answer;
        answer.timeLimit = child.timeLimit;
        const double chance = chanceRight(child, ability, kind);
        // Slower on harder rows and on wrong ones; slower still as a child tires.
        double logSeconds = child.pace + 0.15 * (difficulty - ability) +
                            std::normal_distribution<double>(0.0, 0.35)(m_random);
        if (child.fatigue > 0 && row > child.tiresFrom)
            logSeconds += 0.01 * (row - child.tiresFrom);
        bool right = unit(m_random) < chance;
        if (!right)
            logSeconds += 0.15;
        double rightShare = right ? 1.0 : 0.3 + 0.6 * unit(m_random);
        const bool clicked = unit(m_random) < child.clicks;
        if (clicked) {
            // Clicked through: each circle a colour at random, in a second or two.
            int hits = 0;
            for (int c = 0; c < circles; ++c)
                hits += unit(m_random) < 1.0 / kColours;
            right = hits == circles;
            rightShare = static_cast<double>(hits) / circles;
            logSeconds = std::log(0.3 + circles * (0.15 + 0.25 * unit(m_random)));
        }
        double seconds = std::exp(logSeconds);
        // A child who looks away does so more on rows it finds hard.
        if (unit(m_random) < child.distracted * (0.5 + (1.0 - chance)))
            seconds = kTimeLimitSeconds + 1.0;
        const bool timedOut = child.timeLimit && seconds >= kTimeLimitSeconds;

        // A row the time ran out on was left unfinished: wrong to the screen, nothing to the
        // ladder.
        answer.right = right && !timedOut;
        answer.timedOut = timedOut;
        answer.seconds = timedOut ? kTimeLimitSeconds : seconds;
        answer.speed = std::clamp(
            1.0 - answer.seconds / (child.timeLimit ? kTimeLimitSeconds : kSlowSeconds), 0.0, 1.0);
        answer.rightShare = timedOut ? -1.0 : rightShare;
        m_clockMs += static_cast<std::int64_t>(answer.seconds * 1000) + 3000;
        ladder.answered(answer, m_clockMs);
        // Kept as the program keeps them with each exercise.
        m_store.keep(ladder.childName(), ladder.child(), ladder.kindNames()[kind],
                     ladder.kinds()[kind]);
        return Row{!timedOut && !clicked, answer.right, kind};
    }

private:
    Population m_population;
    std::mt19937_64& m_random;
    World m_world;
    // The children come from a stream of their own, so that every ladder meets the same ones.
    std::mt19937_64 m_childRandom;
    MemoryRatingsStore m_store;
    std::vector<std::string> m_names;
    std::int64_t m_clockMs = 1'800'000'000'000;
};

} // namespace

int main(int argc, char** argv)
{
    Population population = Population::Uniform;
    const char* populationName = "uniform";
    unsigned long seed = 25;
    bool families = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--population") == 0 && i + 1 < argc) {
            const std::string_view wanted = argv[++i];
            const auto found =
                std::find_if(kPopulations.begin(), kPopulations.end(),
                             [&](const PopulationName& p) { return wanted == p.name; });
            if (found == kPopulations.end()) {
                std::fprintf(stderr, "unknown population: %s\n", argv[i]);
                return 2;
            }
            population = found->population;
            populationName = found->name;
        } else if (std::strcmp(argv[i], "--families") == 0) {
            families = true;
        } else {
            seed = std::strtoul(argv[i], nullptr, 10);
        }
    }
    std::printf("population %s\n", populationName);
    if (families)
        std::printf("items families\n");
    std::mt19937_64 random(seed);
    Simulation sim(population, families, random);
    const World& world = sim.world();
    std::printf("difficulty_correlation_0 %.3f\n",
                correlation(difficulties(sim.names(), sim.store()), world.difficulty));

    struct Played {
        double ability;
        int answered;
        int right;
        double atEasiest;
        double atHardest;
    };
    std::vector<Played> played;
    std::vector<double> trueAt30, estimatedAt30, bestAt30;
    int metSix = 0;
    double kindsMet = 0;
    for (int c = 0; c < kChildren; ++c) {
        const Child child = sim.makeChild();
        AdaptiveLadder ladder(sim.names(), sim.store());
        ladder.startChild("child " + std::to_string(c));
        Played result{child.start, 0, 0, sim.shareAtEnd(child, false), sim.shareAtEnd(child, true)};
        std::set<int> met;
        std::vector<Row> rows;
        for (int e = 1; e <= kExercises; ++e) {
            const Row row = sim.play(ladder, child, e);
            rows.push_back(row);
            if (e >= kMetFrom) {
                met.insert(ladder.lastKind());
                // What the child met in the rows it tried: a row the time ran out on, or one
                // clicked through, was no try at the kind.
                result.answered += row.tried;
                result.right += row.tried && row.right;
            }
            if (e == 30) {
                trueAt30.push_back(child.ability(e));
                bestAt30.push_back(sim.bestEstimate(child, rows));
                estimatedAt30.push_back(ladder.child().value);
            }
        }
        played.push_back(result);
        metSix += met.size() >= 6;
        kindsMet += static_cast<double>(met.size());
        if (c + 1 == 200)
            std::printf("difficulty_correlation_200 %.3f\n",
                        correlation(difficulties(sim.names(), sim.store()), world.difficulty));
    }
    std::printf("ability_correlation_30 %.3f\n", correlation(estimatedAt30, trueAt30));
    // The same for a judge who knows all but the child's start (see bestEstimate): what no
    // ladder can beat on these rows.
    std::printf("ability_correlation_30_best %.3f\n", correlation(bestAt30, trueAt30));
    // Deciles of the children by their ability at the start.
    std::sort(played.begin(), played.end(),
              [](const Played& a, const Played& b) { return a.ability < b.ability; });
    for (std::size_t d = 0; d < 10; ++d) {
        int answered = 0, right = 0;
        for (std::size_t i = d * kChildren / 10; i < (d + 1) * kChildren / 10; ++i) {
            answered += played[i].answered;
            right += played[i].right;
        }
        std::printf("share_right_decile_%zu %.3f\n", d + 1,
                    static_cast<double>(right) / std::max(1, answered));
    }
    // The most the bottom tenth can get right and the least the top tenth can (see shareAtEnd):
    // beyond 0.70-0.80, no ladder that varies its kinds brings that tenth within the goal.
    double atEasiest = 0, atHardest = 0;
    for (std::size_t i = 0; i < kChildren / 10; ++i) {
        atEasiest += played[i].atEasiest;
        atHardest += played[kChildren - 1 - i].atHardest;
    }
    std::printf("share_right_decile_1_most %.3f\n", atEasiest / (kChildren / 10));
    std::printf("share_right_decile_10_least %.3f\n", atHardest / (kChildren / 10));
    // What the end tenths get from a ladder that gives every child its target, three in four,
    // wherever a kind allows it, and the end kinds as above to the children beyond them: the
    // bounds above give every child of the tenth the end kinds, also those the ladder serves
    // well inside them.
    double atTargetLow = 0, atTargetHigh = 0;
    for (std::size_t i = 0; i < kChildren / 10; ++i) {
        atTargetLow += std::min(played[i].atEasiest, ladder::kTargetChance);
        atTargetHigh += std::max(played[kChildren - 1 - i].atHardest, ladder::kTargetChance);
    }
    std::printf("share_right_decile_1_at_target %.3f\n", atTargetLow / (kChildren / 10));
    std::printf("share_right_decile_10_at_target %.3f\n", atTargetHigh / (kChildren / 10));
    std::printf("difficulty_correlation_%d %.3f\n", kChildren,
                correlation(difficulties(sim.names(), sim.store()), world.difficulty));
    std::printf("kinds_met_%d_%d %.2f\n", kMetFrom, kExercises, kindsMet / kChildren);
    std::printf("share_meeting_six_kinds %.3f\n", static_cast<double>(metSix) / kChildren);

    // Children who learn while they play: steady for 30 exercises, then rising evenly by 1.5
    // over the next 40, answering as their population does. The lag is how many exercises more
    // the estimate trails the true ability over the last 20 of them than it did while steady
    // (exercises 21 to 30). Both are read on the true scale: the ladder's scale is only fixed up
    // to a stretch and a shift, so the estimate is carried over by the straight line that best
    // takes the kinds' estimated difficulties to their true ones.
    const auto [stretch, shift] = [&] {
        const std::vector<double> estimated = difficulties(sim.names(), sim.store());
        const double n = static_cast<double>(estimated.size());
        const double me = std::accumulate(estimated.begin(), estimated.end(), 0.0) / n;
        const double mt =
            std::accumulate(world.difficulty.begin(), world.difficulty.end(), 0.0) / n;
        double see = 0, set = 0;
        for (std::size_t i = 0; i < estimated.size(); ++i) {
            see += (estimated[i] - me) * (estimated[i] - me);
            set += (estimated[i] - me) * (world.difficulty[i] - mt);
        }
        return std::pair{set / see, mt - set / see * me};
    }();
    constexpr int kSteady = 30, kRising = 40;
    constexpr double kRise = 1.5;
    const double slope = kRise / kRising;
    double steadyGap = 0, risingGap = 0;
    for (int c = 0; c < kFollowers; ++c) {
        Child child = sim.makeChild(kRise);
        child.gain = 0;
        child.fatigue = 0;
        AdaptiveLadder ladder(sim.names(), sim.store());
        ladder.startChild("follower " + std::to_string(c));
        double rise = 0;
        for (int e = 1; e <= kSteady + kRising; ++e) {
            if (e > kSteady) {
                child.start += slope;
                rise += slope;
            }
            sim.play(ladder, child, e);
            const double gap = child.ability(e) - (stretch * ladder.child().value + shift);
            if (e > kSteady - 10 && e <= kSteady)
                steadyGap += gap;
            if (e > kSteady + kRising - 20)
                risingGap += gap;
        }
    }
    const double trailing = (risingGap / 20 - steadyGap / 10) / kFollowers;
    std::printf("follow_lag %.1f\n", trailing / slope);
    return 0;
}
