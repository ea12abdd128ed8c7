#include "exercise/ui/MainScreen.h"

#include "exercise/Palette.h"
#include "exercise/ui/CircleShape.h"
#include "exercise/ui/PictureButton.h"
#include "media/AnimationCycle.h"
#include "media/MusicChooser.h"
#include "media/MusicHolder.h"
#include "media/Narrator.h"
#include "platform/Durations.h"
#include "platform/Session.h"
#include "platform/Twips.h"
#include "platform/system/Widgets.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <cmath>
#include <filesystem>

using ui::FontFace;
using ui::layoutFont;
using ui::twipsRect;

namespace {
constexpr Rgb kNavy = rgbFromHex(0x000080);
constexpr Rgb kBlue = rgbFromHex(0x0000FF);
constexpr Rgb kDarkRed = rgbFromHex(0xC00000);
constexpr Rgb kPaleYellow = rgbFromHex(0xFFFFC0);
constexpr Rgb kGreen = rgbFromHex(0x00FF00);
constexpr Rgb kYellow = rgbFromHex(0xFFFF00);
constexpr Rgb kFrameCaption = rgbFromHex(0x0000C0);

// Where circle 0 to 13 of a row begins.
int circleLeft(int circle)
{
    return 120 + 840 * circle;
}

QFont questionFont()
{
    return layoutFont(FontFace::Arial, 15.75, true, true);
}

// A label whose width follows its text but never shrinks below the layout's width.
void fitWidth(QLabel* label, int layoutWidth)
{
    label->resize(std::max(layoutWidth, label->sizeHint().width()), label->height());
}

QString frameStyle(Rgb caption, const QFont& font)
{
    return QString(
               "QGroupBox { background-color: %1; border: %4px groove #A0A0A0; margin-top: 0px; "
               "padding-top: %3px; }"
               "QGroupBox::title { subcontrol-origin: padding; subcontrol-position: top left; "
               "left: %5px; top: 0px; color: %2; }")
        .arg(ui::qs(kPaleYellow.hex()), ui::qs(caption.hex()))
        .arg(QFontMetrics(font).height())
        .arg(linePixels(2))
        .arg(twips(6 * kTwipsPerPixel));
}

QGroupBox* makeFrame(QWidget* parent, const QString& caption, QRect geometry, const QFont& font,
                     Rgb captionColour)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setGeometry(geometry);
    frame->setFont(font);
    frame->setStyleSheet(frameStyle(captionColour, font));
    frame->hide();
    return frame;
}

template <typename Button>
Button* makeOption(QWidget* frame, const QString& text, QRect geometry, const QFont& font, Rgb fore)
{
    auto* button = new Button(text, frame);
    button->setGeometry(geometry);
    button->setFont(font);
    // The round or square indicator grows with the text, as the style draws it at scale 1.
    const int indicator =
        twips(button->style()->pixelMetric(QStyle::PM_IndicatorWidth) * kTwipsPerPixel);
    const QString kind = Button::staticMetaObject.className();
    button->setStyleSheet(QString("%1 { background-color: %2; color: %3; } "
                                  "%1::indicator { width: %4px; height: %4px; }")
                              .arg(kind, ui::qs(kPaleYellow.hex()), ui::qs(fore.hex()))
                              .arg(indicator));
    return button;
}
} // namespace

