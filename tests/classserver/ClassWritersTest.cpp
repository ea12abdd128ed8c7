// Thirty computers of a class writing at once: every exercise reaches the server once.
#include "ClassServerFixture.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST_F(ClassServerTest, ThirtyComputersWritingAtOnceLoseAndDoubleNothing)
{
    constexpr int kComputers = 30;
    constexpr int kExercises = 200;
    setUpDatabase("klas");
    TempFolder folder;
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int i = 0; i < kComputers; ++i) {
        auto writer = std::make_unique<QProcess>();
        writer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer->start(ZOMMEL_CLASS_WRITER,
                      {QString::fromStdString(
                           folder.file("pc" + std::to_string(i) + "/zommel.sqlite").string()),
                       QString::number(s_server->port()), "klas", QString("Kind %1").arg(i),
                       QString::number(kExercises)});
        writers.push_back(std::move(writer));
    }
    for (int i = 0; i < kComputers; ++i) {
        QProcess& writer = *writers[i];
        ASSERT_TRUE(writer.waitForFinished(300000)) << i;
        EXPECT_EQ(writer.exitStatus(), QProcess::NormalExit) << i;
        EXPECT_EQ(writer.exitCode(), 0) << i;
    }
    EXPECT_EQ(count("klas", "SELECT count(*) FROM exercise"), kComputers * kExercises);
    EXPECT_EQ(count("klas", "SELECT count(DISTINCT id) FROM exercise"), kComputers * kExercises);
    EXPECT_EQ(count("klas", "SELECT count(*) FROM series WHERE finished = 1"), kComputers);
    EXPECT_EQ(s_server->sql("SELECT min(n), max(n), count(*) FROM"
                            " (SELECT count(*) AS n FROM exercise GROUP BY child_key) c",
                            "klas"),
              "200|200|30\n");
}

} // namespace
