#include "exercise/ui/MainScreen.h"

#include "progress/ParentGate.h"

#include "exercise/Palette.h"
#include "exercise/PatternKinds.h"
#include "exercise/ui/CircleShape.h"
#include "exercise/ui/ExerciseAccessibility.h"
#include "exercise/ui/LadderView.h"
#include "exercise/ui/PictureButton.h"
#include "media/AnimationCycle.h"
#include "media/MusicChooser.h"
#include "media/MusicHolder.h"
#include "media/Narrator.h"
#include "platform/Durations.h"
#include "platform/Session.h"
#include "platform/Twips.h"
#include "platform/system/DesktopPlacement.h"
#include "platform/system/QtDialogs.h"
#include "platform/system/Widgets.h"

#include <QAbstractButton>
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
#include <QStyleOptionGroupBox>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>
#include <vector>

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
// The face of a button that the layout gives no colour of its own.
constexpr Rgb kPlainFace = rgbFromHex(0xF0F0F0);

// Where a circle of a row begins.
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
    // The blue frame, not the style's pale one, shows that it has the keyboard; the gap
    // between indicator and text grows with the scale too.
    button->setStyleSheet(
        QString("%1 { background-color: %2; color: %3; outline: none; spacing: %5px; } "
                "%1::indicator { width: %4px; height: %4px; }")
            .arg(kind, ui::qs(kPaleYellow.hex()), ui::qs(fore.hex()))
            .arg(indicator)
            .arg(twips(6 * kTwipsPerPixel)));
    ui::showFocusFrame(button);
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
    // Screen readers name the window by the program, not by the scrolling caption.
    installExerciseAccessibility();
    setAccessibleName("ZOMMEL");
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
                                   m_services.progress,
                                   SystemClock::instance()};
    // Read once; each switch writes them back when it changes.
    if (m_services.preferences)
        m_preferences = m_services.preferences->load();
    Settings remembered;
    remembered.sounds = m_preferences.sounds;
    remembered.speech = m_preferences.speech;
    remembered.shapes = m_preferences.shapes;
    remembered.colours = m_preferences.colours;
    remembered.adaptive = m_preferences.adaptive;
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

    for (int i = 0; i < Exercise::kCircles; ++i) {
        auto* circle = new CircleShape(m_box);
        circle->setObjectName(QString("shpCirkel%1").arg(i));
        circle->setGeometry(twipsRect(circleLeft(i), 600, 735, 735));
        circle->setPlace(QString("rondje %1").arg(i + 1));
        m_patternCircles[static_cast<std::size_t>(i)] = circle;
    }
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

    for (int k = 0; k < 10; ++k) {
        auto* choice = new CircleShape(m_box);
        choice->setObjectName(QString("imgKeuze%1").arg(k));
        choice->setGeometry(twipsRect(1440 + 840 * k, 3120, 735, 735));
        choice->setFill(ChoiceColours[static_cast<std::size_t>(k)]);
        choice->setCursor(Qt::PointingHandCursor);
        choice->makePressable();
        const QString colourName = ChoiceNames[static_cast<std::size_t>(k)];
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
    m_countdownBar->setAccessibleName("De tijd");
    m_countdownBar->hide();
}