MainScreen::MainScreen(Services services, QWidget* parent)
    // A title bar and nothing else: no window menu and no button a child could hide it with.
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_services(std::move(services))
{
    setObjectName("frmZommel");
    setWindowTitle("-");
    setWindowIcon(ui::programIcon());
    ui::setBackground(this, ui::kScreenBackground);
    m_box = new ui::LayoutBox(this, kMainBoxWidthTwips, kMainBoxHeightTwips);
    applyMinimumSize();
    // The screen itself holds the keyboard at first, so no tool shows a focus frame until
    // Tab is pressed; it is no stop of its own on the Tab round.
    setFocusPolicy(Qt::ClickFocus);

    m_musicChooser = std::make_unique<MusicChooser>(m_services.music);
    ExerciseServices rulesServices{m_services.random,
                                   m_services.sound,
                                   m_services.dialogs,
                                   m_services.scores,
                                   m_services.loadSound,
                                   [this](const std::string& path) {
                                       if (m_loadAnimation)
                                           m_loadAnimation(path);
                                   },
                                   m_services.session,
                                   [this] { refresh(); },
                                   [this] { repaint(); },
                                   [this](const std::string& phrase) {
                                       if (m_services.narrator)
                                           m_services.narrator->say(phrase);
                                   },
                                   m_services.progress};
    // Read once; each switch writes them back when it changes.
    if (m_services.preferences)
        m_preferences = m_services.preferences->load();
    Settings remembered;
    remembered.sounds = m_preferences.sounds;
    remembered.speech = m_preferences.speech;
    remembered.shapes = m_preferences.shapes;
    m_rules = std::make_unique<ExerciseRules>(std::move(rulesServices), remembered);
    if (m_services.narrator)
        m_services.narrator->setOn(m_preferences.speech);

    buildExerciseArea();
    buildToolBar();
    buildSettingsPanel();
    buildMusicChooser();

    m_titleTimer.setInterval(durations::kTitleScroll);
    connect(&m_titleTimer, &QTimer::timeout, this, [this] { m_rules->TitleTick(); });
    m_titleTimer.start();
    m_countdownTimer.setInterval(durations::kCountdownTick);
    connect(&m_countdownTimer, &QTimer::timeout, this, [this] { m_rules->CountdownTick(); });
}

MainScreen::~MainScreen() = default;

