#include "exercise/ExerciseRules.h"

#include "exercise/PatternKinds.h"
#include "exercise/Shuffle.h"
#include "media/SpokenText.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolders.h"
#include "platform/ProgramTitle.h"
#include "platform/RandomSource.h"
#include "scores/ScoreRecorder.h"
#include "scores/Session.h"

#include <algorithm>
#include <cmath>

namespace {
void hide(ButtonView& button)
{
    button = ButtonView{false};
}
void show(ButtonView& button)
{
    button = ButtonView{true};
}

const char* const kCrLf = "\r\n";
} // namespace

namespace {
std::vector<std::string> kindNames()
{
    return {kPatternKinds.begin(), kPatternKinds.end()};
}
} // namespace

ExerciseRules::ExerciseRules(ExerciseServices services)
    : m_services(std::move(services)), m_remembered(m_services.preferences),
      m_log(m_services.progress, m_services.clock), m_ratings(m_services.progress),
      m_ladder(std::make_unique<AdaptiveLadder>(kindNames(), m_ratings))
{
    m_state.settings = m_remembered.settings();
}

ExerciseRules::ExerciseRules(ExerciseServices services, Settings settings)
    : ExerciseRules(std::move(services))
{
    m_state.settings = settings;
}

void ExerciseRules::remember()
{
    m_remembered.keep(m_state.settings);
}

void ExerciseRules::setLocked(bool locked)
{
    m_remembered.setLocked(locked);
}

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

void ExerciseRules::sayPendingQuestion()
{
    if (!m_questionPending || m_questionHeld || m_state.rowHidden)
        return;
    m_questionPending = false;
    if (m_state.exercise.open)
        say(spoken::readAloud(kQuestion));
}

void ExerciseRules::holdQuestion(bool held)
{
    m_questionHeld = held;
    sayPendingQuestion();
}

void ExerciseRules::setCovered(RowCover cover, bool covered)
{
    m_covers[static_cast<std::size_t>(cover)] = covered;
    const bool hidden = std::find(m_covers.begin(), m_covers.end(), true) != m_covers.end();
    if (hidden == m_state.rowHidden)
        return;
    m_state.rowHidden = hidden;
    m_log.rowHidden(hidden);
    refresh();
    sayPendingQuestion();
}

void ExerciseRules::freshLadder()
{
    m_ladder = std::make_unique<AdaptiveLadder>(kindNames(), m_ratings);
}

void ExerciseRules::childNamed()
{
    auto& s = m_state;
    if (!s.series.adaptive || s.series.count != 0 || !s.exercise.open ||
        s.exercise.cursor != s.exercise.answerStart ||
        m_ladder->childName() == m_services.session.playerName())
        return;
    // A ladder of its own: the kind chosen for the name before is no part of this child's run.
    freshLadder();
    layOutRow();
    startCountdown();
    refresh();
    sayPendingQuestion();
}

void ExerciseRules::forgetChild()
{
    freshLadder();
    m_abilityBefore = 0;
    m_log.forgetSeries();
    startSeries();
}

void ExerciseRules::startSeries()
{
    auto& s = m_state;
    s.title = std::string(30, ' ') + kProgramTitle;
    // A series left before its end is kept as broken off; the new one starts now.
    m_log.startSeries(m_services.session.playerName(), s.settings, s.series.points);

    if (m_services.loadAnimation)
        m_services.loadAnimation(
            (program_folders::pictures(m_services.session.programFolder()) / "beertje1.gif")
                .string());

    // One of the sixteen pictures; the first exercise shows the next one.
    s.pictureNumber = static_cast<int>(std::floor(m_services.random.next() * 16 + 1));
    s.series = Series{s.settings.seriesLength, s.settings.colours - 1, 0, 0, s.settings.adaptive};
    // The parent may have changed how hard "vanzelf" is since the last series.
    if (s.series.adaptive)
        m_ladder->readSetting();
    m_services.scores.seriesStarted();
    s.verdictVisible = false;

    if (m_services.loadSound) {
        m_rightSound = m_services.loadSound("goed.wav");
        m_wrongSound = m_services.loadSound("fout.wav");
    }

    hide(s.again);
    hide(s.check);
    s.countdownEnabled = false;
    s.progressVisible = false;

    startNewExercise();
    refresh();
    sayPendingQuestion();
}

void ExerciseRules::scrollTitle()
{
    auto& title = m_state.title;
    if (!title.empty())
        std::rotate(title.begin(), title.begin() + 1, title.end());
    m_state.caption = title;
}

