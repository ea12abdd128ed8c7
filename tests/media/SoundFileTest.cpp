#include "media/SoundFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class SoundFileTest : public ::testing::Test {
protected:
    void write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream out(m_folder / name, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    TempFolder m_temp;
    const fs::path& m_folder = m_temp.path();
};

using namespace std::string_literals;

TEST_F(SoundFileTest, SpacesAreTrimmedAtBothEndsAndEveryOtherByteIsKept)
{
    struct Case {
        std::string file;
        std::string clip;
    };
    const std::vector<Case> cases = {
        {"RIFF\x00\x01 WAVE"s, "RIFF\x00\x01 WAVE"s},
        {"   RIFF data  \x00  "s, "RIFF data  \x00"s},
        {"\x00 RIFF \x00"s, "\x00 RIFF \x00"s},
        {"\t RIFF \n"s, "\t RIFF \n"s},
        {"    x"s, "x"s},
        {"x    "s, "x"s},
        {"     "s, ""s},
        {""s, ""s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.file));
        write("clip.wav", c.file);
        EXPECT_EQ(loadSoundFile(m_folder, "clip.wav"), c.clip);
    }
}

TEST_F(SoundFileTest, ABigFileComesBackWholeWithNoFillerBytes)
{
    // Not a multiple of any block size, with bytes of every value.
    std::string bytes;
    for (int i = 0; i < 70001; ++i)
        bytes.push_back(static_cast<char>((i * 7 + 1) % 256 == 0x20 ? 0x21 : (i * 7 + 1) % 256));
    write("goed.wav", bytes);
    EXPECT_EQ(loadSoundFile(m_folder, "goed.wav"), bytes);
}

TEST_F(SoundFileTest, AnythingThatCannotBeReadGivesAnEmptyClip)
{
    fs::create_directory(m_folder / "Geluid");
    EXPECT_EQ(loadSoundFile(m_folder, "fout.wav"), "");
    EXPECT_EQ(loadSoundFile(m_folder / "nowhere", "fout.wav"), "");
    EXPECT_EQ(loadSoundFile(m_folder, "Geluid"), "");
}

TEST_F(SoundFileTest, AFileLargerThanAnySoundEffectIsRefused)
{
    {
        std::ofstream out(m_folder / "huge.wav", std::ios::binary);
        out << "RIFF";
    }
    fs::resize_file(m_folder / "huge.wav", kMaxSoundFileBytes + 1);
    EXPECT_EQ(loadSoundFile(m_folder, "huge.wav"), "");

    fs::resize_file(m_folder / "huge.wav", kMaxSoundFileBytes);
    EXPECT_EQ(loadSoundFile(m_folder, "huge.wav").size(), kMaxSoundFileBytes);
}

} // namespace