void MainScreen::buildExerciseArea()
{
    auto* question = ui::makeLabel(m_box, "Welke kleur komt er in het rondje boven het pijltje ?",
                                   twipsRect(240, 120, 7770, 360), kNavy, questionFont());
    question->setObjectName("lblVraag");
    question->adjustSize();

    for (int i = 0; i < 14; ++i) {
        auto* circle = new CircleShape(m_box);
        circle->setObjectName(QString("shpCirkel%1").arg(i));
        circle->setGeometry(twipsRect(circleLeft(i), 600, 735, 735));
        m_patternCircles[static_cast<std::size_t>(i)] = circle;
    }
    for (int i = 8; i <= 13; ++i) {
        auto* circle = new CircleShape(m_box);
        circle->setObjectName(QString("shpCirkel2_%1").arg(i));
        circle->setGeometry(twipsRect(circleLeft(i), 1560, 735, 735));
        circle->hide();
        m_solutionCircles[static_cast<std::size_t>(i)] = circle;
    }

    m_arrow = new ui::PictureLabel(m_box);
    m_arrow->setObjectName("imgPijl");
    m_arrow->setPicture(":/pictures/pijl.jpg");
    m_arrow->setGeometry(twipsRect(circleLeft(8), 1560, 735, 735));

    m_solutionLabel = ui::makeLabel(
        m_box, "De juiste oplossing :", twipsRect(3600, 1800, 3075, 360), kNavy, questionFont());
    m_solutionLabel->setObjectName("lblOplossing");
    m_solutionLabel->hide();

    auto* question2 = ui::makeLabel(
        m_box, "Let goed op de volgorde van de kleuren en klik dan op de juiste kleur :",
        twipsRect(240, 2640, 10665, 360), kNavy, questionFont());
    question2->setObjectName("lblVraag2");
    question2->adjustSize();

    for (int k = 0; k < 10; ++k) {
        auto* choice = new CircleShape(m_box);
        choice->setObjectName(QString("imgKeuze%1").arg(k));
        choice->setGeometry(twipsRect(1440 + 840 * k, 3120, 735, 735));
        choice->setFill(ChoiceColours[static_cast<std::size_t>(k)]);
        choice->setCursor(Qt::PointingHandCursor);
        const QString colourName = ChoiceNames[static_cast<std::size_t>(k)];
        choice->setAccessibleName(colourName);
        choice->setToolTip(QString("%1 (toets %2)").arg(colourName).arg((k + 1) % 10));
        connect(choice, &CircleShape::clicked, this, [this, k] { m_rules->Choose(k); });
        m_choiceCircles[static_cast<std::size_t>(k)] = choice;
    }

    auto* points = ui::makeLabel(m_box, "Je punten :", twipsRect(4320, 5760, 1935, 375), kBlue,
                                 layoutFont(FontFace::Arial, 15.75, true));
    points->setObjectName("lbl1");
    m_pointsLabel = ui::makeLabel(m_box, "00", twipsRect(6240, 5520, 615, 615), kDarkRed,
                                  layoutFont(FontFace::Arial, 27.75, true));
    m_pointsLabel->setObjectName("lblScore");
    auto* exercise = ui::makeLabel(m_box, "Oefening :", twipsRect(4320, 6240, 1815, 375), kBlue,
                                   layoutFont(FontFace::Arial, 15.75, true));
    exercise->setObjectName("lbl2");
    m_countLabel = ui::makeLabel(m_box, "00", twipsRect(6240, 6000, 735, 615), kDarkRed,
                                 layoutFont(FontFace::Arial, 27.75, true));
    m_countLabel->setObjectName("lblMaxScore");

    m_timeLabel =
        ui::makeLabel(m_box, "De tijd :", twipsRect(240, 4080, 1140, 360), kNavy, questionFont());
    m_timeLabel->setObjectName("lblTijd");
    m_timeLabel->adjustSize();
    m_timeLabel->hide();

    m_verdictPicture = new ui::PictureLabel(m_box);
    m_verdictPicture->setObjectName("imgControle");
    m_verdictPicture->setGeometry(twipsRect(5160, 4920, 735, 735));
    m_verdictPicture->hide();

    m_exercisePicture = new ui::PictureLabel(m_box);
    m_exercisePicture->setObjectName("img01");
    m_exercisePicture->setGeometry(twipsRect(7320, 3960, 4575, 4320));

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
        connect(button, &QPushButton::clicked, this,
                [this, operation] { (m_rules.get()->*operation)(); });
        return button;
    };
    m_correctButton = exerciseButton("Verbeter", twipsRect(9960, 3120, 1815, 735), kGreen,
                                     "cmdVerbeter", &ExerciseRules::Correct);
    m_checkButton = exerciseButton("Juist ?", twipsRect(4800, 4080, 1575, 735), kYellow,
                                   "cmdControleer", &ExerciseRules::Check);
    m_againButton = exerciseButton("Nog eens", twipsRect(4680, 4080, 1815, 735), kGreen,
                                   "cmdOpnieuw", &ExerciseRules::Restart);

    m_countdownBar = new QProgressBar(m_box);
    m_countdownBar->setObjectName("prgBar1");
    m_countdownBar->setGeometry(twipsRect(1440, 4080, 3015, 495));
    m_countdownBar->setRange(0, MainScreenState::kCountdownTicks);
    m_countdownBar->setTextVisible(false);
    m_countdownBar->hide();
}