void ExerciseRules::openSettings()
{
    m_state.settingsVisible = true;
    refresh();
}

void ExerciseRules::closeSettings()
{
    m_state.settingsVisible = false;
    startSeries();
}

void ExerciseRules::cancelSettings()
{
    m_state.settingsVisible = false;
    refresh();
}

void ExerciseRules::chooseColours(int colours)
{
    if (colours >= 2 && colours <= 4) {
        m_state.settings.colours = colours;
        m_state.settings.adaptive = false;
    }
    remember();
    refresh();
}

void ExerciseRules::chooseAdaptive()
{
    m_state.settings.adaptive = true;
    remember();
    refresh();
}

void ExerciseRules::chooseExercises(int exercises)
{
    if (exercises == 10 || exercises == 20 || exercises == 30)
        m_state.settings.seriesLength = exercises;
    refresh();
}

void ExerciseRules::setSwitch(Switch which, bool on)
{
    const SwitchSpec& spec = switchSpec(which);
    m_state.settings.*spec.setting = on;
    if (spec.kept)
        remember();
    refresh();
}

void ExerciseRules::restart()
{
    startSeries();
}

void ExerciseRules::startNewExercise()
{
    m_state.shuffled = shuffledColours(m_services.random);
    layOutPattern();
    startCountdown();
}

void ExerciseRules::layOutPattern()
{
    m_state.pictureNumber = m_state.pictureNumber % 16 + 1;
    layOutRow();
}

void ExerciseRules::layOutRow()
{
    auto& s = m_state;
    s.solutionShown = false;
    s.arrowVisible = true;

    if (s.series.adaptive) {
        // The name is asked after the first row is laid out: the ladder follows it.
        m_ladder->startChild(m_services.session.playerName(), m_services.clock.now().utcMs);
        s.unit = kPatternKinds[m_ladder->nextKind()];
        s.series.level = coloursInUnit(s.unit) - 1;
        s.ladderHeight = m_ladder->shownHeight();
    } else {
        s.unit = unitForColours(s.series.level + 1);
    }
    s.exercise = layOutExercise(s.unit, s.shuffled);
    m_log.rowShown();
    m_questionPending = true;
}

void ExerciseRules::startCountdown()
{
    auto& s = m_state;
    if (!s.settings.timeLimit)
        return;
    s.countdownTicks = 1;
    s.progressValue = 0;
    s.progressVisible = true;
    s.countdownEnabled = true;
    ++s.countdownStarts;
}

void ExerciseRules::choose(int choice)
{
    Exercise& exercise = m_state.exercise;
    if (!exercise.open || choice < 0 || choice >= kColourCount)
        return;
    exercise.filled[static_cast<std::size_t>(exercise.cursor)] =
        ChoiceIndices[static_cast<std::size_t>(choice)];
    // The last circle can be chosen again and again; the arrow stays under it.
    exercise.cursor = std::min(exercise.cursor + 1, Exercise::kLastCircle);
    if (exercise.cursor == Exercise::kLastCircle)
        show(m_state.check);
    show(m_state.correct);
    refresh();
    say(ChoiceNames[static_cast<std::size_t>(choice)]);
}

void ExerciseRules::correct()
{
    auto& s = m_state;
    // A press the child could make: the button shows during the exercise.
    if (s.exercise.open && s.correct.visible)
        m_log.corrected();
    hide(s.correct);
    // Never back into the given pattern: the answer of this exercise may start later than the
    // last one's while a correction left shown from the series before still offers itself.
    s.exercise.cursor = std::max(s.exercise.cursor - 1, s.exercise.answerStart);
    hide(s.check);
    refresh();
}

void ExerciseRules::check()
{
    checkAnswer(false);
}