void MainScreen::buildToolBar()
{
    auto* bar = new QWidget(m_box);
    bar->setObjectName("shp1");
    bar->setGeometry(twipsRect(240, 7440, 5175, 855));
    ui::setBackground(bar, kPaleYellow);

    struct Tool {
        const char* name;
        const char* picture;
        int left;
        const char* tooltip;
        const char* accessibleName; // for screen readers, which would spell out the capitals
        const char* description;    // the tooltip as screen readers say it
        std::function<void()> onClick;
        PictureButton** keep = nullptr; // where the screen keeps the button, if it needs it
    };
    const Tool tools[] = {
        {"imgInfo", "info.gif", 360, "Over VELUNO", "Over Veluno",
         "Wie het programma maakte, en de gebruiksovereenkomst",
         [this] { Q_EMIT infoRequested(); }},
        {"imgMuziek", "muziek.gif", 1080, "MUZIEK : aan / uit", "Muziek", "Muziek aan of uit",
         [this] {
             m_services.music.ToggleMusic();
             refresh();
         },
         &m_musicSwitch},
        {"imgMuziek2", "muziek2.gif", 1800, "ACHTERGRONDMUZIEK : maak je keuze",
         "Kies de achtergrondmuziek", "Achtergrondmuziek: maak je keuze",
         [this] { openMusicChooser(); }, &m_musicChoiceButton},
        {"imgHelp", "help.gif", 2520, "HELP : Uitleg", "Uitleg (F1)", "Help: uitleg",
         [this] { Q_EMIT helpRequested(); }},
        {"imgInstellen", "instellen.gif", 3240, "INSTELLINGEN", "Instellingen",
         "Instellingen: kleuren, oefeningen, tijd, geluiden en hulpjes",
         [this] { openSettings(); }},
        {"imgSluiten", "sluiten.gif", 3960, "AFSLUITEN", "Afsluiten", "Het programma afsluiten",
         [this] { Q_EMIT closeRequested(); }},
        {"imgVoortgang", "voortgang.gif", 4680, "VOORTGANG : voor ouders",
         "Voortgang, voor ouders (F9)", "Voor ouders en leerkrachten: wat elk kind gespeeld heeft",
         [this] { Q_EMIT progressRequested(); }},
    };
    for (const Tool& tool : tools) {
        auto* button =
            new PictureButton(QString(":/pictures/") + tool.picture, tool.tooltip, m_box);
        button->setObjectName(tool.name);
        button->setAccessibleName(tool.accessibleName);
        button->setAccessibleDescription(tool.description);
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

    // Wider than the frames below it, for "vanzelf" beside "4".
    auto* colours = makeFrame(m_box, "hoeveel kleuren ? ", twipsRect(1560, 3360, 4695, 855),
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
    auto* adaptive = makeOption<QRadioButton>(colours, "vanzelf", twipsRect(2760, 360, 1815, 390),
                                              optionFont, kDarkRed);
    adaptive->setObjectName("optVanzelf");
    m_seriesLengthOptions = {made[0], made[1], made[2]};
    m_colourOptions = {made[3], made[4], made[5], adaptive};
    m_seriesLengthOptions[0]->setChecked(true);
    m_colourOptions[m_preferences.adaptive
                        ? 3
                        : static_cast<std::size_t>(std::clamp(m_preferences.colours, 2, 4) - 2)]
        ->setChecked(true);
    const int lengths[] = {10, 20, 30};
    const int colourCounts[] = {2, 3, 4};
    for (std::size_t i = 0; i < 3; ++i) {
        connect(m_seriesLengthOptions[i], &QRadioButton::toggled, this,
                [this, i, lengths](bool on) {
                    if (on)
                        m_rules->ChooseExercises(lengths[i]);
                });
        connect(m_colourOptions[i], &QRadioButton::toggled, this, [this, i, colourCounts](bool on) {
            if (!on)
                return;
            m_rules->ChooseColours(colourCounts[i]);
            changePreferences([&](Preferences& p) {
                p.colours = colourCounts[i];
                p.adaptive = false;
            });
        });
    }
    connect(adaptive, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        m_rules->ChooseAdaptive();
        changePreferences([](Preferences& p) { p.adaptive = true; });
    });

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

    // Tab goes through the panel as it reads, frame by frame, with "Sluiten" last.
    const QList<QWidget*> order = {m_colourOptions[0],
                                   m_colourOptions[1],
                                   m_colourOptions[2],
                                   m_colourOptions[3],
                                   m_seriesLengthOptions[0],
                                   m_seriesLengthOptions[1],
                                   m_seriesLengthOptions[2],
                                   m_timeLimitBox,
                                   m_soundsBox,
                                   m_speechBox,
                                   m_shapesBox,
                                   m_settingsClose};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    fitSettingsPanel();
}

void MainScreen::fitSettingsPanel()
{
    // The layout's places hold the texts only near scale 1: font sizes are whole pixels, the
    // smallest text keeps 11 pixels, and the style draws some parts at a fixed size. Every
    // control is kept inside its frame's line, below its caption and clear of its neighbour;
    // a frame grows where its contents need it and pushes the frames after it along.
    const int border = linePixels(2);
    const int gap = linePixels(3);
    const auto fitFrame = [&](QGroupBox* frame) {
        const QFontMetrics caption(frame->font());
        const int captionBottom = caption.height();
        // Where the style puts the caption, measured on a frame wide enough to hold it; it
        // paints its caption's background a little beyond that.
        const int captionRoom = std::max(3, twips(6 * kTwipsPerPixel));
        frame->ensurePolished();
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.rect = QRect(0, 0, 100000, frame->height());
        option.text = frame->title();
        option.lineWidth = border;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.textAlignment = frame->alignment();
        const QRect label = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, frame);
        QSize needed(std::max(frame->width(), label.right() + 1 + 2 * captionRoom + border),
                     frame->height());
        std::vector<QWidget*> controls;
        for (QObject* child : frame->children())
            if (auto* control = qobject_cast<QWidget*>(child))
                controls.push_back(control);
        std::sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) {
            return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
        QRect previous;
        int previousLaidTop = -1;
        int rowBottom = captionBottom;
        for (QWidget* control : controls) {
            QRect place(control->geometry().topLeft(),
                        control->geometry().size().expandedTo(control->sizeHint()));
            const bool sameRow = previous.isValid() && control->y() == previousLaidTop;
            previousLaidTop = control->y();
            if (sameRow)
                place.moveLeft(std::max(place.left(), previous.right() + 1 + gap));
            else if (previous.isValid())
                rowBottom = previous.bottom() + 1;
            const int roomBottom = frame->height() - border - gap;
            if (place.bottom() + 1 > roomBottom)
                place.moveTop(roomBottom - place.height());
            place.moveTop(std::max(place.top(), sameRow ? previous.top() : rowBottom));
            ui::placeFitted(control, place);
            needed = needed.expandedTo(
                QSize(place.right() + 1 + gap + border, place.bottom() + 1 + gap + border));
            previous = place;
        }
        return needed;
    };

    // Left column top to bottom, then the helpers beside the last; neighbours share a line.
    QGroupBox* colours = m_settingsFrames[2];
    QGroupBox* length = m_settingsFrames[1];
    QGroupBox* timeFrame = m_settingsFrames[3];
    QGroupBox* sound = m_settingsFrames[0];
    QGroupBox* helpers = m_settingsFrames[4];
    std::array<QSize, 5> needed{};
    const std::array<QGroupBox*, 5> order = {colours, length, timeFrame, sound, helpers};
    int columnWidth = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        needed[i] = fitFrame(order[i]);
        if (i < 4)
            columnWidth = std::max(columnWidth, needed[i].width());
    }
    int top = colours->y();
    for (std::size_t i = 0; i < 4; ++i) {
        QGroupBox* frame = order[i];
        const int y = i == 0 ? frame->y() : std::max(frame->y(), top);
        ui::placeFitted(frame, QRect(frame->x(), y, columnWidth, needed[i].height()));
        top = frame->geometry().bottom() + 1 - border;
    }
    const int rowHeight = std::max(sound->height(), needed[4].height());
    ui::placeFitted(sound, QRect(sound->pos(), QSize(columnWidth, rowHeight)));
    ui::placeFitted(helpers, QRect(sound->geometry().right() + 1 - border, sound->y(),
                                   needed[4].width(), rowHeight));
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
    auto* ok = ui::makeButton(m_musicPanel, "O.K.", twipsRect(720, 3000, 855, 375), optionFont,
                              &kPlainFace);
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

