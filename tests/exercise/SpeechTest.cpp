// What the main screen's rules say aloud, and when, heard through a fake speaker.
#include "ExerciseTestSupport.h"
#include "exercise/TaskTexts.h"
#include "media/Narrator.h"
#include "media/SpeakingDialogs.h"
#include "media/SpokenText.h"
#include "support/FakeMidiPlayer.h"
#include "support/FakeSpeaker.h"

#include <gtest/gtest.h>

namespace {

// The rules wired as the program wires them: boxes said through the narrator, and one log of
// sounds, phrases and boxes in the order they happen.
struct SpeakingExercise {
    // The loader puts "clip:" before each name, so a played sound shows up in the log as "sound
    // clip:goed.wav". The last service sends the phrases of the rules to the same narrator that
    // the boxes use, which is how both end up in one order.
    explicit SpeakingExercise(std::vector<double> randoms = {0.0})
        : random(std::move(randoms)),
          rules(ExerciseServices{{random, sound, dialogs, session},
                                 scores,
                                 [](const std::string& name) { return SoundClip("clip:" + name); },
                                 {},
                                 {},
                                 {},
                                 [this](const std::string& phrase) { narrator.say(phrase); }})
    {
        // This hook sits on the speaker, behind the narrator, so a phrase that the narrator holds
        // back leaves no line in the log.
        speaker.onSay = [this](const std::string& phrase) { log.push_back("say " + phrase); };
        boxes.whileOpen = [this](const ScriptedDialogs::Shown& box) {
            log.push_back("box " + box.title);
        };
        sound.whilePlaying = [this](const SoundClip& clip) { log.push_back("sound " + clip); };
    }

    // Answers the open exercise by clicks on the colours, right or wrong.
    void answer(bool right) { answerOpenCircles(rules, right); }

