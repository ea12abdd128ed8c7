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
class QProgressBar;
class QPushButton;
class QWidget;
class Session;
namespace ui {
class Announcer;
class PictureLabel;
} // namespace ui

// The exercise part of the main screen, in its layout box: the row and its solution, the
// arrow, the ten choices, "Verbeter", "Juist ?", "Nog eens", the countdown, the counters and
// the pictures. A click goes to the rules; show() paints what their state says.
class ExerciseView : public QObject {
    Q_OBJECT
public:
    ExerciseView(QWidget* box, ExerciseRules& rules, const Session& session,
                 const ui::LayoutScale& scale);

    // Every control at its place at the scale; show() then puts back what the state moves.
    void layOut(const ui::LayoutScale& scale);

    // Shows the state, with or without the colour symbols in the circles.
    void show(const MainScreenState& state, bool symbols);

    // The keys' way in: each press goes where a click does, with the same guards.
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
    void showExercisePicture(int number);
    std::array<Rgb, Exercise::kCircles> rowFills() const;
    // Tells a screen reader which circle of the row a choice filled, if any.
    void announceFilled(const std::array<Rgb, Exercise::kCircles>& before);

    // The button of the exercise that had the keyboard and has gone: the keyboard moves on
    // within the exercise, not to the next tool, where Enter would open a screen.
    void keepKeyboardInTheExercise(const QPushButton* hadIt);

    QWidget* m_box;
    const ExerciseRules& m_rules;
    const Session& m_session;
    ui::LayoutScale m_scale;
    ui::LayoutTable m_table;
    std::array<CircleShape*, Exercise::kCircles> m_patternCircles{};
    // Only those under the solution row's circles exist.
    std::array<CircleShape*, Exercise::kCircles> m_solutionCircles{};
    std::array<CircleShape*, kColourCount> m_choiceCircles{};
    ui::PictureLabel* m_arrow = nullptr;
    QLabel* m_solutionLabel = nullptr;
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
