#include "ladder/AdaptiveLadder.h"
#include "platform/system/QtRatingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const std::vector<std::string> kKinds = {"AB", "AAB", "ABB", "ABC", "AABB", "ABCD"};

// Plays a child a number of rows at the ladder kept in this file, right but for every fourth.
ladder::Rating play(const QString& file, const std::string& child, int rows)
{
    QtRatingsStore store(file);
    AdaptiveLadder ladder(kKinds, store);
    ladder.startChild(child);
    for (int row = 1; row <= rows; ++row) {
        ladder.nextKind();
        ladder.answered({row % 4 != 0, 0.5});
    }
    return ladder.child();
}

} // namespace

TEST(RatingsStore, TheRatingsSurviveARestartAndEachChildKeepsItsOwn)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath("data/ladder.ini"); // the folder is made as needed
    // Names that would be groups, keys or values to a careless INI writer.
    const std::string lotte = "Lotte/[kinds]\\AB=9";
    const ladder::Rating first = play(file, lotte, 40);
    ASSERT_EQ(first.count, 40);

    QtRatingsStore reopened(file);
    EXPECT_EQ(reopened.childRating(lotte), first);
    EXPECT_EQ(reopened.abilityHistory(lotte).size(), 40u);
    EXPECT_DOUBLE_EQ(reopened.abilityHistory(lotte).back(), first.value);
    EXPECT_FALSE(reopened.childRating("Lotte"));
    const auto kinds = reopened.kindRatings();
    EXPECT_FALSE(kinds.empty()) << "a child known by now teaches the kinds";
    for (const auto& [name, rating] : kinds)
        EXPECT_NE(std::find(kKinds.begin(), kKinds.end(), name), kKinds.end()) << name;

    // The next run goes on from where the child was, not from the start.
    AdaptiveLadder again(kKinds, reopened);
    again.startChild(lotte);
    EXPECT_EQ(again.child(), first);
    again.startChild("Daan");
    EXPECT_EQ(again.child().count, 0);
    EXPECT_EQ(again.nextKind(), 0u);
}

TEST(RatingsStore, DamagedEntriesGiveNothingAndAFolderInThePlaceOfTheFileIsLeftAlone)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath("ladder.ini");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Lotte in hexadecimal is 4c6f747465.
        out.write("[kinds]\nAB=1 2\nAAB=nan 3 1\nABB=0.5 3 4\nABC=-1.5 10 2\n"
                  "[children]\n4c6f747465=2.5 -1 0\n"
                  "[history]\n4c6f747465=1 x inf 2\n");
    }
    QtRatingsStore store(file);
    const auto kinds = store.kindRatings();
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_EQ(kinds.at("ABC"), (ladder::Rating{-1.5, 10, 2}));
    EXPECT_FALSE(store.childRating("Lotte"));
    EXPECT_EQ(store.abilityHistory("Lotte"), (std::vector<double>{1.0, 2.0}));

    const QString blocked = folder.filePath("blocked.ini");
    ASSERT_TRUE(QDir().mkpath(blocked));
    QtRatingsStore unusable(blocked);
    unusable.keep("Lotte", ladder::Rating{1.0, 1, 0}, "AB", ladder::Rating{-2.5, 1, 0});
    EXPECT_FALSE(unusable.childRating("Lotte"));
    EXPECT_TRUE(QFileInfo(blocked).isDir());
}
