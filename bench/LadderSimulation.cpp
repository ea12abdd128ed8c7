// Runs the ladder's own code against simulated children who answer by the model, and prints one
// "name value" line per figure. The only argument is an optional seed.
#include "ladder/AdaptiveLadder.h"
#include "ladder/MemoryRatingsStore.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kKinds = 11;
constexpr int kChildren = 1000;
constexpr int kExercises = 60;
constexpr int kFollowers = 300;
constexpr double kTrueEasiest = -3.0;
constexpr double kTrueSpacing = 0.6;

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

// One simulated child at the program's own ladder, answering by the true model.
struct Player {
    MemoryRatingsStore& store;
    AdaptiveLadder ladder;
    double ability;

    Player(const std::vector<std::string>& names, MemoryRatingsStore& store, int number,
           double ability)
        : store(store), ladder(names, store), ability(ability)
    {
        ladder.startChild("child " + std::to_string(number));
    }

    // Plays one exercise; true when the answer was right.
    bool play(const std::vector<double>& trueDifficulty, std::mt19937_64& random)
    {
        const std::size_t kind = ladder.nextKind();
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        const bool right = unit(random) < ladder::chanceRight(ability, trueDifficulty[kind]);
        ladder.answered(ladder::Answer{right, unit(random)});
        // Kept as the program keeps them with each exercise.
        store.keep(ladder.childName(), ladder.child(), ladder.kindNames()[kind],
                   ladder.kinds()[kind]);
        return right;
    }
    double estimate() const { return ladder.child().value; }
};

} // namespace

int main(int argc, char** argv)
{
    const unsigned long seed = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 25;
    std::mt19937_64 random(seed);

    // The true difficulties: evenly spaced, but neither at the starting distances nor quite in
    // the starting order (each kind moved a few places at random), so the ladder has to learn
    // both.
    MemoryRatingsStore store;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < kKinds; ++i)
        names.push_back("kind " + std::to_string(i));
    std::vector<double> trueDifficulty(kKinds);
    {
        std::normal_distribution<double> moved(0.0, 1.5);
        std::vector<std::pair<double, std::size_t>> place;
        for (std::size_t i = 0; i < kKinds; ++i)
            place.emplace_back(static_cast<double>(i) + moved(random), i);
        std::sort(place.begin(), place.end());
        for (std::size_t rank = 0; rank < kKinds; ++rank)
            trueDifficulty[place[rank].second] =
                kTrueEasiest + kTrueSpacing * static_cast<double>(rank);
    }
    std::printf("difficulty_correlation_0 %.3f\n",
                correlation(difficulties(names, store), trueDifficulty));

    // True abilities spread evenly over the range the kinds can serve at the target chance.
    const double target = std::log(ladder::kTargetChance / (1.0 - ladder::kTargetChance));
    const double lowest = *std::min_element(trueDifficulty.begin(), trueDifficulty.end()) + target;
    const double highest = *std::max_element(trueDifficulty.begin(), trueDifficulty.end()) + target;
    std::uniform_real_distribution<double> abilityOf(lowest, highest);

    std::vector<double> trueAt30, estimatedAt30;
    std::array<int, 10> asked{}, right{};
    for (int c = 0; c < kChildren; ++c) {
        const double ability = abilityOf(random);
        Player player(names, store, c, ability);
        const auto decile = std::min<std::size_t>(
            9, static_cast<std::size_t>((ability - lowest) / (highest - lowest) * 10));
        for (int e = 1; e <= kExercises; ++e) {
            const bool wasRight = player.play(trueDifficulty, random);
            if (e >= 11) {
                ++asked[decile];
                right[decile] += wasRight;
            }
            if (e == 30) {
                trueAt30.push_back(ability);
                estimatedAt30.push_back(player.estimate());
            }
        }
        if (c + 1 == 200)
            std::printf("difficulty_correlation_200 %.3f\n",
                        correlation(difficulties(names, store), trueDifficulty));
    }
    std::printf("ability_correlation_30 %.3f\n", correlation(estimatedAt30, trueAt30));
    for (std::size_t d = 0; d < 10; ++d)
        std::printf("share_right_decile_%zu %.3f\n", d + 1,
                    static_cast<double>(right[d]) / std::max(1, asked[d]));
    std::printf("difficulty_correlation_%d %.3f\n", kChildren,
                correlation(difficulties(names, store), trueDifficulty));

    // Children who learn while they play: steady for 30 exercises, then rising evenly by 1.5
    // over the next 40. The lag is how many exercises more the estimate trails the true ability
    // over the last 20 of them than it did while steady (exercises 21 to 30). Both are read on
    // the true scale: the ladder's scale is only fixed up to a stretch and a shift, so the
    // estimate is carried over by the straight line that best takes the kinds' estimated
    // difficulties to their true ones.
    const auto [stretch, shift] = [&] {
        const std::vector<double> estimated = difficulties(names, store);
        const double n = static_cast<double>(kKinds);
        const double me = std::accumulate(estimated.begin(), estimated.end(), 0.0) / n;
        const double mt = std::accumulate(trueDifficulty.begin(), trueDifficulty.end(), 0.0) / n;
        double see = 0, set = 0;
        for (std::size_t i = 0; i < kKinds; ++i) {
            see += (estimated[i] - me) * (estimated[i] - me);
            set += (estimated[i] - me) * (trueDifficulty[i] - mt);
        }
        return std::pair{set / see, mt - set / see * me};
    }();
    constexpr int kSteady = 30, kRising = 40;
    constexpr double kRise = 1.5;
    const double slope = kRise / kRising;
    std::uniform_real_distribution<double> startOf(lowest, highest - kRise);
    double steadyGap = 0, risingGap = 0;
    for (int c = 0; c < kFollowers; ++c) {
        Player player(names, store, kChildren + c, startOf(random));
        for (int e = 1; e <= kSteady + kRising; ++e) {
            if (e > kSteady)
                player.ability += slope;
            player.play(trueDifficulty, random);
            const double gap = player.ability - (stretch * player.estimate() + shift);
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