    // The order of these members matters, because they are built from top to bottom. The narrator
    // needs the speaker and the music, the dialogs need the boxes and the narrator, and the rules
    // come last because they refer to what stands above them. The log comes first, so it outlives
    // the hooks that write to it.
    std::vector<std::string> log;
    Session session{"/opt/zommel", {}};
    FakeRandom random;
    RecordingSound sound;
    ScriptedDialogs boxes;
    FakeSpeaker speaker;
    FakeMidiPlayer music;
    Narrator narrator{speaker, music, true};
    SpeakingDialogs dialogs{boxes, narrator};
    RecordingScores scores;
    ExerciseRules rules;
};

// Has the "say " prefix of the log lines, so it can be compared with them directly.
const std::string kQuestion = "say Welke kleur komt er in het rondje boven het pijltje?";

TEST(Speech, TheQuestionIsSaidEachTimeAnExerciseIsLaidOut)
{
    SpeakingExercise e;
    e.rules.startSeries();
    EXPECT_EQ(e.log, std::vector<std::string>{kQuestion});
    e.answer(true);
    // Answering says the name of each chosen colour; clearing the log leaves just what check()
    // brings about.
    e.log.clear();
    e.rules.check();
    ASSERT_FALSE(e.log.empty());
    EXPECT_EQ(e.log.back(), kQuestion);
    e.log.clear();
    e.rules.openSettings();
    e.rules.closeSettings(); // a new series
    EXPECT_EQ(e.log, std::vector<std::string>{kQuestion});
}

// A box about the scores comes after the next row is laid out: the question follows it rather
// than being cut off by it, and a question held back is said once when let go.
TEST(Speech, TheQuestionWaitsForTheScoresBoxAndForAHold)
{
    SpeakingExercise e;
    e.rules.holdQuestion(true);
    e.rules.startSeries();
    EXPECT_TRUE(e.log.empty());
    e.rules.holdQuestion(false);
    EXPECT_EQ(e.log, std::vector<std::string>{kQuestion});
    // Letting go a second time must add nothing, as the held question has already been said.
    e.rules.holdQuestion(false);
    EXPECT_EQ(e.log.size(), 1u);

    // Stands in for a scores list that reports a failed save: the box opens in the middle of
    // check(), when the next row is already there.
    e.scores.onOffer = [&] {
        e.dialogs.showMessage("De scores konden niet bewaard worden.", "SCORES NIET BEWAARD",
                              DialogIcon::Exclamation);
    };
    e.answer(true);
    e.log.clear();
    e.rules.check();
    ASSERT_GE(e.log.size(), 3u);
    // The title is read in lower case and closed with a full stop before the text, so "SCORES NIET
    // BEWAARD" becomes "scores niet bewaard." in the spoken line, while the box keeps its
    // capitals.
    EXPECT_EQ(
        std::vector<std::string>(e.log.end() - 3, e.log.end()),
        (std::vector<std::string>{"say scores niet bewaard. De scores konden niet bewaard worden.",
                                  "box SCORES NIET BEWAARD", kQuestion}));
    // The question must not have been said before the box as well, which the last three lines
    // alone would not show.
    EXPECT_EQ(std::count(e.log.begin(), e.log.end(), kQuestion), 1);
}

TEST(Speech, EachChoiceSaysItsColourInTheOrderOnTheScreen)
{
    SpeakingExercise e;
    e.rules.startSeries();
    e.log.clear();
    const char* names[] = {"rood", "perzik",     "geel",   "groen", "lichtblauw",
                           "lila", "lichtgroen", "oranje", "blauw", "roze"};
    for (int k = 0; k < 10; ++k) {
        e.rules.choose(k);
        ASSERT_FALSE(e.log.empty());
        EXPECT_EQ(e.log.back(), std::string("say ") + names[k]);
        // Choice k should colour circle 8 + k: choice 0 lands in circle 8 and choice 1 in circle
        // 9. The spoken name and the colour on the screen are thus checked against the same index.
        EXPECT_EQ(e.rules.state().circleFill(std::min(8 + k, Exercise::kLastCircle)),
                  ChoiceColours[static_cast<std::size_t>(k)]);
        if (k >= 5)
            break; // the row is full
    }
}

TEST(Speech, NothingIsSaidForAChoiceWhileNoExerciseIsOpen)
{
    SpeakingExercise e;
    e.rules.choose(0); // before the first series
    EXPECT_TRUE(e.log.empty());
    // Replaces the hook that logs boxes. The log is cleared first because the wrong answer may
    // itself have said "groen"; after that, the word could come only from the choice made while
    // the box is open.
    e.boxes.whileOpen = [&](const ScriptedDialogs::Shown&) {
        e.log.clear();
        e.rules.choose(3); // behind the verdict box
    };
    e.rules.startSeries();
    e.answer(false);
    e.rules.check();
    EXPECT_TRUE(std::find(e.log.begin(), e.log.end(), "say groen") == e.log.end());
}

TEST(Speech, TheVerdictSoundComesFirstThenTheVerdictIsSaidAsItsBoxOpens)
{
    for (const bool right : {true, false}) {
        SpeakingExercise e;
        e.rules.startSeries();
        e.answer(right);
        e.log.clear();
        e.rules.check();
        // The full order for one check: sound, spoken verdict, box, next question. The space
        // before an exclamation mark in a title is dropped in speech, so "OEPS ! FOUT !" is said
        // as "oeps! fout!".
        const std::vector<std::string> expected =
            right
                ? std::vector<
                      std::string>{"sound clip:goed.wav",
                                   "say prima! Je hebt alle kleuren juist ingevuld. Kijk het maar "
                                   "even na. Probeer de volgende oefening eens.",
                                   "box PRIMA !", kQuestion}
                : std::vector<std::string>{
                      "sound clip:fout.wav",
                      "say oeps! fout! Je hebt de kleuren niet juist ingevuld. Kijk het "
                      "maar even na. Probeer de volgende oefening eens.",
                      "box OEPS ! FOUT !", kQuestion};
        EXPECT_EQ(e.log, expected) << right;
    }
}

TEST(Speech, TheEndOfTheSeriesIsSaidAfterTheLastVerdict)
{
    SpeakingExercise e;
    e.rules.startSeries();
    for (int i = 0; i < 10; ++i) {
        e.answer(true);
        // Cleared in each round, so after the loop the log holds the last check alone.
        e.log.clear();
        e.rules.check();
    }
    ASSERT_GE(e.log.size(), 2u);
    EXPECT_EQ(e.log[e.log.size() - 2], "say einde van de oefening! Je hebt 10 oefeningen gemaakt. "
                                       "Klik op 'Nog eens' of sluit af.");
    // No question follows this box, because after the tenth exercise no new row is laid out.
    EXPECT_EQ(e.log.back(), "box EINDE VAN DE OEFENING !");
}

TEST(Speech, WithTheSwitchOffTheExerciseGoesOnInSilence)
{
    SpeakingExercise e;
    e.narrator.setOn(false);
    e.rules.startSeries();
    e.answer(true);
    e.rules.check();
    EXPECT_TRUE(e.speaker.said.empty());
    // The verdict box still opened, which shows that the silence does not come from an exercise
    // that never ran.
    EXPECT_EQ(e.boxes.shown.size(), 1u);
}

} // namespace

TEST(Speech, EachTaskOfVanzelfSaysItsOwnInstruction)
{
    SpeakingExercise e;
    e.rules.chooseAdaptive();
    e.rules.startSeries();
    // A new child's first row is one to copy.
    ASSERT_EQ(e.rules.state().exercise.task, Task::Copy);
    // The expected line is built with the same task text and reading function as the program uses,
    // so this checks which instruction is said and not its wording. The check below makes sure
    // that it differs from the fixed question.
    EXPECT_EQ(e.log, std::vector<std::string>{
                         "say " + spoken::readAloud(std::string(taskSpoken(Task::Copy)))});
    EXPECT_NE(e.log.front(), kQuestion);
    // The fixed levels keep the question they always had.
    e.rules.chooseColours(3);
    e.log.clear();
    // Closing the panel starts the new series, and with it the choice of three colours takes over
    // from the adaptive one.
    e.rules.closeSettings();
    EXPECT_EQ(e.log, std::vector<std::string>{kQuestion});
}
