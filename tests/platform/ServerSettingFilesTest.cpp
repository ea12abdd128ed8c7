// The server setting as a school writes it: zommel.ini for everyone, zommel.ini per user,
// ZOMMEL_SERVER for one run; and a setting that cannot be used is said once while the child
// plays on this computer.
#include "platform/system/ServerSettingFiles.h"
#include "progress/ProgressFixture.h"
#include "progress/system/RunProgress.h"
#include "support/EventLoop.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The sources are peeled off one by one: the user's file wins over the system's, and the
// environment wins over both. The variable's name is an argument, so the test uses one of its own.
TEST(ServerSettingFiles, SystemFileUserFileAndEnvironment)
{
    TempFolder folder;
    const auto system = folder.write(
        "etc/zommel/zommel.ini", "[server]\nuri=postgresql://zommel@school/zommel\ntls=require\n");
    // This file names a server but says nothing about TLS, and it has another section before
    // [server] that must not get in the way.
    const auto user =
        folder.write("home/zommel/zommel.ini",
                     "[General]\nspreken=true\n\n[server]\nuri=postgresql://juf@thuis/z\n");
    // The first path does not exist; reading has to pass over it and still find the second.
    const QStringList systems{QString::fromStdString(folder.file("nowhere/zommel.ini").string()),
                              QString::fromStdString(system.string())};
    const QString userFile = QString::fromStdString(user.string());

    ::unsetenv("ZOMMEL_TEST_SERVER");
    ServerAddressResult result =
        chooseServerAddress(readServerSettingSources(userFile, systems, "ZOMMEL_TEST_SERVER"));
    ASSERT_TRUE(result.address) << result.error;
    EXPECT_EQ(result.address->host, "thuis");
    EXPECT_EQ(result.address->user, "juf");
    // The system's demand for TLS holds for the user's server too.
    EXPECT_EQ(result.address->tls, TlsMode::Require);

    // Without a user file the system's address is what remains: "school" instead of "thuis".
    result = chooseServerAddress(readServerSettingSources("", systems, "ZOMMEL_TEST_SERVER"));
    ASSERT_TRUE(result.address);
    EXPECT_EQ(result.address->host, "school");

    ::setenv("ZOMMEL_TEST_SERVER", "postgresql://zommel@elders:5433/klas", 1);
    // All three sources name a server now, and the one from the environment is chosen, with its
    // own port 5433. The demand for TLS still comes from the system's file.
    result = chooseServerAddress(readServerSettingSources(userFile, systems, "ZOMMEL_TEST_SERVER"));
    ::unsetenv("ZOMMEL_TEST_SERVER");
    ASSERT_TRUE(result.address);
    EXPECT_EQ(result.address->host, "elders");
    EXPECT_EQ(result.address->port, 5433);
    EXPECT_EQ(result.address->tls, TlsMode::Require);
}

TEST(ServerSettingFiles, AnUnusableSettingIsANoteForTheAdultsAndPlayGoesOnHere)
{
    StoreFixture local;
    AdultNotes notes(nullptr);
    FakeClock clock(at(kMorningMs));
    // Port 0 cannot be used, so the parsed result carries an error instead of an address.
    RunProgress progress(local.file, notes.sink(), clock,
                         parseServerUri("postgresql://school:0/z"));
    EXPECT_EQ(progress.classServer(), nullptr);
    SeriesRecord series = seriesOf("Mila", at(kMorningMs));
    // Recording has to succeed although no class server exists; the count at the end reads the row
    // straight from the local file.
    EXPECT_TRUE(
        progress.store().recordExercise(series, exerciseOf(1, at(kMorningMs + 5000), true)));
    // Gives the event loop 100 ms, so that a note sent twice would be there to be counted.
    runEventsFor(100);
    ASSERT_EQ(notes.notes().size(), 1u);
    EXPECT_NE(notes.notes()[0].find("poortnummer"), std::string::npos) << notes.notes()[0];
    EXPECT_EQ(scalar(local.file, "SELECT count(*) FROM exercise").toInt(), 1);
}

} // namespace
