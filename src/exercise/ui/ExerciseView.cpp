/*
 * Builds the exercise controls once inside the layout box and afterwards repaints them from a
 * MainScreenState. The constructor makes the circles, then the counters, then the buttons, and
 * that order decides what lies on top where they overlap. A click calls the ExerciseRules and
 * changes nothing here; the new look arrives when show() is called with the state. Key presses go
 * through the same clicked signals, so mouse and keyboard share one path. The connections hold the
 * rules by reference and a member holds the session, so both must outlive the view.
 */
#include "exercise/ui/ExerciseView.h"

#include "exercise/ExerciseRules.h"
#include "exercise/Palette.h"
#include "exercise/PatternKinds.h"
#include "exercise/ui/CircleShape.h"
#include "exercise/ui/LadderView.h"
#include "exercise/ui/PanelControls.h"
#include "platform/ProgramFolders.h"
#include "scores/Session.h"
#include "ui/Fonts.h"
#include "ui/Makers.h"
#include "ui/PictureLabel.h"
#include "ui/ScreenColours.h"
#include "ui/TwipsGeometry.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

using namespace screen_colours;
using ui::FontFace;
using ui::layoutFont;
using ui::twipsRect;

namespace {
// Where a circle of a row begins.
int circleLeft(int circle)
{
    // In twips. Circles are 735 wide, so a step of 840 leaves a gap of 105; circle 3 begins at
    // 2640. The row, the solution row and the arrow share this, which keeps them in line.
    return 120 + 840 * circle;
}

QFont questionFont()
{
    return layoutFont(FontFace::Arial, 15.75, true, true);
}

// A label whose width follows its text but never shrinks below the layout's width.
void fitWidth(QLabel* label, int layoutWidth)
{
    // Call it after setText(), because the size hint comes from the current text. The height stays
    // as it was.
    label->resize(std::max(layoutWidth, label->sizeHint().width()), label->height());
}

// A key presses a button only where a click could: the button shows and takes clicks.
bool pressIfShown(QPushButton* button)
{
    // Visibility is asked relative to the window, so a hidden parent in between counts as hidden
    // too, while the state of the window itself does not matter.
    if (!button->isVisibleTo(button->window()) || !button->isEnabled())
        return false;
    button->click();
    return true;
}
} // namespace

ExerciseView::ExerciseView(QWidget* box, ExerciseRules& rules, const Session& session)
    : QObject(box), m_box(box), m_session(session)
{
    // Must come before the loop below, which connects to the choice circles made here.
    buildRows();
    for (std::size_t k = 0; k < m_choiceCircles.size(); ++k)
        connect(m_choiceCircles[k], &CircleShape::clicked, this,
                [&rules, k] { rules.choose(static_cast<int>(k)); });
    buildCounters();
    buildButtons(rules);
}