void MainScreen::buildToolBar()
{
    auto* bar = new QWidget(m_box);
    bar->setObjectName("shp1");
    bar->setGeometry(twipsRect(240, 7440, 4455, 855));
    ui::setBackground(bar, kPaleYellow);

    struct Tool {
        const char* name;
        const char* picture;
        int left;
        const char* tooltip;
        const char* accessibleName; // for screen readers, which would spell out the capitals
        std::function<void()> onClick;
        PictureButton** keep = nullptr; // where the screen keeps the button, if it needs it
    };
    const Tool tools[] = {
        {"imgInfo", "info.gif", 360, "Over VELUNO", "Over Veluno",
         [this] { Q_EMIT infoRequested(); }},
        {"imgMuziek", "muziek.gif", 1080, "MUZIEK : aan / uit", "Muziek aan of uit",
         [this] { m_services.music.ToggleMusic(); }},
        {"imgMuziek2", "muziek2.gif", 1800, "ACHTERGRONDMUZIEK : maak je keuze",
         "Kies de achtergrondmuziek",
         [this] {
             m_musicChooser->Open();
             refresh();
         },
         &m_musicChoiceButton},
        {"imgHelp", "help.gif", 2520, "HELP : Uitleg", "Uitleg (F1)",
         [this] { Q_EMIT helpRequested(); }},
        {"imgInstellen", "instellen.gif", 3240, "INSTELLINGEN", "Instellingen",
         [this] { m_rules->OpenSettings(); }},
        {"imgSluiten", "sluiten.gif", 3960, "AFSLUITEN", "Afsluiten",
         [this] { Q_EMIT closeRequested(); }},
    };
    for (const Tool& tool : tools) {
        auto* button =
            new PictureButton(QString(":/pictures/") + tool.picture, tool.tooltip, m_box);
        button->setObjectName(tool.name);
        button->setAccessibleName(tool.accessibleName);
        button->setGeometry(twipsRect(tool.left, 7560, 630, 630));
        connect(button, &PictureButton::clicked, this, tool.onClick);
        if (tool.keep)
            *tool.keep = button;
    }
}

void MainScreen::buildSettingsPanel()
{
    const QFont captionFont = layoutFont(FontFace::Arial, 14.25);
    const QFont optionFont = layoutFont(FontFace::Arial, 15.75, true);

    auto* colours = makeFrame(m_box, "hoeveel kleuren ? ", twipsRect(1560, 3360, 3135, 855),
                              captionFont, kFrameCaption);
    colours->setObjectName("fraInstellen3");
    auto* length = makeFrame(m_box, "hoeveel oefeningen ? ", twipsRect(1560, 4200, 3135, 855),
                             captionFont, kFrameCaption);
    length->setObjectName("fraInstellen2");
    auto* timeFrame = makeFrame(m_box, "tegen de tijd ?", twipsRect(1560, 5040, 3135, 855),
                                captionFont, kFrameCaption);
    timeFrame->setObjectName("fraInstellen4");
    auto* soundFrame = makeFrame(m_box, "geluiden ?", twipsRect(1560, 5880, 3135, 1455),
                                 captionFont, kFrameCaption);
    soundFrame->setObjectName("fraInstellen");
    // Beside the sound frame, over the counters while the panel is open.
    auto* helpers = makeFrame(m_box, "hulpjes ?", twipsRect(4800, 5880, 2415, 1455), captionFont,
                              kFrameCaption);
    helpers->setObjectName("fraInstellen5");
    m_settingsFrames = {soundFrame, length, colours, timeFrame, helpers};

    const struct {
        const char* name;
        const char* text;
        QGroupBox* frame;
        int left;
    } options[] = {
        {"opt1", "10", length, 120}, {"opt2", "20", length, 960}, {"opt3", "30", length, 1920},
        {"opt4", "2", colours, 120}, {"opt5", "3", colours, 960}, {"opt6", "4", colours, 1920},
    };
    std::array<QRadioButton*, 6> made{};
    for (std::size_t i = 0; i < made.size(); ++i) {
        made[i] = makeOption<QRadioButton>(options[i].frame, options[i].text,
                                           twipsRect(options[i].left, 360, 735, 390), optionFont,
                                           kDarkRed);
        made[i]->setObjectName(options[i].name);
    }
    m_seriesLengthOptions = {made[0], made[1], made[2]};
    m_colourOptions = {made[3], made[4], made[5]};
    m_seriesLengthOptions[0]->setChecked(true);
    m_colourOptions[0]->setChecked(true);
    const int lengths[] = {10, 20, 30};
    const int colourCounts[] = {2, 3, 4};
    for (std::size_t i = 0; i < 3; ++i) {
        connect(m_seriesLengthOptions[i], &QRadioButton::toggled, this,
                [this, i, lengths](bool on) {
                    if (on)
                        m_rules->ChooseExercises(lengths[i]);
                });
        connect(m_colourOptions[i], &QRadioButton::toggled, this, [this, i, colourCounts](bool on) {
            if (on)
                m_rules->ChooseColours(colourCounts[i]);
        });
    }

    // A switch of the panel, at least as tall as its text needs.
    const auto makeSwitch = [&](QGroupBox* frame, const QString& text, const char* name,
                                QRect geometry, bool checked, std::function<void(bool)> onToggle) {
        auto* box = makeOption<QCheckBox>(frame, text, geometry, optionFont, kDarkRed);
        box->setObjectName(name);
        box->setChecked(checked);
        box->resize(box->width(), std::max(box->height(), box->sizeHint().height()));
        connect(box, &QCheckBox::toggled, this, std::move(onToggle));
        return box;
    };
    m_timeLimitBox = makeSwitch(timeFrame, "15 seconden", "chkTijd", twipsRect(240, 480, 2415, 255),
                                false, [this](bool on) { m_rules->SetTimeLimit(on); });
    m_soundsBox = makeSwitch(soundFrame, "aan / uit", "chkGeluid", twipsRect(120, 480, 1575, 255),
                             m_preferences.sounds, [this](bool on) {
                                 m_rules->SetSounds(on);
                                 changePreferences([on](Preferences& p) { p.sounds = on; });
                             });
    m_speechBox = makeSwitch(helpers, "spreken", "chkSpreken", twipsRect(240, 480, 1935, 255),
                             m_preferences.speech, [this](bool on) {
                                 if (m_services.narrator)
                                     m_services.narrator->setOn(on);
                                 changePreferences([on](Preferences& p) { p.speech = on; });
                             });
    m_shapesBox = makeSwitch(helpers, "vormpjes", "chkVormpjes", twipsRect(240, 900, 1935, 255),
                             m_preferences.shapes, [this](bool on) {
                                 changePreferences([on](Preferences& p) { p.shapes = on; });
                                 refresh();
                             });

    auto* close = ui::makeButton(soundFrame, "Sluiten", twipsRect(1080, 840, 1095, 495),
                                 layoutFont(FontFace::Arial, 15.75), &kGreen);
    close->setObjectName("cmdInstellen");
    m_settingsClose = close;
    connect(close, &QPushButton::clicked, this, [this] { m_rules->CloseSettings(); });
}