void MainScreen::setLocked(bool locked)
{
    changePreferences([locked](Preferences& p) { p.locked = locked; });
}

bool MainScreen::passLock()
{
    return !m_preferences.locked || passParentGate(m_services.random, m_services.dialogs);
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
        if (i >= Exercise::kFirstSolutionCircle) {
            m_solutionCircles[k]->setFill(s.solutionFill(i));
            m_solutionCircles[k]->setVisible(s.solutionShown);
            m_solutionCircles[k]->setSymbolShown(m_preferences.shapes);
        }
    }
    for (CircleShape* choice : m_choiceCircles)
        choice->setSymbolShown(m_preferences.shapes);
    m_arrow->move(twips(circleLeft(s.exercise.cursor)), m_arrow->y());
    m_arrow->setVisible(s.arrowVisible);
    const QString arrowName = QString("pijltje onder rondje %1").arg(s.exercise.cursor + 1);
    if (m_arrow->accessibleName() != arrowName)
        m_arrow->setAccessibleName(arrowName);
    m_solutionLabel->setVisible(s.solutionShown);

    const auto sync = [](QPushButton* button, ButtonView view) {
        button->setVisible(view.visible);
        button->setEnabled(view.enabled);
    };
    sync(m_correctButton, s.correct);
    sync(m_checkButton, s.check);
    sync(m_againButton, s.again);
    // The box at the end of a series points to "Nog eens": it must not cover it.
    setProperty(kKeepClearProperty,
                s.again.visible
                    ? QRect(m_againButton->mapToGlobal(QPoint(0, 0)), m_againButton->size())
                    : QRect());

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
    fitWidth(m_pointsLabel, twips(615));
    m_countLabel->setText(QString::number(s.series.count));
    fitWidth(m_countLabel, twips(735));
    showExercisePicture(s.pictureNumber);
    m_ladder->setVisible(s.series.adaptive);
    m_ladder->setClimbed(s.ladderHeight);

    // A panel that closes while it holds the keyboard hands it to the screen, not to the next
    // tool: that would show a focus frame nobody asked for with Tab.
    const auto handBackFocus = [this](QWidget* panel) {
        if (panel->isVisible() && panel->isAncestorOf(focusWidget()))
            setFocus(Qt::OtherFocusReason);
    };
    if (!s.settingsVisible)
        for (QGroupBox* frame : m_settingsFrames)
            handBackFocus(frame);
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

    if (!m_musicChooser->panelVisible())
        handBackFocus(m_musicPanel);
    m_musicPanel->setVisible(m_musicChooser->panelVisible());
    if (m_musicChoiceButton)
        m_musicChoiceButton->setEnabled(m_musicChooser->openButtonEnabled());
    showMusicSwitch();

    const bool panelsOpen = settingsOpen() || musicPanelOpen();
    if (m_panelsWereOpen && !panelsOpen)
        returnFocusFromPanels();
    m_panelsWereOpen = panelsOpen;
}