void ExerciseView::buildRows()
{
    auto* question = ui::makeLabel(m_box, ExerciseRules::kQuestion, twipsRect(240, 120, 7770, 360),
                                   kNavy, questionFont());
    question->setObjectName("lblVraag");
    question->adjustSize();

    for (int i = 0; i < Exercise::kCircles; ++i) {
        auto* circle = new CircleShape(m_box);
        circle->setObjectName(QString("shpCirkel%1").arg(i));
        circle->setGeometry(twipsRect(circleLeft(i), 600, 735, 735));
        circle->setPlace(QString("rondje %1").arg(i + 1));
        m_patternCircles[static_cast<std::size_t>(i)] = circle;
    }
    // The solution circles keep the index of the row circle above them. Entries before
    // kFirstSolutionCircle stay null, so a loop over this array needs the same lower bound, as in
    // show().
    for (int i = Exercise::kFirstSolutionCircle; i < Exercise::kCircles; ++i) {
        auto* circle = new CircleShape(m_box);
        circle->setObjectName(QString("shpCirkel2_%1").arg(i));
        circle->setGeometry(twipsRect(circleLeft(i), 1560, 735, 735));
        circle->setPlace(QString("juiste oplossing, rondje %1").arg(i + 1));
        circle->hide();
        m_solutionCircles[static_cast<std::size_t>(i)] = circle;
    }

    m_arrow = new ui::PictureLabel(m_box);
    m_arrow->setObjectName("imgPijl");
    m_arrow->setPicture(":/pictures/pijl.jpg");
    // Shares the height of the solution row. This left edge is only a start: show() moves the
    // arrow sideways with the cursor and keeps this y.
    m_arrow->setGeometry(twipsRect(circleLeft(Exercise::kLeastGiven), 1560, 735, 735));

    m_solutionLabel = ui::makeLabel(
        m_box, "De juiste oplossing :", twipsRect(3600, 1800, 3075, 360), kNavy, questionFont());
    m_solutionLabel->setObjectName("lblOplossing");
    m_solutionLabel->hide();

    auto* question2 = ui::makeLabel(
        m_box, "Let goed op de volgorde van de kleuren en klik dan op de juiste kleur :",
        twipsRect(240, 2640, 10665, 360), kNavy, questionFont());
    question2->setObjectName("lblVraag2");
    question2->adjustSize();

    for (int k = 0; k < kColourCount; ++k) {
        auto* choice = new CircleShape(m_box);
        choice->setObjectName(QString("imgKeuze%1").arg(k));
        choice->setGeometry(twipsRect(1440 + 840 * k, 3120, 735, 735));
        choice->setFill(ChoiceColours[static_cast<std::size_t>(k)]);
        choice->setCursor(Qt::PointingHandCursor);
        choice->makePressable();
        const QString colourName = ChoiceNames[static_cast<std::size_t>(k)];
        // The key follows the keyboard's top row: choice 0 gives 1, choice 8 gives 9 and choice 9
        // gives (9 + 1) % 10 = 0. The main screen's key map uses the same sum, so change both
        // together.
        choice->setToolTip(QString("%1 (toets %2)").arg(colourName).arg((k + 1) % 10));
        m_choiceCircles[static_cast<std::size_t>(k)] = choice;
    }
}

void ExerciseView::buildCounters()
{
    auto* points = ui::makeLabel(m_box, "Je punten :", twipsRect(4320, 5760, 1935, 375), kBlue,
                                 layoutFont(FontFace::Arial, 15.75, true));
    points->setObjectName("lbl1");
    // The text is a placeholder until the first show(). The widths 615 here and 735 for the count
    // return in show() as the least widths for fitWidth(), so keep them equal.
    m_pointsLabel = ui::makeLabel(m_box, "00", twipsRect(6240, 5520, 615, 615), kDarkRed,
                                  layoutFont(FontFace::Arial, 27.75, true));
    m_pointsLabel->setObjectName("lblScore");
    auto* exercise = ui::makeLabel(m_box, "Oefening :", twipsRect(4320, 6240, 1815, 375), kBlue,
                                   layoutFont(FontFace::Arial, 15.75, true));
    exercise->setObjectName("lbl2");
    m_countLabel = ui::makeLabel(m_box, "00", twipsRect(6240, 6000, 735, 615), kDarkRed,
                                 layoutFont(FontFace::Arial, 27.75, true));
    // How many exercises of the series were checked.
    m_countLabel->setObjectName("lblOefening");

    m_timeLabel =
        ui::makeLabel(m_box, "De tijd :", twipsRect(240, 4080, 1140, 360), kNavy, questionFont());
    m_timeLabel->setObjectName("lblTijd");
    m_timeLabel->adjustSize();
    m_timeLabel->hide();

    m_verdictPicture = new ui::PictureLabel(m_box);
    m_verdictPicture->setObjectName("imgControle");
    m_verdictPicture->setAccessibleName("oordeel");
    m_verdictPicture->setGeometry(twipsRect(5160, 4920, 735, 735));
    m_verdictPicture->hide();

    // Beside the mascot, in "vanzelf" only.
    m_ladder = new LadderView(static_cast<int>(kPatternKinds.size()), m_box);
    m_ladder->setObjectName("ladder");
    m_ladder->setGeometry(twipsRect(480, 4680, 960, 2550));
    m_ladder->hide();

    m_exercisePicture = new ui::PictureLabel(m_box);
    m_exercisePicture->setObjectName("img01");
    m_exercisePicture->setAccessibleName("prent bij de oefening");
    m_exercisePicture->setGeometry(twipsRect(7320, 3960, 4575, 4320));
}

