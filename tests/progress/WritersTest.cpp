// Programs writing one progress file at the same moment, and programs killed while writing.
#include "ProgressFixture.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <csignal>
#include <random>
#include <set>
#include <thread>

namespace {
// Runs the writer program as separate processes on one file and compares the ids it printed with
// the ids found in the database. The writer prints an id after its commit, so every full line is a
// promise that the row is there. The first test lets two writers finish side by side; the second
// kills one again and again on the same file.
QStringList lines(const QByteArray& out)
{
    return QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts);
}

// Reads through a connection of its own, closed again before returning. If the file cannot be
// opened the set is empty, and the comparisons then fail.
std::set<QString> keptIds(const std::filesystem::path& file)
{
    std::set<QString> ids;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "ids");
        db.setDatabaseName(QString::fromStdString(file.string()));
        if (db.open()) {
            QSqlQuery q("SELECT id FROM exercise", db);
            while (q.next())
                ids.insert(q.value(0).toString());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("ids");
    return ids;
}
} // namespace

TEST(ProgressWriters, TwoProgramsWritingAtOnceLoseNothing)
{
    TempFolder folder;
    const auto file = folder.file("zommel.sqlite");
    QProcess a, b;
    a.start(ZOMMEL_PROGRESS_WRITER, {QString::fromStdString(file.string()), "Lotte", "300"});
    b.start(ZOMMEL_PROGRESS_WRITER, {QString::fromStdString(file.string()), "Sem", "300"});
    ASSERT_TRUE(a.waitForFinished(120'000));
    ASSERT_TRUE(b.waitForFinished(120'000));
    EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().toStdString();
    EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();

    const std::set<QString> kept = keptIds(file);
    // 300 from each program, so a row lost through the other's lock would show even if its id was
    // never printed.
    EXPECT_EQ(kept.size(), 600u);
    for (QProcess* p : {&a, &b})
        for (const QString& id : lines(p->readAllStandardOutput()))
            EXPECT_TRUE(kept.count(id)) << id.toStdString();
}

TEST(ProgressWriters, AKillAtAnyMomentKeepsEveryCommittedExerciseAndAWholeFile)
{
    TempFolder folder;
    const auto file = folder.file("zommel.sqlite");
    // The fixed seed repeats the same waits on each run, though not the exact point at which a
    // kill lands.
    std::mt19937 random(24);
    std::uniform_int_distribution<int> wait(0, 60);
    // Grows over all rounds, so a later kill must not cost rows that an earlier round had
    // committed.
    std::set<QString> acknowledged;
    for (int round = 0; round < 20; ++round) {
        QProcess writer;
        writer.start(ZOMMEL_PROGRESS_WRITER,
                     {QString::fromStdString(file.string()), "Lotte", "100000"});
        // Killed while it writes: after its first commit, at a random moment.
        ASSERT_TRUE(writer.waitForReadyRead(60'000));
        std::this_thread::sleep_for(std::chrono::milliseconds(wait(random)));
        ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
        // Waits until the process is really gone, so that its output is complete and it no longer
        // holds the file.
        writer.waitForFinished();
        // A line is written only after its commit; a half line was cut by the kill.
        const QByteArray out = writer.readAllStandardOutput();
        const QStringList ids = lines(out.left(out.lastIndexOf('\n') + 1));
        acknowledged.insert(ids.begin(), ids.end());

        ASSERT_EQ(scalar(file, "PRAGMA integrity_check").toString(), "ok") << "round " << round;
        const std::set<QString> kept = keptIds(file);
        // Checked in one direction only: a kill between commit and print leaves a row in the file
        // whose id was never told.
        for (const QString& id : acknowledged)
            ASSERT_TRUE(kept.count(id)) << "round " << round << ": " << id.toStdString();
    }
    // Every round gives at least some output, so more than 20 ids show that kills also came after
    // the first commit.
    EXPECT_GT(acknowledged.size(), 20u);
}
