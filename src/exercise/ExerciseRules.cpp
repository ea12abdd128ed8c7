#include "exercise/ExerciseRules.h"

#include "exercise/PatternKinds.h"
#include "exercise/RightWorkingRow.h"
#include "exercise/RowEntry.h"
#include "exercise/Shuffle.h"
#include "exercise/TaskCheck.h"
#include "exercise/TaskRows.h"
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
} // namespace

ExerciseRules::ExerciseRules(ExerciseServices services)
    : m_services(std::move(services)), m_choices(m_services.play.preferences, m_state.settings),
      m_feedback(m_services.play.sound, m_services.play.dialogs, m_services.loadSound,
                 m_services.paintNow),
      m_question(m_services.say), m_kinds(m_services.play.progress),
      m_log(m_services.play.progress, m_services.play.clock)
{
}

ExerciseRules::ExerciseRules(ExerciseServices services, Settings settings)
    : ExerciseRules(std::move(services))
{
    m_state.settings = settings;
}

void ExerciseRules::setLocked(bool locked)
{
    m_choices.setLocked(locked);
}

void ExerciseRules::refresh()
{
    if (m_services.refresh)
        m_services.refresh();
}

void ExerciseRules::sayPendingQuestion()
{
    m_question.sayIfDue(m_state.rowHidden, m_state.exercise.open);
}

