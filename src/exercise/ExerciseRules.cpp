#include "exercise/ExerciseRules.h"

#include "exercise/Palette.h"
#include "exercise/ScoreRecorder.h"
#include "platform/Dialogs.h"
#include "platform/RandomSource.h"
#include "platform/Rounding.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

const std::string ExerciseRules::kApplicationTitle = "ZOMMEL";
const std::string ExerciseRules::kSpokenQuestion =
    "Welke kleur komt er in het rondje boven het pijltje?";

namespace {
int circleLeft(int index) { return 120 + 840 * index; }

void hide(ButtonView& button) { button = ButtonView{false, false}; }
void show(ButtonView& button) { button = ButtonView{true, true}; }

const char* const kCrLf = "\r\n";
} // namespace

ExerciseRules::ExerciseRules(ExerciseServices services) : m_services(std::move(services)) {}

void ExerciseRules::refresh()
{
    if (m_services.refresh)
        m_services.refresh();
}

void ExerciseRules::say(const std::string& phrase)
{
    if (m_services.say)
        m_services.say(phrase);
}

void ExerciseRules::FormLoad()
{
    auto& s = m_state;
    s.TitleText = std::string(30, ' ') + kApplicationTitle;

    s.animationPath =
        (std::filesystem::path(m_services.programFolder) / "Beeld" / "beertje1.gif").string();
    if (m_services.loadAnimation)
        m_services.loadAnimation(s.animationPath);

    s.PictureNumber = static_cast<std::int16_t>(std::floor(m_services.random.next() * 16 + 1));
    s.seriesLength = std::to_string(s.exercises);
    s.PatternLevel = s.ScoreLevel = static_cast<std::int16_t>(s.colours - 1);

    s.ExerciseCount = 0;
    s.countText = "0";
    s.Points = 0;
    s.pointsText = "0";
    s.verdictVisible = false;

    if (m_services.loadSound) {
        s.RightSound = m_services.loadSound("goed.wav");
        s.WrongSound = m_services.loadSound("fout.wav");
    }

    hide(s.again);
    hide(s.check);
    s.countdownEnabled = false;
    s.progressVisible = false;
    s.timeLabelVisible = false;

    StartNewExercise();
    refresh();
}

void ExerciseRules::TitleTick()
{
    auto& title = m_state.TitleText;
    if (!title.empty())
        std::rotate(title.begin(), title.begin() + 1, title.end());
    m_state.caption = title;
    refresh();
}

void ExerciseRules::OpenSettings()
{
    m_state.settingsVisible = true;
    refresh();
}

void ExerciseRules::CloseSettings()
{
    m_state.settingsVisible = false;
    FormLoad();
}

void ExerciseRules::ChooseColours(int colours)
{
    if (colours >= 2 && colours <= 4)
        m_state.colours = colours;
    refresh();
}

void ExerciseRules::ChooseExercises(int exercises)
{
    if (exercises == 10 || exercises == 20 || exercises == 30)
        m_state.exercises = exercises;
    refresh();
}

void ExerciseRules::SetTimeLimit(bool on)
{
    m_state.timeLimit = on;
    refresh();
}

void ExerciseRules::SetSounds(bool on)
{
    m_state.sounds = on;
    refresh();
}

void ExerciseRules::Restart() { FormLoad(); }

void ExerciseRules::StartNewExercise()
{
    ShuffleColours();
    LayOutPattern();
    StartCountdown();
}

void ExerciseRules::ShuffleColours()
{
    auto& list = m_state.shuffled;
    list.clear();
    for (int i = 0; i <= 9; ++i)
        list.push_back(std::to_string(i));
    const int last = static_cast<int>(list.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        const double r = m_services.random.next();
        const auto j = static_cast<std::size_t>(std::clamp<long long>(roundHalfEven(last * r), 0, last));
        std::swap(list[static_cast<std::size_t>(i)], list[j]);
    }
}

void ExerciseRules::fillFromTag(CircleView& circle, const std::string& tag)
{
    circle.tag = tag;
    const int index = std::stoi(tag);
    for (int value = 0; value <= 9; ++value)
        if (index == value)
            circle.fill = Palette[static_cast<std::size_t>(value)];
}

void ExerciseRules::LayOutPattern()
{
    auto& s = m_state;
    s.PictureNumber = static_cast<std::int16_t>(s.PictureNumber + 1);
    if (s.PictureNumber > 16)
        s.PictureNumber = 1;

    s.CorrectCount = 0;
    s.solutionLabelVisible = false;
    s.arrowVisible = true;
    for (int i = 8; i <= 13; ++i)
        s.solution[static_cast<std::size_t>(i)].visible = false;

    s.ColourA = s.shuffled[0];
    s.ColourB = s.shuffled[1];
    s.ColourC = s.shuffled[2];
    s.ColourD = static_cast<std::int16_t>(std::stoi(s.shuffled[3]));
    const std::string colourD = std::to_string(s.ColourD);

    // The repeating unit of the level; both rows continue it without a break.
    std::vector<std::string> unit;
    switch (s.PatternLevel) {
    case 1: unit = {s.ColourA, s.ColourB}; break;
    case 2: unit = {s.ColourA, s.ColourB, s.ColourC}; break;
    default: unit = {s.ColourA, s.ColourB, s.ColourC, colourD}; break;
    }
    s.AnswerStart = s.PatternLevel == 2 ? 9 : 8;
    for (int i = 0; i < s.AnswerStart; ++i)
        fillFromTag(s.circles[static_cast<std::size_t>(i)], unit[static_cast<std::size_t>(i) % unit.size()]);
    for (int i = 8; i <= 13; ++i)
        fillFromTag(s.solution[static_cast<std::size_t>(i)], unit[static_cast<std::size_t>(i) % unit.size()]);

    s.AnswerPosition = s.AnswerStart;
    s.arrowLeft = circleLeft(s.AnswerPosition);
    for (int i = s.AnswerStart; i <= 13; ++i)
        s.circles[static_cast<std::size_t>(i)].fill = Grey;
    s.exerciseOpen = true;
    say(kSpokenQuestion);
}