void MainScreen::showMusicSwitch()
{
    if (!m_musicSwitch)
        return;
    const bool on = m_services.music.playing();
    if (m_musicShownOn == on)
        return;
    m_musicShownOn = on;
    m_musicSwitch->setPicture(on ? ":/pictures/muziek.gif" : ":/pictures/muziek-uit.gif");
    m_musicSwitch->setOn(on);
}

bool MainScreen::settingsOpen() const
{
    return m_rules->state().settingsVisible;
}

bool MainScreen::musicPanelOpen() const
{
    return m_musicChooser->panelVisible();
}

void MainScreen::openSettings()
{
    // Locked by a parent: only past the parents' question.
    if (!settingsOpen() && !passLock())
        return;
    if (!settingsOpen()) {
        m_settingsWhenOpened.clear();
        for (QGroupBox* frame : m_settingsFrames)
            for (QAbstractButton* button : frame->findChildren<QAbstractButton*>())
                if (button->isCheckable())
                    m_settingsWhenOpened.emplace_back(button, button->isChecked());
        if (!musicPanelOpen())
            m_focusBeforePanel = focusWidget();
    }
    m_rules->OpenSettings();
    m_lastOpenedPanel = m_settingsFrames[0];
    focusPanel(m_settingsFrames[0]);
}