void ExerciseRules::holdQuestion(bool held)
{
    m_question.hold(held);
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

void ExerciseRules::childNamed()
{
    auto& s = m_state;
    if (!s.series.adaptive || s.series.count != 0 || !s.exercise.open ||
        s.exercise.cursor != s.exercise.answerStart || workingFilled(s.exercise) != 0 ||
        m_kinds.ladder().childName() == m_services.play.session.playerName())
        return;
    // A ladder of its own: the kind chosen for the name before is no part of this child's run.
    m_kinds.freshLadder();
    layOutRow();
    startCountdown();
    refresh();
    sayPendingQuestion();
}

void ExerciseRules::forgetChild()
{
    m_kinds.forgetChild();
    m_log.forgetSeries();
    startSeries();
}

void ExerciseRules::startSeries()
{
    auto& s = m_state;
    s.title = std::string(30, ' ') + kProgramTitle;
    // A series left before its end is kept as broken off; the new one starts now.
    m_log.startSeries(m_services.play.session.playerName(), s.settings, s.series.points);

    if (m_services.loadAnimation)
        m_services.loadAnimation(
            (program_folders::pictures(m_services.play.session.programFolder()) / "beertje1.gif")
                .string());

    // One of the sixteen pictures; the first exercise shows the next one.
    s.pictureNumber = static_cast<int>(std::floor(m_services.play.random.next() * 16 + 1));
    s.series = Series{s.settings.seriesLength, s.settings.colours - 1, 0, 0, s.settings.adaptive};
    m_kinds.seriesStarted(s.series);
    m_services.scores.seriesStarted();
    s.verdictVisible = false;
    m_feedback.loadSounds();

    hide(s.again);
    hide(s.check);
    s.countdownEnabled = false;
    s.countdownVisible = false;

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
    m_choices.chooseColours(colours);
    refresh();
}

void ExerciseRules::chooseAdaptive()
{
    m_choices.chooseAdaptive();
    refresh();
}

void ExerciseRules::chooseExercises(int exercises)
{
    m_choices.chooseExercises(exercises);
    refresh();
}

void ExerciseRules::setSwitch(Switch which, bool on)
{
    m_choices.setSwitch(which, on);
    refresh();
}

void ExerciseRules::restart()
{
    startSeries();
}

void ExerciseRules::startNewExercise()
{
    m_state.shuffled = shuffledColours(m_services.play.random);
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
    const TaskFamily& family =
        m_kinds.nextFamily(s.series, s.ladderHeight, m_services.play.session.playerName(),
                           m_services.play.clock.now().utcMs);
    s.unit = family.unit;
    s.family = family.name;
    s.exercise = layOutTaskRow(family, s.shuffled);
    m_log.rowShown();
    m_question.rowLaidOut(s.exercise.task);
}

ExerciseRules::Judgement ExerciseRules::judgeRow() const
{
    const TaskVerdict verdict = checkTaskRow(m_state.exercise);
    Judgement judgement;
    judgement.right = verdict.right;
    judgement.rightCircles = verdict.rightCircles;
    judgement.rightShare =
        static_cast<double>(verdict.rightCircles) / std::max(1, verdict.circlesToFill);
    return judgement;
}

void ExerciseRules::startCountdown()
{
    auto& s = m_state;
    if (!s.settings.timeLimit)
        return;
    s.countdownTicks = 1;
    s.countdownValue = 0;
    s.countdownVisible = true;
    s.countdownEnabled = true;
    ++s.countdownStarts;
}

void ExerciseRules::choose(int choice)
{
    Exercise& exercise = m_state.exercise;
    if (!exercise.open || !offersChoice(exercise, choice))
        return;
    const auto buttons = enterChoice(exercise, ChoiceIndices[static_cast<std::size_t>(choice)]);
    if (!buttons)
        return;
    if (buttons->check)
        show(m_state.check);
    show(m_state.stepBack);
    refresh();
    m_question.say(ChoiceNames[static_cast<std::size_t>(choice)]);
}

void ExerciseRules::stepBack()
{
    auto& s = m_state;
    // A press the child could make: the button shows during the exercise.
    if (s.exercise.open && s.stepBack.visible)
        m_log.corrected();
    if (s.exercise.workingLength > 0) {
        // The last colour goes; "Verbeter" stays while there is one left to take back.
        const EntryButtons buttons = s.exercise.open ? ::stepBack(s.exercise) : EntryButtons{};
        s.stepBack.visible = buttons.stepBack;
        s.check.visible = buttons.check;
        refresh();
        return;
    }
    hide(s.stepBack);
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

void ExerciseRules::tellLadder(const Judgement& judgement, bool timedOut)
{
    auto& s = m_state;
    if (!s.series.adaptive)
        return;
    // The ladder takes the verdict the screen, the points and the store take; a row the time
    // ran out on was answered at the limit, and tells the ladder nothing unless right.
    ladder::Answer answer;
    answer.right = judgement.right;
    answer.timedOut = timedOut;
    answer.timeLimit = s.settings.timeLimit;
    answer.speed = timedOut ? 0.0 : m_log.answerSpeed(s.settings.timeLimit);
    answer.seconds = m_log.secondsTaken();
    answer.rightShare = judgement.rightShare;
    m_kinds.answered(m_services.play.session.playerName(), answer,
                     m_services.play.clock.now().utcMs);
    s.ladderHeight = m_kinds.ladder().shownHeight();
}

void ExerciseRules::checkAnswer(bool timedOut)
{
    auto& s = m_state;
    if (!s.exercise.open)
        return;
    s.exercise.open = false;

    s.countdownEnabled = false;
    hide(s.stepBack);
    hide(s.check);
    ++s.series.count;
    s.arrowVisible = false;
    s.solutionShown = true;
    const Judgement judgement = judgeRow();
    tellLadder(judgement, timedOut);
    refresh();

    // The checked row and its verdict are on the screen before the sound holds the program.
    const int earned = VerdictFeedback::points(judgement.right, s.settings.timeLimit);
    s.series.points += earned;
    // Kept before the sound and the boxes, so that the program stopped behind a box has
    // already kept the exercise.
    const bool kept = keepExercise(judgement, earned, timedOut);
    s.verdictVisible = true;
    s.verdict = judgement.right ? Verdict::Right : Verdict::Wrong;
    refresh();
    m_feedback.tell(judgement.right, s.settings.sounds);

    if (s.series.count != s.series.length) {
        nextExercise();
    } else {
        show(s.again);
        refresh();
        m_feedback.tellSeriesEnd(s.series.length);
    }
    if (!kept && !m_progressFaultTold) {
        // Once per run, to the adults: the child cannot mend it, and play goes on without it.
        m_progressFaultTold = true;
        if (m_services.play.tellAdult)
            m_services.play.tellAdult(kProgressNotKept);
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
    s.countdownValue = s.countdownTicks;
    if (s.countdownTicks == MainScreenState::kCountdownTicks) {
        s.countdownEnabled = false;
        s.countdownTicks = 1;
        s.countdownValue = 0;
        refresh();
        checkAnswer(true);
    } else {
        ++s.countdownTicks;
    }
    refresh();
}

bool ExerciseRules::keepExercise(const Judgement& judgement, int earned, bool timedOut)
{
    const auto& s = m_state;
    ExerciseRecord exercise;
    exercise.number = s.series.count;
    exercise.colours = coloursInUnit(s.unit);
    exercise.unit = std::string(s.unit);
    exercise.task = s.exercise.task;
    exercise.family = std::string(s.family);
    exercise.ratings = m_kinds.ratingsAfter(s.series);
    exercise.right = judgement.right;
    exercise.rightCircles = judgement.rightCircles;
    exercise.timedOut = timedOut;
    exercise.points = earned;
    return m_log.keep(std::move(exercise), m_services.play.session.playerName(), s.series.points,
                      s.series.count == s.series.length, m_kinds.ladder().challenge());
}

void ExerciseRules::leave()
{
    m_log.leave(m_state.series.points);
}
