#include "exercise/ui/ExerciseView.h"

#include "exercise/ExerciseRules.h"
#include "exercise/Palette.h"
#include "exercise/PatternKinds.h"
#include "exercise/ui/CircleShape.h"
#include "exercise/ui/LadderView.h"
#include "exercise/ui/PanelControls.h"
#include "platform/ProgramFolders.h"
#include "scores/Session.h"
#include "ui/Announcer.h"
#include "ui/Fonts.h"
#include "ui/LayoutScale.h"
#include "ui/Makers.h"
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
    return 120 + 840 * circle;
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
    label->resize(std::max(layoutWidth, label->sizeHint().width()), label->height());
}

// A key presses a button only where a click could: the button shows and takes clicks.
bool pressIfShown(QPushButton* button)
{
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
    for (std::size_t k = 0; k < m_choiceCircles.size(); ++k)
        connect(m_choiceCircles[k], &CircleShape::clicked, this, [this, &rules, k] {
            const std::array<Rgb, Exercise::kCircles> before = rowFills();
            rules.choose(static_cast<int>(k));
            announceFilled(before);
        });
    buildCounters();
    buildButtons(rules);
    layOut(scale);
}

void ExerciseView::buildRows()
{
    auto* question =
        m_table.place(ui::makeLabel(m_box, ExerciseRules::kQuestion, QRect(), kNavy, QFont()),
                      {240, 120, 7770, 360}, kQuestionFont, {}, Fit::Text);
    question->setObjectName("lblVraag");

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
    for (int i = Exercise::kFirstSolutionCircle; i < Exercise::kCircles; ++i) {
        auto* circle =
            m_table.place(new CircleShape(m_box), {circleLeft(i), 1560, 735, 735}, {}, circleStyle);
        circle->setObjectName(QString("shpCirkel2_%1").arg(i));
        circle->setPlace(QString("juiste oplossing, rondje %1").arg(i + 1));
        circle->hide();
        m_solutionCircles[static_cast<std::size_t>(i)] = circle;
    }

    m_arrow = m_table.place(new ui::PictureLabel(m_box),
                            {circleLeft(Exercise::kLeastGiven), 1560, 735, 735});
    m_arrow->setObjectName("imgPijl");
    m_arrow->setPicture(":/pictures/pijl.jpg");

    m_solutionLabel =
        m_table.place(ui::makeLabel(m_box, "De juiste oplossing :", QRect(), kNavy, QFont()),
                      {3600, 1800, 3075, 360}, kQuestionFont);
    m_solutionLabel->setObjectName("lblOplossing");
    m_solutionLabel->hide();

    auto* question2 = m_table.place(
        ui::makeLabel(m_box,
                      "Let goed op de volgorde van de kleuren en klik dan op de juiste kleur :",
                      QRect(), kNavy, QFont()),
        {240, 2640, 10665, 360}, kQuestionFont, {}, Fit::Text);
    question2->setObjectName("lblVraag2");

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
    m_ladder = m_table.place(new LadderView(static_cast<int>(kPatternKinds.size()), m_box),
                             {480, 4680, 960, 2550});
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
                                     &ExerciseRules::correct);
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
    m_arrow->move(m_scale.px(circleLeft(s.exercise.cursor)), m_arrow->y());
    m_arrow->setVisible(s.arrowVisible);
    const QString arrowName = QString("pijltje onder rondje %1").arg(s.exercise.cursor + 1);
    if (m_arrow->accessibleName() != arrowName)
        m_arrow->setAccessibleName(arrowName);
    m_solutionLabel->setVisible(s.solutionShown);

    const auto sync = [](QPushButton* button, ButtonView view) {
        button->setVisible(view.visible);
        button->setEnabled(view.visible);
    };
    // The window's own keyboard place, which stays while a box has the keyboard.
    const QWidget* focused = m_box->window()->focusWidget();
    sync(m_correctButton, s.correct);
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
    const QString level = ladderLevel(s.ladderHeight, static_cast<int>(kPatternKinds.size()));
    if (m_ladder->accessibleDescription() != level)
        m_ladder->setAccessibleDescription(level);

    m_countdownBar->setValue(s.progressValue);
    m_countdownBar->setVisible(s.progressVisible);
    m_timeLabel->setVisible(s.progressVisible);
}

void ExerciseView::showExercisePicture(int number)
{
    if (number == m_shownPicture)
        return;
    m_shownPicture = number;
    const auto path = program_folders::pictures(m_session.programFolder()) /
                      ("beer" + std::to_string(number) + ".gif");
    // A picture that cannot be loaded leaves the image empty; the exercise goes on.
    m_exercisePicture->setPicture(QString::fromStdString(path.string()));
}

std::array<Rgb, Exercise::kCircles> ExerciseView::rowFills() const
{
    std::array<Rgb, Exercise::kCircles> fills{};
    for (std::size_t k = 0; k < fills.size(); ++k)
        fills[k] = m_patternCircles[k]->fill();
    return fills;
}

void ExerciseView::announceFilled(const std::array<Rgb, Exercise::kCircles>& before)
{
    // The keyboard stays where it was: the circle that took the colour is said aloud.
    for (std::size_t k = 0; k < before.size(); ++k)
        if (m_patternCircles[k]->fill() != before[k] && m_patternCircles[k]->isVisible()) {
            m_announcer->announce(m_patternCircles[k]->accessibleName());
            return;
        }
}

void ExerciseView::pressChoice(int choice)
{
    Q_EMIT m_choiceCircles[static_cast<std::size_t>(choice)]->clicked();
}

bool ExerciseView::pressCorrect()
{
    return pressIfShown(m_correctButton);
}

bool ExerciseView::pressCheckOrAgain()
{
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
                        : m_choiceCircles.front();
    next->setFocus(Qt::TabFocusReason);
}

QRect ExerciseView::againOnDesktop() const
{
    return QRect(m_againButton->mapToGlobal(QPoint(0, 0)), m_againButton->size());
}

void ExerciseView::coverWidget(QWidget* widget) const
{
    widget->stackUnder(m_countdownBar);
}