void MainScreen::openMusicChooser()
{
    if (!musicPanelOpen() && !settingsOpen())
        m_focusBeforePanel = focusWidget();
    m_musicChooser->Open();
    refresh();
    m_lastOpenedPanel = m_musicPanel;
    focusPanel(m_musicPanel);
}

void MainScreen::cancelPanel(QWidget* panel)
{
    if (panel == m_musicPanel) {
        m_musicChooser->Cancel();
        // The options show the choice that holds again, or none as before the first one.
        const int selected = m_musicChooser->selectedOption();
        for (std::size_t i = 0; i < m_musicOptions.size(); ++i) {
            QRadioButton* option = m_musicOptions[i];
            option->setAutoExclusive(false);
            option->setChecked(static_cast<int>(i) == selected);
            option->setAutoExclusive(true);
        }
        refresh();
        return;
    }
    // The switches go back through their own handlers, which restore the settings and the
    // remembered switches alike; then the panel closes without starting a new series.
    for (const auto& [button, wasOn] : m_settingsWhenOpened)
        if (button->isChecked() != wasOn)
            button->setChecked(wasOn);
    m_rules->CancelSettings();
}

QWidget* MainScreen::activePanel() const
{
    const QWidget* focus = focusWidget();
    if (focus && musicPanelOpen() && m_musicPanel->isAncestorOf(focus))
        return m_musicPanel;
    if (focus && inOpenPanel(focus))
        return m_settingsFrames[0];
    if (m_lastOpenedPanel == m_musicPanel && musicPanelOpen())
        return m_musicPanel;
    if (settingsOpen())
        return m_settingsFrames[0];
    return musicPanelOpen() ? m_musicPanel : nullptr;
}

bool MainScreen::inOpenPanel(const QWidget* widget) const
{
    if (musicPanelOpen() && m_musicPanel->isAncestorOf(widget))
        return true;
    return settingsOpen() &&
           std::any_of(m_settingsFrames.begin(), m_settingsFrames.end(),
                       [widget](const QGroupBox* frame) { return frame->isAncestorOf(widget); });
}

QList<QWidget*> MainScreen::panelFocusStops() const
{
    QList<QWidget*> stops;
    if (!settingsOpen() && !musicPanelOpen())
        return stops;
    // In the screen's own Tab order, from the screen round to it again.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (inOpenPanel(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this) &&
            w->isEnabled())
            stops << w;
    return stops;
}

void MainScreen::focusPanel(QWidget* panel)
{
    for (QWidget* stop : panelFocusStops()) {
        if ((panel == m_musicPanel) == m_musicPanel->isAncestorOf(stop)) {
            stop->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void MainScreen::returnFocusFromPanels()
{
    QWidget* back = m_focusBeforePanel;
    m_focusBeforePanel = nullptr;
    if (back && back->isVisibleTo(this) && back->isEnabled())
        back->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

bool MainScreen::focusNextPrevChild(bool next)
{
    const QList<QWidget*> stops = panelFocusStops();
    if (stops.isEmpty())
        return QWidget::focusNextPrevChild(next);
    const qsizetype at = stops.indexOf(focusWidget());
    const qsizetype count = stops.size();
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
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
    fitSettingsPanel();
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
    if (QWidget* panel = activePanel()) {
        // An open panel has the keys: the row behind it takes none.
        switch (key) {
        case Qt::Key_Escape:
            cancelPanel(panel);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Presses the panel's control that has the keyboard, as Space does.
            if (auto* button = qobject_cast<QAbstractButton*>(focusWidget());
                button && inOpenPanel(button) && button->isEnabled())
                button->click();
            return;
        case Qt::Key_F1:
        case Qt::Key_F11:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            break;
        default:
            event->accept();
            return;
        }
    }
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
        Q_EMIT backgroundClicked(); // which closes the help screens
        return;
    case Qt::Key_F1:
        Q_EMIT helpRequested();
        return;
    case Qt::Key_F9:
        Q_EMIT progressRequested();
        return;
    case Qt::Key_F11:
        ui::toggleFullScreen(this);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
