#include "media/Narrator.h"
#include "media/SpeakingDialogs.h"
#include "media/SpokenText.h"
#include "support/FakeMidiPlayer.h"
#include "support/FakeSpeaker.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct NarratorFixture {
    FakeSpeaker speaker;
    FakeMidiPlayer music;
    Narrator narrator{speaker, music, true};
};

constexpr int kQuiet = Narrator::kQuietMusic;
constexpr int kFull = Narrator::kFullMusic;

TEST(Narrator, MusicGoesDownForAPhraseAndBackUpWhenTheVoiceFallsSilent)
{
    NarratorFixture f;
    f.narrator.say("rood");
    EXPECT_EQ(f.speaker.said, std::vector<std::string>{"rood"});
    EXPECT_EQ(f.music.volumes, std::vector<int>{kQuiet});
    f.speaker.silence();
    EXPECT_EQ(f.music.volumes, (std::vector<int>{kQuiet, kFull}));
    // A second silence report changes nothing.
    f.speaker.silence();
    EXPECT_EQ(f.music.volumes, (std::vector<int>{kQuiet, kFull}));
}

TEST(Narrator, ANewPhraseCutsTheOldOneAndTheMusicStaysDownUntilTheLastEnds)
{
    NarratorFixture f;
    f.narrator.say("Welke kleur komt er in het rondje boven het pijltje?");
    f.narrator.say("geel");
    f.narrator.say("blauw");
    EXPECT_EQ(f.speaker.said.size(), 3u);
    EXPECT_EQ(f.music.volumes, std::vector<int>{kQuiet});
    f.speaker.silence();
    EXPECT_EQ(f.music.volumes, (std::vector<int>{kQuiet, kFull}));
}

TEST(Narrator, SwitchedOffItSaysNothingCutsThePhraseAndRestoresTheMusic)
{
    NarratorFixture f;
    f.narrator.say("rood");
    f.narrator.setOn(false);
    EXPECT_EQ(f.speaker.stops, 1);
    EXPECT_EQ(f.music.volumes, (std::vector<int>{kQuiet, kFull}));
    f.narrator.say("geel");
    EXPECT_EQ(f.speaker.said, std::vector<std::string>{"rood"});
    f.narrator.setOn(true);
    f.narrator.say("geel");
    EXPECT_EQ(f.speaker.said, (std::vector<std::string>{"rood", "geel"}));
}

TEST(Narrator, AVoiceThatCannotSpeakLeavesTheMusicAlone)
{
    NarratorFixture f;
    f.speaker.canSpeak = false;
    f.narrator.say("rood");
    f.narrator.say("");
    EXPECT_TRUE(f.music.volumes.empty());
    // One that fails after one that played: the old one was cut, the music comes back.
    f.speaker.canSpeak = true;
    f.narrator.say("rood");
    f.speaker.canSpeak = false;
    f.narrator.say("geel");
    EXPECT_EQ(f.music.volumes, (std::vector<int>{kQuiet, kFull}));
}

TEST(SpokenText, ScreenTextsAreTidiedForTheEar)
{
    const struct {
        const char* screen;
        const char* spoken;
    } cases[] = {
        {"Welke kleur komt er in het rondje boven het pijltje ?",
         "Welke kleur komt er in het rondje boven het pijltje?"},
        {"hoeveel kleuren ? ", "hoeveel kleuren?"},
        {"OEPS ! FOUT !", "oeps! fout!"},
        {"Je hebt ALLE KLEUREN JUIST ingevuld.\r\n\r\nKijk het maar even na.",
         "Je hebt alle kleuren juist ingevuld. Kijk het maar even na."},
        {"De juiste oplossing :", "De juiste oplossing:"},
        {"Klik op 'Nog eens' of sluit af.", "Klik op 'Nog eens' of sluit af."},
        {"O.K.", "O.K."},
        {"  \r\n ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(spoken::readAloud(c.screen), c.spoken) << c.screen;
}

TEST(SpokenText, TheBoxesAreSaidTitleFirst)
{
    const std::string lookAgain =
        "\r\n\r\nKijk het maar even na.\r\n\r\nProbeer de volgende oefening eens.";
    EXPECT_EQ(spoken::messageBox("Je hebt ALLE KLEUREN JUIST ingevuld." + lookAgain, "PRIMA !"),
              "prima! Je hebt alle kleuren juist ingevuld. Kijk het maar even na. Probeer de "
              "volgende oefening eens.");
    EXPECT_EQ(
        spoken::messageBox("Je hebt de KLEUREN NIET JUIST ingevuld." + lookAgain, "OEPS ! FOUT !"),
        "oeps! fout! Je hebt de kleuren niet juist ingevuld. Kijk het maar even na. Probeer "
        "de volgende oefening eens.");
    EXPECT_EQ(
        spoken::messageBox("Je hebt 10 oefeningen gemaakt.\r\n\r\nKlik op 'Nog eens' of sluit af.",
                           "EINDE VAN DE OEFENING !"),
        "einde van de oefening! Je hebt 10 oefeningen gemaakt. Klik op 'Nog eens' of sluit af.");
    EXPECT_EQ(spoken::messageBox("Wil je de 10 hoogste scores zien ?", "EINDE."),
              "einde. Wil je de 10 hoogste scores zien?");
    EXPECT_EQ(spoken::messageBox("Tekst", ""), "Tekst");
    EXPECT_EQ(spoken::messageBox("Tekst", "Titel"), "Titel. Tekst");
    EXPECT_EQ(spoken::goodbye("Jan"), "Bedankt, Jan");
    EXPECT_EQ(spoken::goodbye("vriendje"), "Bedankt, vriendje");
}

TEST(SpeakingDialogs, MessagesAndQuestionsAreSaidAsTheyOpenTheNameBoxIsNot)
{
    NarratorFixture f;
    ScriptedDialogs boxes;
    std::vector<std::string> events;
    f.speaker.onSay = [&](const std::string& phrase) { events.push_back("say " + phrase); };
    boxes.whileOpen = [&](const ScriptedDialogs::Shown& box) {
        events.push_back("box " + box.title);
    };
    boxes.yesNoAnswers = {true};
    SpeakingDialogs dialogs(boxes, f.narrator);

    dialogs.showMessage("Kijk het maar even na.", "PRIMA !", DialogIcon::Information);
    EXPECT_TRUE(
        dialogs.askYesNo("Wil je de 10 hoogste scores zien ?", "EINDE.", DialogIcon::Information));
    dialogs.askText("Vul even je naam in.", "JE NAAM IS ...", 15);
    EXPECT_EQ(events, (std::vector<std::string>{"say prima! Kijk het maar even na.", "box PRIMA !",
                                                "say einde. Wil je de 10 hoogste scores zien?",
                                                "box EINDE.", "box JE NAAM IS ..."}));
    EXPECT_EQ(boxes.shown.size(), 3u);
}

} // namespace