void ExerciseView::buildButtons(ExerciseRules& rules)
{
    // Buttons and the bar lie above the labels and pictures they overlap.
    const QFont buttonFont = layoutFont(FontFace::Arial, 18, true);
    // Hidden until the rules show them; keys reach them through the screen (Backspace, Enter),
    // so Tab walks the tool bar only.
    const auto exerciseButton = [&](const char* text, QRect geometry, const Rgb& face,
                                    const char* name, void (ExerciseRules::*operation)()) {
        QPushButton* button = ui::makeButton(m_box, text, geometry, buttonFont, &face);
        button->setObjectName(name);
        button->hide();
        button->setFocusPolicy(Qt::NoFocus);
        // The member pointer is copied because it is a parameter that is gone once this helper
        // returns; the rules are captured by reference and live outside the view.
        connect(button, &QPushButton::clicked, this, [&rules, operation] { (rules.*operation)(); });
        return button;
    };
    m_correctButton = exerciseButton("Verbeter", twipsRect(9960, 3120, 1815, 735), kGreen,
                                     "cmdVerbeter", &ExerciseRules::correct);
    m_checkButton = exerciseButton("Juist ?", twipsRect(4800, 4080, 1575, 735), kYellow,
                                   "cmdControleer", &ExerciseRules::check);
    m_againButton = exerciseButton("Nog eens", twipsRect(4680, 4080, 1815, 735), kGreen,
                                   "cmdOpnieuw", &ExerciseRules::restart);

    m_countdownBar = new QProgressBar(m_box);
    m_countdownBar->setObjectName("prgBar1");
    m_countdownBar->setGeometry(twipsRect(1440, 4080, 3015, 495));
    // QProgressBar ignores a value outside its range, so progressValue must stay within 0 and
    // kCountdownTicks or the bar keeps its old position.
    m_countdownBar->setRange(0, MainScreenState::kCountdownTicks);
    m_countdownBar->setTextVisible(false);
    m_countdownBar->setAccessibleName("De tijd");
    m_countdownBar->hide();
}

