/*
 * Checks reading and writing of the preferences file on a real disk, with a temporary folder for
 * each case. Loading is tried on hand-written ini bytes, saving by reading back through a second
 * store object. The last two tests put a folder and then a link where the file belongs, and look
 * at what is left on the disk afterwards. Preferences are compared as whole values, so a field
 * that strays from its default fails a case as well.
 */
#include "exercise/system/QtPreferencesStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A failed ASSERT_TRUE in here returns from this helper but not from the calling test, which goes
// on without the file. The bytes reach the disk when QFile closes in its destructor, so the file
// is complete once the call returns.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(Preferences, ReadFromGoodMissingAndDamagedFiles)
{
    const Preferences defaults;
    // Fields not named in an expected value keep their defaults. A bad value falls back to the
    // default for its own key, and of a key given twice the last one counts: true and then false
    // reads as false.
    const struct {
        const char* what;
        QByteArray content; // empty: no file at all
        Preferences expected;
    } cases[] = {
        {"missing", {}, defaults},
        {"all three changed", "[General]\nspreken=false\nvormpjes=true\ngeluiden=false\n",
         Preferences{.panel = {.sounds = false, .speech = false, .shapes = true}}},
        {"one changed", "[General]\nvormpjes=true\n", Preferences{.panel = {.shapes = true}}},
        {"not a switch value", "[General]\nspreken=misschien\nvormpjes=1\ngeluiden=\n", defaults},
        {"binary garbage", QByteArray("\x00\xff\xfe[\x01=\x02\n\x80\x81", 11), defaults},
        {"half a section", "[Gene", defaults},
        {"a huge value", "[General]\nvormpjes=" + QByteArray(200000, 'x') + "\n", defaults},
        {"the key twice", "[General]\nvormpjes=true\nvormpjes=false\n", Preferences{}},
        {"three colours", "[General]\nkleuren=3\n", Preferences{.panel = {.colours = 3}}},
        {"vanzelf", "[General]\nkleuren=Vanzelf\n", Preferences{.panel = {.adaptive = true}}},
        {"colours out of range", "[General]\nkleuren=7\n", defaults},
        {"colours not a number", "[General]\nkleuren=2x\n", defaults},
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString file = folder.filePath("zommel.ini");
        if (!c.content.isEmpty())
            writeFile(file, c.content);
        QtPreferencesStore store(file);
        EXPECT_EQ(store.load(), c.expected) << c.what;
    }
}

TEST(Preferences, WhatIsSavedIsReadBackByTheNextRun)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath("sub/zommel.ini"); // the folder is made as needed
    // Both rounds write to the same path, so the second save has to replace the four colours of
    // the first with the adaptive choice. Each save and load has its own store object, so a value
    // held in memory cannot pass for one read from the file.
    for (const Preferences& changed :
         {Preferences{.panel = {.colours = 4, .sounds = false, .speech = false, .shapes = true}},
          Preferences{
              .panel = {.adaptive = true, .sounds = false, .speech = false, .shapes = true}}}) {
        QtPreferencesStore(file).save(changed);
        EXPECT_EQ(QtPreferencesStore(file).load(), changed);
    }
    // Saving the defaults over changed values must undo them; a save that skipped default values
    // and left the old keys behind would fail here.
    QtPreferencesStore(file).save(Preferences{});
    EXPECT_EQ(QtPreferencesStore(file).load(), Preferences{});
}

TEST(Preferences, AFolderInThePlaceOfTheFileGivesTheDefaultsAndIsLeftAlone)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath("zommel.ini");
    ASSERT_TRUE(QDir().mkpath(file));
    QtPreferencesStore store(file);
    store.save(Preferences{.panel = {.sounds = false, .speech = false, .shapes = true}});
    // The same store that was just given other values must answer with the defaults, since nothing
    // could be kept on the disk.
    EXPECT_EQ(store.load(), Preferences{});
    EXPECT_TRUE(QFileInfo(file).isDir());
}

TEST(Preferences, ASymbolicLinkInThePlaceOfTheFileIsNotWrittenThrough)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString target = folder.filePath("elsewhere.txt");
    writeFile(target, "[General]\nvormpjes=false\n");
    const QString file = folder.filePath("zommel.ini");
    ASSERT_TRUE(QFile::link(target, file));
    QtPreferencesStore(file).save(
        Preferences{.panel = {.sounds = false, .speech = false, .shapes = true}});
    QFile read(target);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    // The saved shapes value is true while the target says false, so a write through the link
    // would show in these bytes.
    EXPECT_EQ(read.readAll(), QByteArray("[General]\nvormpjes=false\n"));
    EXPECT_TRUE(QFileInfo(file).isSymLink());
}

} // namespace