void ExerciseRules::checkAnswer(bool timedOut)
{
    auto& s = m_state;
    if (!s.exercise.open)
        return;
    s.exercise.open = false;

    s.countdownEnabled = false;
    hide(s.correct);
    hide(s.check);
    ++s.series.count;
    s.arrowVisible = false;
    s.solutionShown = true;
    const bool right = s.exercise.allRight();
    if (s.series.adaptive) {
        // The ladder takes the verdict the screen, the points and the store take; a row the
        // time ran out on was answered at the limit, and tells the ladder nothing unless right.
        const std::int64_t now = m_services.clock.now().utcMs;
        m_ladder->startChild(m_services.session.playerName(), now);
        m_abilityBefore = m_ladder->child().value;
        ladder::Answer answer;
        answer.right = right;
        answer.timedOut = timedOut;
        answer.timeLimit = s.settings.timeLimit;
        answer.speed = timedOut ? 0.0 : m_log.answerSpeed(s.settings.timeLimit);
        answer.seconds = m_log.secondsTaken();
        answer.rightShare = static_cast<double>(s.exercise.rightCircles()) /
                            std::max(1, s.exercise.circlesToFill());
        m_ladder->answered(answer, now);
        s.ladderHeight = m_ladder->shownHeight();
    }
    refresh();

    const std::string lookAgain = std::string(kCrLf) + kCrLf + "Kijk het maar even na." + kCrLf +
                                  kCrLf + "Probeer de volgende oefening eens.";
    // The checked row and its verdict are on the screen before the sound holds the program.
    const int earned = right ? (s.settings.timeLimit ? 2 : 1) : 0;
    s.series.points += earned;
    // Kept before the sound and the boxes, so that the program stopped behind a box has
    // already kept the exercise.
    const bool kept = keepExercise(right, earned, timedOut);
    s.verdictVisible = true;
    s.verdict = right ? Verdict::Right : Verdict::Wrong;
    refresh();
    if (s.settings.sounds) {
        if (m_services.paintNow)
            m_services.paintNow();
        m_services.sound.playClip(right ? m_rightSound : m_wrongSound);
    }
    if (right)
        m_services.dialogs.showMessage("Je hebt ALLE KLEUREN JUIST ingevuld." + lookAgain,
                                       "PRIMA !", DialogIcon::Information);
    else
        m_services.dialogs.showMessage("Je hebt de KLEUREN NIET JUIST ingevuld." + lookAgain,
                                       "OEPS ! FOUT !", DialogIcon::Exclamation);

    if (s.series.count != s.series.length) {
        nextExercise();
    } else {
        show(s.again);
        refresh();
        m_services.dialogs.showMessage("Je hebt " + std::to_string(s.series.length) +
                                           " oefeningen gemaakt." + kCrLf + kCrLf +
                                           "Klik op 'Nog eens' of sluit af.",
                                       "EINDE VAN DE OEFENING !", DialogIcon::Information);
    }
    if (!kept && !m_progressFaultTold) {
        // Once per run, to the adults: the child cannot mend it, and play goes on without it.
        m_progressFaultTold = true;
        if (m_services.tellAdult)
            m_services.tellAdult(kProgressNotKept);
    }

    m_services.scores.recordCheckedExercise(s.series.points, s.series.level);
    refresh();
    // After every box of the check, the scores' own included, so that none cuts it off.
    sayPendingQuestion();
}

void ExerciseRules::nextExercise()
{
    m_state.verdictVisible = false;
    startNewExercise();
    refresh();
}

void ExerciseRules::countdownTick()
{
    auto& s = m_state;
    // A tick already on its way when the row was hidden counts nothing.
    if (!s.countdownEnabled || s.rowHidden)
        return;
    s.progressValue = s.countdownTicks;
    if (s.countdownTicks == MainScreenState::kCountdownTicks) {
        s.countdownEnabled = false;
        s.countdownTicks = 1;
        s.progressValue = 0;
        refresh();
        checkAnswer(true);
    } else {
        ++s.countdownTicks;
    }
    refresh();
}

bool ExerciseRules::keepExercise(bool right, int earned, bool timedOut)
{
    const auto& s = m_state;
    ExerciseRecord exercise;
    exercise.number = s.series.count;
    exercise.colours = coloursInUnit(s.unit);
    exercise.unit = std::string(s.unit);
    // Every row is one to go on with today, each unit its own family.
    exercise.task = s.exercise.task;
    exercise.family = exercise.unit;
    if (s.series.adaptive && m_ladder->lastKind() >= 0) {
        const auto kind = static_cast<std::size_t>(m_ladder->lastKind());
        exercise.ratings = RatingsAfter{m_ladder->child(), std::string(kPatternKinds[kind]),
                                        m_ladder->kinds()[kind], m_abilityBefore};
    }
    exercise.right = right;
    exercise.rightCircles = s.exercise.rightCircles();
    exercise.timedOut = timedOut;
    exercise.points = earned;
    return m_log.keep(std::move(exercise), m_services.session.playerName(), s.series.points,
                      s.series.count == s.series.length, m_ladder->challenge());
}

void ExerciseRules::leave()
{
    m_log.leave(m_state.series.points);
}
