#pragma once

#include "exercise/MainScreenState.h"
#include "ui/LayoutScale.h"
#include "ui/LayoutTable.h"

#include <QObject>
#include <QRect>

#include <array>
#include <optional>

class CircleShape;
class ExerciseRules;
class LadderView;
class QLabel;
class TaskPicture;
class QProgressBar;
class QPushButton;
class QWidget;
class Session;
namespace ui {
class Announcer;
class PictureLabel;
} // namespace ui

// The exercise part of the main screen, in its layout box: the task's line and picture, the row
// and its solution or the child's working row under it, the arrow, the choices the row offers,
// "Verbeter", "Juist ?", "Nog eens", the countdown, the counters and the pictures. A click goes to
// the rules; show() paints what their state says.
class ExerciseView : public QObject {
    Q_OBJECT
public:
    ExerciseView(QWidget* box, ExerciseRules& rules, const Session& session,
                 const ui::LayoutScale& scale);

    // Every control at its place at the scale; show() then puts back what the state moves.
    void layOut(const ui::LayoutScale& scale);

    // Shows the state, with or without the colour symbols in the circles.
    void show(const MainScreenState& state, bool symbols);

    // The keys' way in: each press goes where a click does, with the same guards. A choice the
    // row does not offer takes no press.
    void pressChoice(int choice);
    // "Verbeter", where a click could reach it; false when it is not there.
    bool pressCorrect();
    // "Juist ?", or "Nog eens" once the series is over.
    bool pressCheckOrAgain();
    // Enter with the keyboard on `framed` (none: on the screen itself): a full row is checked
    // whatever has the frame; a framed colour is chosen while the row has a grey circle left; a
    // framed button of the exercise is pressed; else "Juist ?" or "Nog eens". False when
    // `framed` is no part of the exercise (a tool), which then takes Enter itself.
    bool pressEnter(const QWidget* framed);

    // Where "Nog eens" stands on the desktop.
    QRect againOnDesktop() const;
    // Puts the widget under the countdown bar where they overlap.
    void coverWidget(QWidget* widget) const;

private:
    void buildRows();
    void buildCounters();
    void buildButtons(ExerciseRules& rules);
    void buildWorkingRows();
    void showExercisePicture(int number);
    // The line over the row and the picture beside it, for the task.
    void showTask(Task task);
    void placeTaskPicture();
    void showRows(const MainScreenState& state, bool symbols);
    void showArrow(const MainScreenState& state);
    void showChoices(const Exercise& exercise, bool symbols);
    // Circle k of the top row, then of the working row.
    CircleShape* filledCircle(std::size_t k) const;
    CircleShape* firstOfferedChoice() const;
    // The fills of the two rows the child fills: the top row, then the working row.
    std::array<Rgb, 2 * Exercise::kCircles> rowFills() const;
    // Tells a screen reader which circle a choice filled, if any.
    void announceFilled(const std::array<Rgb, 2 * Exercise::kCircles>& before);

    // The button of the exercise that had the keyboard and has gone: the keyboard moves on
    // within the exercise, not to the next tool, where Enter would open a screen.
    void keepKeyboardInTheExercise(const QPushButton* hadIt);

    QWidget* m_box;
    const ExerciseRules& m_rules;
    const Session& m_session;
    ui::LayoutScale m_scale;
    ui::LayoutTable m_table;
    QLabel* m_question = nullptr;
    TaskPicture* m_taskPicture = nullptr;
    QLabel* m_question2 = nullptr;
    std::array<CircleShape*, Exercise::kCircles> m_patternCircles{};
    // Extend's solution, under the circles the child filled.
    std::array<CircleShape*, Exercise::kCircles> m_solutionCircles{};
    // The child's working row, in the solution's place, and after a wrong answer the right
    // working row under it.
    std::array<CircleShape*, Exercise::kCircles> m_workingCircles{};
    std::array<CircleShape*, Exercise::kCircles> m_rightCircles{};
    std::array<CircleShape*, kColourCount> m_choiceCircles{};
    // The choices the row on the screen offers; the others take no click and no key.
    std::array<bool, kColourCount> m_offered{};
    ui::PictureLabel* m_arrow = nullptr;
    QLabel* m_solutionLabel = nullptr;
    QLabel* m_rightLabel = nullptr;
    QPushButton* m_correctButton = nullptr;
    QPushButton* m_checkButton = nullptr;
    QPushButton* m_againButton = nullptr;
    QLabel* m_timeLabel = nullptr;
    QProgressBar* m_countdownBar = nullptr;
    ui::PictureLabel* m_verdictPicture = nullptr;
    std::optional<Verdict> m_shownVerdict;
    QLabel* m_pointsLabel = nullptr;
    QLabel* m_countLabel = nullptr;
    ui::PictureLabel* m_exercisePicture = nullptr;
    int m_shownPicture = 0;
    LadderView* m_ladder = nullptr;
    ui::Announcer* m_announcer = nullptr;
};
