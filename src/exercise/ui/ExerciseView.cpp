#include "exercise/ui/ExerciseView.h"

#include "exercise/ExerciseRules.h"
#include "exercise/Palette.h"
#include "exercise/RightWorkingRow.h"
#include "exercise/TaskTexts.h"
#include "exercise/ui/CircleShape.h"
#include "exercise/ui/LadderView.h"
#include "exercise/ui/PanelControls.h"
#include "exercise/ui/TaskPicture.h"
#include "platform/ProgramFolders.h"
#include "scores/Session.h"
#include "ui/Announcer.h"
#include "ui/ColouredWidgets.h"
#include "ui/Fonts.h"
#include "ui/LayoutScale.h"
#include "ui/PictureLabel.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

using namespace screen_colours;
using ui::FontFace;
using ui::FontSpec;
using Fit = ui::LayoutTable::Fit;

namespace {
// Where a circle of a row begins.
int circleLeft(int circle)
{
    // In twips. Circles are 735 wide, so a step of 840 leaves a gap of 105; circle 3 begins at
    // 2640. The row, the solution row and the arrow share this, which keeps them in line.
    return 120 + 840 * circle;
}

// The second row: extend's solution, or the child's working row.
constexpr int kSecondRowTop = 1560;
// Under the working row, where lblVraag2 stands in extend: the arrow, and after a wrong answer
// the right working row. A little smaller than the rows, centred under their circles, so that
// the choices below keep their distance.
constexpr int kThirdRowTop = 2385;
constexpr int kSmallCircle = 595;
constexpr int kSmallInset = (735 - kSmallCircle) / 2;
TwipsRect smallUnder(int circle)
{
    return {circleLeft(circle) + kSmallInset, kThirdRowTop, kSmallCircle, kSmallCircle};
}
// Extend's label stands left of its solution circles, this far from the first.
constexpr int kSolutionLabelWidth = 3075;
constexpr int kSolutionLabelGap = 165;
// The right working row's label stands right of its last circle.
int rightLabelLeft(int workingLength)
{
    return circleLeft(std::max(1, workingLength)) - kSmallInset;
}

// The task's picture: its size, and how far right of the line over the row it stands.
constexpr TwipsRect kTaskPicturePlace{8250, 30, 1890, 540};
constexpr int kTaskPictureGap = 240;

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

const FontSpec kQuestionFont{FontFace::Arial, 15.75, true, true};
const FontSpec kCounterTextFont{FontFace::Arial, 15.75, true};
const FontSpec kCounterFont{FontFace::Arial, 27.75, true};

// How far up the ladder, as the rungs drawn climbed show it: "trede 5 van 12".
QString ladderLevel(double climbed, int rungs)
{
    const int reached =
        std::clamp(static_cast<int>(std::floor(climbed * rungs + 0.5 + 1e-9)), 0, rungs);
    return QString("trede %1 van %2").arg(reached).arg(rungs);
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

ExerciseView::ExerciseView(QWidget* box, ExerciseRules& rules, const Session& session,
                           const ui::LayoutScale& scale)
    : QObject(box), m_box(box), m_rules(rules), m_session(session), m_scale(scale)
{
    buildRows();
    m_announcer = new ui::Announcer(m_box);
    m_offered.fill(true);
    for (std::size_t k = 0; k < m_choiceCircles.size(); ++k)
        connect(m_choiceCircles[k], &CircleShape::clicked, this, [this, &rules, k] {
            if (!m_offered[k])
                return;
            const std::array<Rgb, 2 * Exercise::kCircles> before = rowFills();
            rules.choose(static_cast<int>(k));
            announceFilled(before);
        });
    buildCounters();
    buildButtons(rules);
    layOut(scale);
}

void ExerciseView::buildRows()
{
    m_question = m_table.place(
        ui::makeLabel(m_box, text(taskQuestion(Task::Extend)), QRect(), kNavy, QFont()),
        {240, 120, 7770, 360}, kQuestionFont, {}, Fit::Text);
    m_question->setObjectName("lblVraag");
    // Beside the line, whatever its length.
    m_taskPicture = m_table.place(new TaskPicture(m_box), kTaskPicturePlace);
    m_taskPicture->setObjectName("imgTaak");
    m_table.then([this](const ui::LayoutScale&) { placeTaskPicture(); });

    const auto circleStyle = [](QWidget* circle, const ui::LayoutScale& scale) {
        static_cast<CircleShape*>(circle)->setScale(scale);
    };
    for (int i = 0; i < Exercise::kCircles; ++i) {
        auto* circle =
            m_table.place(new CircleShape(m_box), {circleLeft(i), 600, 735, 735}, {}, circleStyle);
        circle->setObjectName(QString("shpCirkel%1").arg(i));
        circle->setPlace(QString("rondje %1").arg(i + 1));
        m_patternCircles[static_cast<std::size_t>(i)] = circle;
    }
    for (int i = 0; i < Exercise::kCircles; ++i) {
        auto* circle = m_table.place(new CircleShape(m_box),
                                     {circleLeft(i), kSecondRowTop, 735, 735}, {}, circleStyle);
        circle->setObjectName(QString("shpCirkel2_%1").arg(i));
        circle->setPlace(QString("juiste oplossing, rondje %1").arg(i + 1));
        circle->hide();
        m_solutionCircles[static_cast<std::size_t>(i)] = circle;
    }

    m_arrow = m_table.place(new ui::PictureLabel(m_box),
                            {circleLeft(Exercise::kLeastGiven), kSecondRowTop, 735, 735});
    m_arrow->setObjectName("imgPijl");
    m_arrow->setPicture(":/pictures/pijl.jpg");

    m_solutionLabel =
        m_table.place(ui::makeLabel(m_box, "De juiste oplossing :", QRect(), kNavy, QFont()),
                      {3600, 1800, kSolutionLabelWidth, 360}, kQuestionFont);
    m_solutionLabel->setObjectName("lblOplossing");
    m_solutionLabel->hide();

    buildWorkingRows();

    m_question2 = m_table.place(
        ui::makeLabel(m_box,
                      "Let goed op de volgorde van de kleuren en klik dan op de juiste kleur :",
                      QRect(), kNavy, QFont()),
        {240, 2640, 10665, 360}, kQuestionFont, {}, Fit::Text);
    m_question2->setObjectName("lblVraag2");

    for (int k = 0; k < kColourCount; ++k) {
        auto* choice = m_table.place(new CircleShape(m_box), {1440 + 840 * k, 3120, 735, 735}, {},
                                     circleStyle);
        choice->setObjectName(QString("imgKeuze%1").arg(k));
        choice->setFill(ChoiceColours[static_cast<std::size_t>(k)]);
        choice->setCursor(Qt::PointingHandCursor);
        choice->makePressable();
        const QString colourName = ChoiceNames[static_cast<std::size_t>(k)];
        choice->setToolTip(QString("%1 (toets %2)").arg(colourName).arg((k + 1) % 10));
        m_choiceCircles[static_cast<std::size_t>(k)] = choice;
    }
}

void ExerciseView::buildWorkingRows()
{
    const auto circleStyle = [](QWidget* circle, const ui::LayoutScale& scale) {
        static_cast<CircleShape*>(circle)->setScale(scale);
    };
    for (int i = 0; i < Exercise::kCircles; ++i) {
        const auto k = static_cast<std::size_t>(i);
        auto* working = m_table.place(new CircleShape(m_box),
                                      {circleLeft(i), kSecondRowTop, 735, 735}, {}, circleStyle);
        working->setObjectName(QString("shpWerkrij%1").arg(i));
        working->setPlace(QString("onderste rij, rondje %1").arg(i + 1));
        working->hide();
        m_workingCircles[k] = working;
        auto* right = m_table.place(new CircleShape(m_box), smallUnder(i), {}, circleStyle);
        right->setObjectName(QString("shpJuisteRij%1").arg(i));
        right->setPlace(QString("juiste oplossing, rondje %1").arg(i + 1));
        right->hide();
        m_rightCircles[k] = right;
    }
    m_rightLabel =
        m_table.place(ui::makeLabel(m_box, "De juiste oplossing", QRect(), kNavy, QFont()),
                      {rightLabelLeft(0), kThirdRowTop + 120, kSolutionLabelWidth, 360},
                      kQuestionFont, {}, Fit::Text);
    m_rightLabel->setObjectName("lblJuisteRij");
    m_rightLabel->hide();
}

void ExerciseView::buildCounters()
{
    const auto label = [this](const char* text, TwipsRect place, Rgb colour, const FontSpec& font,
                              const char* name) {
        QLabel* made =
            m_table.place(ui::makeLabel(m_box, text, QRect(), colour, QFont()), place, font);
        made->setObjectName(name);
        return made;
    };
    label("Je punten :", {4320, 5760, 1935, 375}, kBlue, kCounterTextFont, "lbl1");
    m_pointsLabel = label("00", {6240, 5520, 615, 615}, kDarkRed, kCounterFont, "lblScore");
    label("Oefening :", {4320, 6240, 1815, 375}, kBlue, kCounterTextFont, "lbl2");
    // How many exercises of the series were checked.
    m_countLabel = label("00", {6240, 6000, 735, 615}, kDarkRed, kCounterFont, "lblOefening");

    m_timeLabel = m_table.place(ui::makeLabel(m_box, "De tijd :", QRect(), kNavy, QFont()),
                                {240, 4080, 1140, 360}, kQuestionFont, {}, Fit::Text);
    m_timeLabel->setObjectName("lblTijd");
    m_timeLabel->hide();

    m_verdictPicture = m_table.place(new ui::PictureLabel(m_box), {5160, 4920, 735, 735});
    m_verdictPicture->setObjectName("imgControle");
    m_verdictPicture->setAccessibleName("oordeel");
    m_verdictPicture->hide();

    // Beside the mascot, in "vanzelf" only.
    m_ladder = m_table.place(new LadderView(LadderView::kRungs, m_box), {480, 4680, 960, 2550});
    m_ladder->setObjectName("ladder");
    m_ladder->hide();

    m_exercisePicture = m_table.place(new ui::PictureLabel(m_box), {7320, 3960, 4575, 4320});
    m_exercisePicture->setObjectName("img01");
    m_exercisePicture->setAccessibleName("prent bij de oefening");
}

void ExerciseView::buildButtons(ExerciseRules& rules)
{
    // Buttons and the bar lie above the labels and pictures they overlap.
    const FontSpec buttonFont{FontFace::Arial, 18, true};
    // Hidden until the rules show them; Tab reaches them while they show, after the choices.
    const auto exerciseButton = [&](const char* text, TwipsRect place, const Rgb& face,
                                    const char* name, void (ExerciseRules::*operation)()) {
        QPushButton* button = m_table.place(
            ui::makeButton(m_box, text, QRect(), QFont(), nullptr, m_scale), place, buttonFont,
            ui::sheet([face](const ui::LayoutScale& scale) { return ui::faceSheet(face, scale); }));
        button->setObjectName(name);
        button->hide();
        // Tab only: a click must not leave a focus frame behind.
        button->setFocusPolicy(Qt::TabFocus);
        connect(button, &QPushButton::clicked, this, [&rules, operation] { (rules.*operation)(); });
        return button;
    };
    m_correctButton = exerciseButton("Verbeter", {9960, 3120, 1815, 735}, kGreen, "cmdVerbeter",
                                     &ExerciseRules::stepBack);
    m_checkButton = exerciseButton("Juist ?", {4800, 4080, 1575, 735}, kYellow, "cmdControleer",
                                   &ExerciseRules::check);
    m_againButton = exerciseButton("Nog eens", {4680, 4080, 1815, 735}, kGreen, "cmdOpnieuw",
                                   &ExerciseRules::restart);

    m_countdownBar = m_table.place(new QProgressBar(m_box), {1440, 4080, 3015, 495});
    m_countdownBar->setObjectName("prgBar1");
    m_countdownBar->setRange(0, MainScreenState::kCountdownTicks);
    m_countdownBar->setTextVisible(false);
    m_countdownBar->setAccessibleName("De tijd");
    m_countdownBar->hide();
}

void ExerciseView::layOut(const ui::LayoutScale& scale)
{
    m_scale = scale;
    m_table.apply(scale);
}

void ExerciseView::show(const MainScreenState& s, bool symbols)
{
    showTask(s.exercise.task);
    showRows(s, symbols);
    showArrow(s);
    showChoices(s.exercise, symbols);

    const auto sync = [](QPushButton* button, ButtonView view) {
        button->setVisible(view.visible);
        button->setEnabled(view.visible);
    };
    // The window's own keyboard place, which stays while a box has the keyboard.
    const QWidget* focused = m_box->window()->focusWidget();
    sync(m_correctButton, s.stepBack);
    sync(m_checkButton, s.check);
    sync(m_againButton, s.again);
    for (const QPushButton* button : {m_correctButton, m_checkButton, m_againButton})
        if (focused == button && !button->isVisibleTo(m_box))
            keepKeyboardInTheExercise(button);

    const Verdict shown = s.verdict;
    if (shown != m_shownVerdict) {
        m_shownVerdict = shown;
        m_verdictPicture->setPicture(shown == Verdict::Right ? ":/pictures/goed.bmp"
                                                             : ":/pictures/fout.bmp");
        m_verdictPicture->setAccessibleName(
            shown == Verdict::Right ? "goed: alle kleuren juist" : "fout: niet alle kleuren juist");
    }
    m_verdictPicture->setVisible(s.verdictVisible);
    m_pointsLabel->setText(QString::number(s.series.points));
    fitWidth(m_pointsLabel, m_scale.px(615));
    m_countLabel->setText(QString::number(s.series.count));
    fitWidth(m_countLabel, m_scale.px(735));
    // The settings panel covers the counters' captions but not the whole of the figures: a
    // piece of a figure beside the panel would only puzzle.
    m_pointsLabel->setVisible(!s.settingsVisible);
    m_countLabel->setVisible(!s.settingsVisible);
    showExercisePicture(s.pictureNumber);
    m_ladder->setVisible(s.series.adaptive);
    m_ladder->setClimbed(s.ladderHeight);
    const QString level = ladderLevel(s.ladderHeight, LadderView::kRungs);
    if (m_ladder->accessibleDescription() != level)
        m_ladder->setAccessibleDescription(level);

    m_countdownBar->setValue(s.countdownValue);
    m_countdownBar->setVisible(s.countdownVisible);
    m_timeLabel->setVisible(s.countdownVisible);
}

void ExerciseView::showTask(Task task)
{
    const QString question = text(taskQuestion(task));
    if (m_question->text() != question) {
        m_question->setText(question);
        m_question->resize(m_question->sizeHint());
        placeTaskPicture();
    }
    m_taskPicture->setTask(task);
}

void ExerciseView::placeTaskPicture()
{
    m_taskPicture->move(m_question->geometry().right() + 1 + m_scale.px(kTaskPictureGap),
                        m_scale.px(kTaskPicturePlace.top));
}

void ExerciseView::showRows(const MainScreenState& s, bool symbols)
{
    const Exercise& e = s.exercise;
    const bool working = e.workingLength > 0;
    // Extend's solution stands under the circles the child filled, and from circle 9 on as it
    // always did.
    const int firstSolution = std::min(e.answerStart, Exercise::kFirstSolutionCircle);
    const bool solution = s.solutionShown && !working;
    // A working row shows what was right only after a wrong answer: a right one is its own.
    const bool right =
        working && s.solutionShown && s.verdictVisible && s.verdict == Verdict::Wrong;
    const auto rightRow = rightWorkingRow(e);
    const auto fillOf = [](const std::optional<ColourIndex>& colour) {
        return colour ? paletteColour(*colour) : Grey;
    };
    for (int i = 0; i < Exercise::kCircles; ++i) {
        const auto k = static_cast<std::size_t>(i);
        CircleShape* top = m_patternCircles[k];
        top->setFill(s.circleFill(i));
        top->setVisible(i < e.shownCircles);
        top->setSymbolShown(symbols);

        CircleShape* under = m_solutionCircles[k];
        under->setFill(s.solutionFill(i));
        under->setVisible(solution && i >= firstSolution);
        under->setSymbolShown(symbols);

        CircleShape* child = m_workingCircles[k];
        child->setFill(fillOf(e.working[k]));
        child->setVisible(working && i < e.workingLength);
        child->setSymbolShown(symbols);

        CircleShape* shownRight = m_rightCircles[k];
        shownRight->setFill(fillOf(rightRow[k]));
        shownRight->setVisible(right && i < e.workingLength);
        shownRight->setSymbolShown(symbols);
    }
    // Left of extend's solution, where there is room for it.
    const int labelLeft = circleLeft(firstSolution) - kSolutionLabelGap - kSolutionLabelWidth;
    m_table.move(m_solutionLabel, {labelLeft, 1800, kSolutionLabelWidth, 360});
    m_solutionLabel->move(m_scale.px(labelLeft), m_solutionLabel->y());
    m_solutionLabel->setVisible(solution && labelLeft >= circleLeft(0));
    // Right of the right working row, where there is room for it.
    const int rightLeft = rightLabelLeft(e.workingLength);
    m_table.move(m_rightLabel, {rightLeft, kThirdRowTop + 120, kSolutionLabelWidth, 360});
    m_rightLabel->move(m_scale.px(rightLeft), m_rightLabel->y());
    m_rightLabel->setVisible(right && m_rightLabel->geometry().right() < m_scale.px(11900));
    // Extend's second line would lie under the arrow of a working row.
    m_question2->setVisible(!working);
}

void ExerciseView::showArrow(const MainScreenState& s)
{
    const Exercise& e = s.exercise;
    const bool working = e.workingLength > 0;
    const TwipsRect place = working ? smallUnder(e.workingCursor)
                                    : TwipsRect{circleLeft(e.cursor), kSecondRowTop, 735, 735};
    m_table.move(m_arrow, place);
    m_arrow->setGeometry(m_scale.rect(place));
    m_arrow->setVisible(s.arrowVisible);
    const QString arrowName =
        working ? QString("pijltje onder rondje %1 van de onderste rij").arg(e.workingCursor + 1)
                : QString("pijltje onder rondje %1").arg(e.cursor + 1);
    if (m_arrow->accessibleName() != arrowName)
        m_arrow->setAccessibleName(arrowName);
}

void ExerciseView::showChoices(const Exercise& exercise, bool symbols)
{
    const QWidget* focused = m_box->window()->focusWidget();
    bool lostFocus = false;
    for (int k = 0; k < kColourCount; ++k) {
        CircleShape* choice = m_choiceCircles[static_cast<std::size_t>(k)];
        const bool offered = offersChoice(exercise, k);
        m_offered[static_cast<std::size_t>(k)] = offered;
        choice->setSymbolShown(symbols);
        // A choice not offered is not there: no click, no key, no Tab stop, no screen reader.
        lostFocus = lostFocus || (focused == choice && !offered);
        choice->setVisible(offered);
    }
    if (lostFocus)
        if (CircleShape* first = firstOfferedChoice())
            first->setFocus(Qt::TabFocusReason);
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

CircleShape* ExerciseView::filledCircle(std::size_t k) const
{
    return k < m_patternCircles.size() ? m_patternCircles[k]
                                       : m_workingCircles[k - m_patternCircles.size()];
}

std::array<Rgb, 2 * Exercise::kCircles> ExerciseView::rowFills() const
{
    std::array<Rgb, 2 * Exercise::kCircles> fills{};
    for (std::size_t k = 0; k < fills.size(); ++k)
        fills[k] = filledCircle(k)->fill();
    return fills;
}

void ExerciseView::announceFilled(const std::array<Rgb, 2 * Exercise::kCircles>& before)
{
    // The keyboard stays where it was: the circle that took the colour is said aloud.
    for (std::size_t k = 0; k < before.size(); ++k) {
        CircleShape* circle = filledCircle(k);
        if (circle->fill() != before[k] && circle->isVisible()) {
            m_announcer->announce(circle->accessibleName());
            return;
        }
    }
}

CircleShape* ExerciseView::firstOfferedChoice() const
{
    for (std::size_t k = 0; k < m_choiceCircles.size(); ++k)
        if (m_offered[k])
            return m_choiceCircles[k];
    return nullptr;
}

void ExerciseView::pressChoice(int choice)
{
    if (choice < 0 || choice >= kColourCount || !m_offered[static_cast<std::size_t>(choice)])
        return;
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

bool ExerciseView::pressEnter(const QWidget* framed)
{
    const MainScreenState& state = m_rules.state();
    const Exercise& exercise = state.exercise;
    // Full: "Juist ?" shows and no circle is grey. After "Verbeter" the arrow has a circle to
    // fill again, though none is grey.
    if (exercise.open && state.check.visible && exercise.full()) {
        pressIfShown(m_checkButton);
        return true;
    }
    const auto choice = std::find(m_choiceCircles.begin(), m_choiceCircles.end(), framed);
    if (choice != m_choiceCircles.end() && exercise.open) {
        pressChoice(static_cast<int>(choice - m_choiceCircles.begin()));
        return true;
    }
    for (QPushButton* button : {m_correctButton, m_checkButton, m_againButton})
        if (framed == button) {
            pressIfShown(button);
            return true;
        }
    if (framed != nullptr && choice == m_choiceCircles.end())
        return false;
    pressCheckOrAgain();
    return true;
}

void ExerciseView::keepKeyboardInTheExercise(const QPushButton* hadIt)
{
    // After "Juist ?" on the last row "Nog eens" follows; else the first colour.
    QWidget* next = m_againButton->isVisibleTo(m_box) && hadIt != m_againButton
                        ? static_cast<QWidget*>(m_againButton)
                        : firstOfferedChoice();
    if (next)
        next->setFocus(Qt::TabFocusReason);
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