void ExerciseView::show(const MainScreenState& s, bool symbols)
{
    // Everything is set from the state on each call, so show() can be repeated at will and needs
    // no knowledge of what changed. Only the arrow's name, the verdict and the exercise picture
    // are compared first.
    for (int i = 0; i < Exercise::kCircles; ++i) {
        const auto k = static_cast<std::size_t>(i);
        m_patternCircles[k]->setFill(s.circleFill(i));
        m_patternCircles[k]->setSymbolShown(symbols);
        if (i >= Exercise::kFirstSolutionCircle) {
            m_solutionCircles[k]->setFill(s.solutionFill(i));
            m_solutionCircles[k]->setVisible(s.solutionShown);
            m_solutionCircles[k]->setSymbolShown(symbols);
        }
    }
    for (CircleShape* choice : m_choiceCircles)
        choice->setSymbolShown(symbols);
    m_arrow->move(twips(circleLeft(s.exercise.cursor)), m_arrow->y());
    m_arrow->setVisible(s.arrowVisible);
    // Counted from 1 for the listener: cursor 4 reads as "rondje 5". The name is set only when it
    // differs, so a refresh with the same cursor sends no needless name change to a screen reader.
    const QString arrowName = QString("pijltje onder rondje %1").arg(s.exercise.cursor + 1);
    if (m_arrow->accessibleName() != arrowName)
        m_arrow->setAccessibleName(arrowName);
    m_solutionLabel->setVisible(s.solutionShown);

    // Enabled follows visible, so a hidden button is also disabled and pressIfShown() refuses it
    // on both counts.
    const auto sync = [](QPushButton* button, ButtonView view) {
        button->setVisible(view.visible);
        button->setEnabled(view.visible);
    };
    sync(m_correctButton, s.correct);
    sync(m_checkButton, s.check);
    sync(m_againButton, s.again);

    const Verdict shown = s.verdict;
    // m_shownVerdict starts empty, which differs from either verdict, so the first call always
    // loads a picture and replaces the general name. Later calls load one only when the verdict
    // changes, even while the picture is hidden.
    if (shown != m_shownVerdict) {
        m_shownVerdict = shown;
        m_verdictPicture->setPicture(shown == Verdict::Right ? ":/pictures/goed.bmp"
                                                             : ":/pictures/fout.bmp");
        m_verdictPicture->setAccessibleName(
            shown == Verdict::Right ? "goed: alle kleuren juist" : "fout: niet alle kleuren juist");
    }
    m_verdictPicture->setVisible(s.verdictVisible);
    m_pointsLabel->setText(QString::number(s.series.points));
    fitWidth(m_pointsLabel, twips(615));
    m_countLabel->setText(QString::number(s.series.count));
    fitWidth(m_countLabel, twips(735));
    showExercisePicture(s.pictureNumber);
    m_ladder->setVisible(s.series.adaptive);
    m_ladder->setClimbed(s.ladderHeight);

    m_countdownBar->setValue(s.progressValue);
    m_countdownBar->setVisible(s.progressVisible);
    m_timeLabel->setVisible(s.progressVisible);
}

void ExerciseView::showExercisePicture(int number)
{
    // The remembered number starts at 0, so number 0 loads nothing until another picture has been
    // shown.
    if (number == m_shownPicture)
        return;
    // Stored before loading, so a file that fails is not tried again on every refresh, only after
    // the number has changed. Number 3 gives "beer3.gif".
    m_shownPicture = number;
    const auto path = program_folders::pictures(m_session.programFolder()) /
                      ("beer" + std::to_string(number) + ".gif");
    // A picture that cannot be loaded leaves the image empty; the exercise goes on.
    m_exercisePicture->setPicture(QString::fromStdString(path.string()));
}

void ExerciseView::pressChoice(int choice)
{
    // Emits the circle's own signal, so the connection made in the constructor passes the choice
    // to the rules. The index is not checked: it must lie from 0 up to kColourCount - 1, as the
    // key map's loop ensures.
    Q_EMIT m_choiceCircles[static_cast<std::size_t>(choice)]->clicked();
}

bool ExerciseView::pressCorrect()
{
    return pressIfShown(m_correctButton);
}

bool ExerciseView::pressCheckOrAgain()
{
    // "Nog eens" is tried only when "Juist ?" was not pressed. One key press therefore never does
    // both, even if the check itself brings up "Nog eens".
    return pressIfShown(m_checkButton) || pressIfShown(m_againButton);
}

QRect ExerciseView::againOnDesktop() const
{
    // In global coordinates, and right only for the current layout, so ask again after the window
    // has moved or been resized.
    return QRect(m_againButton->mapToGlobal(QPoint(0, 0)), m_againButton->size());
}

void ExerciseView::coverWidget(QWidget* widget) const
{
    // Stacking works only between siblings, so the widget must already be a child of the layout
    // box. It lands directly beneath the bar, which was made last, and so above this view's other
    // controls.
    widget->stackUnder(m_countdownBar);
}