void ExerciseRules::StartCountdown()
{
    auto& s = m_state;
    if (!s.timeLimit)
        return;
    s.CountdownTicks = 1;
    s.progressValue = s.progressMin;
    s.progressVisible = true;
    s.timeLabelVisible = true;
    s.countdownEnabled = true;
    ++s.countdownStarts;
}

void ExerciseRules::Choose(int choice)
{
    auto& s = m_state;
    if (!s.exerciseOpen || choice < 0 || choice > 9)
        return;
    s.circles[static_cast<std::size_t>(s.AnswerPosition)].fill = ChoiceColours[static_cast<std::size_t>(choice)];
    s.AnswerPosition = static_cast<std::int16_t>(std::min(s.AnswerPosition + 1, 13));
    s.arrowLeft = circleLeft(s.AnswerPosition);
    if (s.AnswerPosition == 13)
        show(s.check);
    show(s.correct);
    refresh();
    say(ChoiceNames[static_cast<std::size_t>(choice)]);
}

void ExerciseRules::Correct()
{
    auto& s = m_state;
    hide(s.correct);
    // Never back into the given pattern: the answer of this exercise may start at circle 9
    // while a correction left shown from the series before still offers itself.
    s.AnswerPosition = static_cast<std::int16_t>(std::max<int>(s.AnswerPosition - 1, s.AnswerStart));
    s.arrowLeft = circleLeft(s.AnswerPosition);
    hide(s.check);
    refresh();
}

void ExerciseRules::Check()
{
    auto& s = m_state;
    if (!s.exerciseOpen)
        return;
    s.exerciseOpen = false;

    s.countdownEnabled = false;
    hide(s.correct);
    hide(s.check);
    s.ExerciseCount = static_cast<std::int16_t>(s.ExerciseCount + 1);
    s.countText = std::to_string(s.ExerciseCount);
    s.arrowVisible = false;
    s.solutionLabelVisible = true;
    for (int i = 8; i <= 13; ++i) {
        const auto k = static_cast<std::size_t>(i);
        s.solution[k].visible = true;
        if (s.circles[k].fill == s.solution[k].fill)
            s.CorrectCount = static_cast<std::int16_t>(s.CorrectCount + 1);
    }
    refresh();

    const std::string lookAgain = std::string(kCrLf) + kCrLf + "Kijk het maar even na." + kCrLf +
                                  kCrLf + "Probeer de volgende oefening eens.";
    // The checked row and its verdict are on the screen before the sound holds the program.
    const bool right = s.CorrectCount == 6;
    if (right)
        s.Points = static_cast<std::int16_t>(s.Points + (s.timeLimit ? 2 : 1));
    s.pointsText = std::to_string(s.Points);
    s.verdictVisible = true;
    s.verdict = right ? Verdict::Right : Verdict::Wrong;
    refresh();
    if (s.sounds) {
        if (m_services.paintNow)
            m_services.paintNow();
        m_services.sound.PlaySoundClip(right ? s.RightSound : s.WrongSound);
    }
    if (right)
        m_services.dialogs.showMessage("Je hebt ALLE KLEUREN JUIST ingevuld." + lookAgain, "PRIMA !",
                                       DialogIcon::Information);
    else
        m_services.dialogs.showMessage("Je hebt de KLEUREN NIET JUIST ingevuld." + lookAgain,
                                       "OEPS ! FOUT !", DialogIcon::Exclamation);

    if (std::stoi(s.seriesLength) != s.ExerciseCount) {
        NextExercise();
    } else {
        show(s.again);
        refresh();
        m_services.dialogs.showMessage("Je hebt " + s.seriesLength + " oefeningen gemaakt." + kCrLf +
                                           kCrLf + "Klik op 'Nog eens' of sluit af.",
                                       "EINDE VAN DE OEFENING !", DialogIcon::Information);
    }

    m_services.scores.recordCheckedExercise(s.Points, s.ScoreLevel);
    refresh();
}

void ExerciseRules::NextExercise()
{
    m_state.verdictVisible = false;
    StartNewExercise();
    refresh();
}

void ExerciseRules::CountdownTick()
{
    auto& s = m_state;
    if (!s.countdownEnabled)
        return;
    s.progressValue = s.CountdownTicks;
    if (s.CountdownTicks == s.progressMax) {
        s.countdownEnabled = false;
        s.CountdownTicks = 1;
        s.progressValue = s.progressMin;
        refresh();
        Check();
    } else {
        s.CountdownTicks = static_cast<std::int16_t>(s.CountdownTicks + 1);
    }
    refresh();
}