void MainScreen::buildMusicChooser()
{
    const QFont frameFont = layoutFont(FontFace::Arial, 12, true);
    m_musicPanel =
        makeFrame(m_box, " Kies de muziek :", twipsRect(240, 3840, 2295, 3495), frameFont, kNavy);
    m_musicPanel->setObjectName("fraMuziek");
    const QFont optionFont = layoutFont(FontFace::SansSerif, 12);

    // Listed top to bottom; the index is the option's own number, which names its tune.
    const struct {
        int index;
        const char* text;
        int top;
        int width;
    } options[] = {
        {0, "even dansen ?", 360, 1935},    {1, "Iers deuntje 1", 720, 1815},
        {2, "kleine symfonie", 1080, 1935}, {3, "Iers deuntje 2", 1440, 1815},
        {4, "piano-muziek", 1800, 1815},    {6, "regendansje", 2160, 1815},
        {5, "Iers deuntje 3", 2520, 1815},
    };
    for (const auto& option : options) {
        auto* button = makeOption<QRadioButton>(m_musicPanel, option.text,
                                                twipsRect(120, option.top, option.width, 345),
                                                optionFont, rgbFromHex(0x000000));
        button->setObjectName(QString("optMuziek%1").arg(option.index));
        const int index = option.index;
        connect(button, &QRadioButton::clicked, this,
                [this, index] { m_musicChooser->OptionClicked(index); });
        m_musicOptions[static_cast<std::size_t>(option.index)] = button;
    }
    auto* ok = ui::makeButton(m_musicPanel, "O.K.", twipsRect(720, 3000, 855, 375), optionFont);
    ok->setObjectName("cmdMuziekKeuze");
    m_musicOk = ok;
    connect(ok, &QPushButton::clicked, this, [this] {
        m_musicChooser->Ok();
        refresh();
    });
}

