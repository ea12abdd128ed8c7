// Ratings kept by an earlier version in an INI file of their own move into the progress store.
#include "progress/system/LadderImport.h"
#include "ProgressFixture.h"
#include "progress/system/BackgroundLadderImport.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

#include <chrono>

namespace fs = std::filesystem;

namespace {
void write(const fs::path& file, const char* text)
{
    std::ofstream out(file, std::ios::binary);
    out << text;
}

QString qpath(const fs::path& file)
{
    return QString::fromStdString(file.string());
}
} // namespace

TEST(LadderImport, EveryChildsLadderMovesIntoTheStoreOnceAndWhatTheStoreHasStays)
{
    StoreFixture f;
    const fs::path ini = f.folder.file("ladder.ini");
    // "Lotte" and "Sem" in hexadecimal; Sem has been rated in the store since.
    write(ini, "[kinds]\nAB=-2.1 300 60\nAAB=-1.4 120 33\nABCD=1.9 4 1\n"
               "[children]\n4c6f747465=0.8 40 9\n53656d=0.1 3 1\n"
               "[history]\n4c6f747465=0.2 0.5 0.8\n53656d=0.1\n");
    {
        QFile changed(qpath(ini));
        ASSERT_TRUE(changed.open(QIODevice::ReadWrite));
        ASSERT_TRUE(changed.setFileTime(QDateTime::fromString("2026-12-10T09:00:00Z", Qt::ISODate),
                                        QFileDevice::FileModificationTime));
    }
    ExerciseRecord e = exerciseOf(1, at(kMorningMs), true);
    e.ratings = RatingsAfter{{-0.3, 1, 0}, "AB", {-2.5, 0, 0}, -1.0};
    ASSERT_TRUE(f.store->recordExercise(seriesOf("Sem", at(kMorningMs)), e));
    ASSERT_TRUE(f.store->setDifficulty("ABCD", Rating{2.2, 50, 12}));

    ASSERT_TRUE(importOldLadderFile(qpath(ini), *f.store));
    EXPECT_FALSE(fs::exists(ini));
    EXPECT_TRUE(fs::exists(f.folder.file("ladder.ini.imported")));
    f.reopen();
    EXPECT_EQ(*f.store->ability("Lotte"), (Rating{0.8, 40, 9}));
    EXPECT_EQ(*f.store->abilityHistory("Lotte"),
              (std::vector<AbilityPoint>{{"2026-12-10T08:59:58.000Z", 0.2},
                                         {"2026-12-10T08:59:59.000Z", 0.5},
                                         {"2026-12-10T09:00:00.000Z", 0.8}}));
    EXPECT_EQ(f.store->children()->front().name, "Lotte");
    EXPECT_EQ(*f.store->ability("Sem"), (Rating{-0.3, 1, 0}));
    // AB was kept unlearned by the store (count 0): the file knows more.
    EXPECT_EQ(*f.store->difficulties(),
              (std::vector<KindDifficulty>{
                  {"AAB", {-1.4, 120, 33}}, {"AB", {-2.1, 300, 60}}, {"ABCD", {2.2, 50, 12}}}));

    // Nothing left to read; a file put back is read again without harm.
    EXPECT_TRUE(importOldLadderFile(qpath(ini), *f.store));
    fs::rename(f.folder.file("ladder.ini.imported"), ini);
    ASSERT_TRUE(importOldLadderFile(qpath(ini), *f.store));
    EXPECT_EQ(f.store->abilityHistory("Lotte")->size(), 3u);
}

TEST(LadderImport, DamagedEntriesArePassedOverAndAStoreThatCannotBeOpenedKeepsTheFile)
{
    StoreFixture f;
    const fs::path ini = f.folder.file("ladder.ini");
    // Lotte in hexadecimal is 4c6f747465, Daan 4461616e.
    // Finite but beyond any play: 1e308 put one kind out of every child's reach for good.
    // Sem is 53656d.
    write(ini, "[kinds]\nAB=1 2\nAAB=nan 3 1\nABB=0.5 3 4\nABC=-1.5 10 2\n"
               "ABCD=1e308 5 1\nAABB=-1e308 5 1\nABCC=0.5 3000000000 1\nABBC=0.5 2 -1\n"
               "[children]\n4c6f747465=2.5 -1 0\n4461616e=0.5 8 2\n53656d=1e308 4 1\n"
               "[history]\n4461616e=1 x inf 1e308 -1e308 0.25\n");
    ASSERT_TRUE(importOldLadderFile(qpath(ini), *f.store));
    EXPECT_EQ(*f.store->difficulties(), (std::vector<KindDifficulty>{{"ABC", {-1.5, 10, 2}}}));
    EXPECT_EQ(f.store->ability("Lotte")->count, 0);
    EXPECT_EQ(f.store->ability("Sem")->count, 0);
    EXPECT_EQ(*f.store->ability("Daan"), (Rating{0.5, 8, 2}));
    std::vector<double> values;
    const auto history = f.store->abilityHistory("Daan");
    ASSERT_TRUE(history);
    for (const AbilityPoint& point : *history)
        values.push_back(point.value);
    EXPECT_EQ(values, (std::vector<double>{1.0, 0.25, 0.5}));

    // A folder where the database should be: nothing can be kept, so the file waits.
    const fs::path blocked = f.folder.file("blocked.sqlite");
    fs::create_directories(blocked);
    SqlProgressStore unusable(sqliteEngine(blocked));
    write(ini, "[children]\n4c6f747465=0.5 8 2\n");
    EXPECT_FALSE(importOldLadderFile(qpath(ini), unusable));
    EXPECT_TRUE(fs::exists(ini));
    // A folder in the place of the file is not ours.
    const fs::path folder = f.folder.file("other.ini");
    fs::create_directories(folder);
    EXPECT_TRUE(importOldLadderFile(qpath(folder), *f.store));
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST(LadderImport, ALargeFileIsReadBehindTheScreensWhileTheyGoOn)
{
    StoreFixture f;
    ASSERT_TRUE(f.store->children());
    const fs::path ini = f.folder.file("ladder.ini");
    std::string text = "[children]\n";
    for (int child = 0; child < 3000; ++child)
        text +=
            QByteArray("Kind " + QByteArray::number(child)).toHex().toStdString() + "=0.5 8 2\n";
    write(ini, text.c_str());
    {
        // Another program writing: the import waits for it, the screens do not.
        WriteLock lock(f.file);
        ASSERT_TRUE(lock.held());
        const auto before = std::chrono::steady_clock::now();
        BackgroundLadderImport import(qpath(ini), f.file);
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500));
        EXPECT_FALSE(import.done());
        lock.release();
        import.wait();
        EXPECT_TRUE(import.done());
    }
    EXPECT_FALSE(fs::exists(ini));
    EXPECT_EQ(f.store->children()->size(), 3000u);
    EXPECT_EQ(*f.store->ability("Kind 2999"), (Rating{0.5, 8, 2}));
}