void MainScreen::setMascot(QWidget* mascot, std::function<void(const std::string&)> loadAnimation)
{
    m_mascot = mascot;
    m_loadAnimation = std::move(loadAnimation);
    if (m_mascot) {
        m_mascot->setParent(m_box);
        m_mascot->setGeometry(twipsRect(kMascotPlace));
        // The panels and the bar cover the mascot where they overlap it.
        m_mascot->stackUnder(m_settingsFrames[2]);
        m_mascot->stackUnder(m_musicPanel);
        m_mascot->stackUnder(m_countdownBar);
        m_mascot->show();
    }
}

void MainScreen::FormLoad()
{
    m_rules->FormLoad();
    if (!focusWidget())
        setFocus(Qt::OtherFocusReason);
}

void MainScreen::showExercisePicture(int number)
{
    if (number == m_shownPicture)
        return;
    m_shownPicture = number;
    const auto path =
        m_services.session.programFolder() / "Beeld" / ("beer" + std::to_string(number) + ".gif");
    // A picture that cannot be loaded leaves the image empty; the exercise goes on.
    m_exercisePicture->setPicture(QString::fromStdString(path.string()));
}

void MainScreen::changePreferences(const std::function<void(Preferences&)>& change)
{
    change(m_preferences);
    m_rules->SetHelpers(m_preferences.speech, m_preferences.shapes);
    if (m_services.preferences)
        m_services.preferences->save(m_preferences);
}

void MainScreen::refresh()
{
    const MainScreenState& s = m_rules->state();
    setWindowTitle(ui::qs(s.caption));

    for (int i = 0; i < Exercise::kCircles; ++i) {
        const auto k = static_cast<std::size_t>(i);
        m_patternCircles[k]->setFill(s.circleFill(i));
        m_patternCircles[k]->setSymbolShown(m_preferences.shapes);
        if (i >= 8) {
            m_solutionCircles[k]->setFill(s.solutionFill(i));
            m_solutionCircles[k]->setVisible(s.solutionShown);
            m_solutionCircles[k]->setSymbolShown(m_preferences.shapes);
        }
    }
    for (CircleShape* choice : m_choiceCircles)
        choice->setSymbolShown(m_preferences.shapes);
    m_arrow->move(twips(circleLeft(s.exercise.cursor)), m_arrow->y());
    m_arrow->setVisible(s.arrowVisible);
    m_solutionLabel->setVisible(s.solutionShown);

    const auto sync = [](QPushButton* button, ButtonView view) {
        button->setVisible(view.visible);
        button->setEnabled(view.enabled);
    };
    sync(m_correctButton, s.correct);
    sync(m_checkButton, s.check);
    sync(m_againButton, s.again);

    const Verdict shown = s.verdict;
    if (shown != m_shownVerdict) {
        m_shownVerdict = shown;
        m_verdictPicture->setPicture(shown == Verdict::Right ? ":/pictures/goed.bmp"
                                                             : ":/pictures/fout.bmp");
    }
    m_verdictPicture->setVisible(s.verdictVisible);
    m_pointsLabel->setText(QString::number(s.series.points));
    fitWidth(m_pointsLabel, twips(615));
    m_countLabel->setText(QString::number(s.series.count));
    fitWidth(m_countLabel, twips(735));
    showExercisePicture(s.pictureNumber);

    for (QGroupBox* frame : m_settingsFrames)
        frame->setVisible(s.settingsVisible);

    m_countdownBar->setValue(s.progressValue);
    m_countdownBar->setVisible(s.progressVisible);
    m_timeLabel->setVisible(s.progressVisible);
    if (!s.countdownEnabled) {
        m_countdownTimer.stop();
    } else if (s.countdownStarts != m_countdownStartsSeen || !m_countdownTimer.isActive()) {
        m_countdownTimer.start();
    }
    m_countdownStartsSeen = s.countdownStarts;

    m_musicPanel->setVisible(m_musicChooser->panelVisible());
    if (m_musicChoiceButton)
        m_musicChoiceButton->setEnabled(m_musicChooser->openButtonEnabled());
}

void MainScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.translate(m_box->pos());
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), linePixels(2)));
    painter.drawLine(QPoint(0, twips(8400)), QPoint(twips(12000), twips(8400)));
    painter.drawLine(QPoint(twips(12000), twips(8400)), QPoint(twips(12000), 0));
}

void MainScreen::applyMinimumSize()
{
    // A scale fixed for the run needs room for the whole box; one that follows the screen
    // shrinks the box with the screen, down to half its design size.
    if (layoutScaleFollowsScreen())
        setMinimumSize(kMainBoxWidthTwips / kTwipsPerPixel / 2,
                       kMainBoxHeightTwips / kTwipsPerPixel / 2);
    else
        setMinimumSize(twips(kMainBoxWidthTwips), twips(kMainBoxHeightTwips));
}

QPoint MainScreen::layoutOrigin() const
{
    return m_box->mapToGlobal(QPoint(0, 0));
}

void MainScreen::relayout()
{
    if (!layoutScaleFollowsScreen())
        return;
    const double fit = scaleToFit(width(), height());
    const double from = layoutScale();
    if (std::abs(fit - from) < 1e-3)
        return;
    setLayoutScale(fit);
    m_box->rescale(from);
    applyMinimumSize();
    // What the rules say places the arrow and sizes the counters anew.
    refresh();
    update();
    Q_EMIT layoutChanged();
}

void MainScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void MainScreen::closeForGood()
{
    m_closingForGood = true;
    m_rules->Leave();
    m_titleTimer.stop();
    m_countdownTimer.stop();
    close();
}

void MainScreen::closeEvent(QCloseEvent* event)
{
    // There is no close button: a close from the window manager (Alt+F4) asks the same
    // question as the close picture, so that the goodbye screen is never skipped.
    if (ui::refuseUnwantedClose(event, m_closingForGood)) {
        // Asked once this close has been refused, so that the answer can close the screen.
        QMetaObject::invokeMethod(this, &MainScreen::closeRequested, Qt::QueuedConnection);
        return;
    }
    QWidget::closeEvent(event);
}

void MainScreen::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT backgroundClicked();
}

namespace {
// A key presses a button only where a click could: the button shows and takes clicks.
bool pressIfShown(QPushButton* button, const QWidget* screen)
{
    if (!button->isVisibleTo(screen) || !button->isEnabled())
        return false;
    button->click();
    return true;
}
} // namespace

void MainScreen::keyPressEvent(QKeyEvent* event)
{
    // A held key repeats; a child means one press.
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // 1..9 are the first nine choices, 0 the tenth, as on the keyboard's top row.
        Q_EMIT m_choiceCircles[static_cast<std::size_t>(key == Qt::Key_0 ? 9 : key - Qt::Key_1)]
            ->clicked();
        return;
    }
    switch (key) {
    case Qt::Key_Backspace:
        pressIfShown(m_correctButton, this);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!pressIfShown(m_checkButton, this))
            pressIfShown(m_againButton, this);
        return;
    case Qt::Key_Escape:
        if (!pressIfShown(m_musicOk, this) && !pressIfShown(m_settingsClose, this))
            Q_EMIT backgroundClicked(); // which closes the help screens
        return;
    case Qt::Key_F1:
        Q_EMIT helpRequested();
        return;
    case Qt::Key_F11:
        setWindowState(windowState() ^ Qt::WindowFullScreen);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
