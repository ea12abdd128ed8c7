#include "exercise/ui/MainScreen.h"

#include "progress/ParentGate.h"

#include "exercise/ui/ExerciseAccessibility.h"
#include "exercise/ui/ExerciseView.h"
#include "exercise/ui/MusicPanel.h"
#include "exercise/ui/PanelKeyboard.h"
#include "exercise/ui/PictureButton.h"
#include "exercise/ui/SettingsPanel.h"
#include "exercise/ui/ToolBar.h"
#include "media/AnimationCycle.h"
#include "media/MusicChooser.h"
#include "media/MusicHolder.h"
#include "media/Narrator.h"
#include "platform/Durations.h"
#include "platform/Twips.h"
#include "platform/system/QtDialogs.h"
#include "ui/DesktopPlacement.h"
#include "ui/LayoutBox.h"
#include "ui/LayoutScale.h"
#include "ui/Makers.h"
#include "ui/ScreenColours.h"
#include "ui/Text.h"
#include "ui/Windows.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

MainScreen::MainScreen(Services services, const ui::LayoutScale& scale, QWidget* parent)
    // A title bar and nothing else: no window menu and no button a child could hide it with.
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_services(std::move(services)), m_scale(scale)
{
    setObjectName("frmZommel");
    setWindowTitle("-");
    // Screen readers name the window by the program, not by the scrolling caption.
    installExerciseAccessibility();
    setAccessibleName("ZOMMEL");
    setWindowIcon(ui::programIcon());
    ui::setBackground(this, screen_colours::kScreenBackground);
    m_box = new ui::LayoutBox(this, kMainBoxWidthTwips, kMainBoxHeightTwips, m_scale);
    applyMinimumSize();
    // The screen itself holds the keyboard at first, so no tool shows a focus frame until
    // Tab is pressed; it is no stop of its own on the Tab round.
    setFocusPolicy(Qt::ClickFocus);

    m_musicChooser = std::make_unique<MusicChooser>(m_services.music);
    ExerciseServices rulesServices{
        m_services.play,
        m_services.scores,
        m_services.loadSound,
        [this](const std::string& path) {
            if (m_loadAnimation)
                m_loadAnimation(path);
        },
        [this] { refresh(); },
        [this] { repaint(); },
        [this](const std::string& phrase) { m_services.narrator.say(phrase); }};
    m_rules = std::make_unique<ExerciseRules>(std::move(rulesServices));
    m_services.narrator.setOn(m_rules->state().settings.speech);

    // Made in this order, each lies above those before it where they overlap.
    m_exercise = new ExerciseView(m_box, *m_rules, m_services.play.session, m_scale);
    m_toolBar = new ToolBar(m_box, m_scale);
    connect(m_toolBar, &ToolBar::infoClicked, this, &MainScreen::infoRequested);
    connect(m_toolBar, &ToolBar::musicSwitchClicked, this, [this] {
        m_services.music.toggleMusic();
        refresh();
    });
    connect(m_toolBar, &ToolBar::musicChoiceClicked, this, &MainScreen::openMusicChooser);
    connect(m_toolBar, &ToolBar::helpClicked, this, &MainScreen::helpRequested);
    connect(m_toolBar, &ToolBar::settingsClicked, this, &MainScreen::openSettings);
    connect(m_toolBar, &ToolBar::closeClicked, this, &MainScreen::closeRequested);
    connect(m_toolBar, &ToolBar::progressClicked, this, &MainScreen::progressRequested);
    buildPanels();
    buildKeyMap();
    for (QWidget* stop : m_box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (stop->focusPolicy() & Qt::TabFocus)
            stop->installEventFilter(this);

    m_titleTimer.setInterval(durations::kTitleScroll);
    // A step of the caption changes the title alone; the rest of the screen stays as it is.
    connect(&m_titleTimer, &QTimer::timeout, this, [this] {
        m_rules->scrollTitle();
        setWindowTitle(ui::qs(m_rules->state().caption));
    });
    m_titleTimer.start();
    m_countdownTimer.setInterval(durations::kCountdownTick);
    connect(&m_countdownTimer, &QTimer::timeout, this, [this] { m_rules->countdownTick(); });
    m_countdownRest.setSingleShot(true);
    connect(&m_countdownRest, &QTimer::timeout, this, [this] {
        m_countdownTimer.start();
        m_rules->countdownTick();
    });
}

MainScreen::~MainScreen() = default;

void MainScreen::buildPanels()
{
    m_settings = new SettingsPanel(m_box, m_rules->state().settings, m_scale);
    connect(m_settings, &SettingsPanel::exercisesChosen, this,
            [this](int exercises) { m_rules->chooseExercises(exercises); });
    connect(m_settings, &SettingsPanel::coloursChosen, this,
            [this](int colours) { m_rules->chooseColours(colours); });
    connect(m_settings, &SettingsPanel::adaptiveChosen, this,
            [this] { m_rules->chooseAdaptive(); });
    connect(m_settings, &SettingsPanel::switched, this,
            [this](Switch which, bool on) { m_rules->setSwitch(which, on); });
    connect(m_settings, &SettingsPanel::closeClicked, this, [this] { m_rules->closeSettings(); });

    m_musicPanel = new MusicPanel(*m_musicChooser, m_box, m_scale);
    connect(m_musicPanel, &MusicPanel::chosen, this, &MainScreen::refresh);
    m_panelKeyboard = std::make_unique<PanelKeyboard>(
        *this, *m_settings, *m_musicPanel, [this] { return settingsOpen(); },
        [this] { return musicPanelOpen(); });
}

void MainScreen::setMascot(QWidget* mascot, std::function<void(const std::string&)> loadAnimation)
{
    m_mascot = mascot;
    m_loadAnimation = std::move(loadAnimation);
    if (m_mascot) {
        m_mascot->setParent(m_box);
        m_mascot->setGeometry(m_scale.rect(kMascotPlace));
        // The panels and the bar cover the mascot where they overlap it.
        m_settings->coverWidget(m_mascot);
        m_mascot->stackUnder(m_musicPanel);
        m_exercise->coverWidget(m_mascot);
        m_mascot->show();
    }
}

void MainScreen::startSeries()
{
    m_rules->startSeries();
    if (!focusWidget())
        setFocus(Qt::OtherFocusReason);
}

void MainScreen::setLocked(bool locked)
{
    m_rules->setLocked(locked);
}

bool MainScreen::passLock()
{
    return !preferences().locked || askParentGate();
}

bool MainScreen::askParentGate()
{
    m_rules->setCovered(RowCover::ParentGate, true);
    const bool passed = passParentGate(m_services.play.random, m_services.play.dialogs, m_gateWait);
    m_rules->setCovered(RowCover::ParentGate, false);
    return passed;
}

void MainScreen::refresh()
{
    const MainScreenState& s = m_rules->state();
    setWindowTitle(ui::qs(s.caption));
    m_exercise->show(s, s.settings.shapes);
    // Speech is cut off as soon as "spreken" goes off.
    if (m_services.narrator.on() != s.settings.speech)
        m_services.narrator.setOn(s.settings.speech);
    // The box at the end of a series points to "Nog eens": it must not cover it.
    setProperty(kKeepClearProperty, s.again.visible ? m_exercise->againOnDesktop() : QRect());

    if (!s.settingsVisible)
        m_panelKeyboard->closing(Panel::Settings);
    m_settings->setVisible(s.settingsVisible);

    if (s.countdownStarts != m_countdownStartsSeen) {
        // A new countdown starts from a whole step.
        m_countdownTimer.stop();
        m_countdownRest.stop();
        m_tickLeftMs = -1;
        m_countdownStartsSeen = s.countdownStarts;
    }
    if (!s.countdownEnabled) {
        m_countdownTimer.stop();
        m_countdownRest.stop();
    } else if (s.rowHidden) {
        for (QTimer* timer : {&m_countdownTimer, &m_countdownRest})
            if (timer->isActive()) {
                m_tickLeftMs = std::max(0, timer->remainingTime());
                timer->stop();
            }
    } else if (!m_countdownTimer.isActive() && !m_countdownRest.isActive()) {
        if (m_tickLeftMs >= 0)
            m_countdownRest.start(m_tickLeftMs);
        else
            m_countdownTimer.start();
        m_tickLeftMs = -1;
    }

    if (!m_musicChooser->panelVisible())
        m_panelKeyboard->closing(Panel::Music);
    m_musicPanel->setVisible(m_musicChooser->panelVisible());
    m_toolBar->setMusicChoiceEnabled(m_musicChooser->openButtonEnabled());
    m_toolBar->showMusic(m_services.music.playing());
    m_panelKeyboard->follow();
}

void MainScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.translate(m_box->pos());
    painter.setPen(QPen(ui::toQColor(screen_colours::kGrey), m_scale.linePixels(2)));
    painter.drawLine(QPoint(0, m_scale.px(8400)), QPoint(m_scale.px(12000), m_scale.px(8400)));
    painter.drawLine(QPoint(m_scale.px(12000), m_scale.px(8400)), QPoint(m_scale.px(12000), 0));
}

void MainScreen::applyMinimumSize()
{
    // A scale fixed for the run needs room for the whole box; one that follows the screen
    // shrinks the box with the screen, down to half its design size.
    if (m_scale.followsScreen())
        setMinimumSize(kMainBoxWidthTwips / kTwipsPerPixel / 2,
                       kMainBoxHeightTwips / kTwipsPerPixel / 2);
    else
        setMinimumSize(m_scale.px(kMainBoxWidthTwips), m_scale.px(kMainBoxHeightTwips));
}

QPoint MainScreen::layoutOrigin() const
{
    return m_box->mapToGlobal(QPoint(0, 0));
}

void MainScreen::relayout()
{
    if (!m_scale.followsScreen())
        return;
    const ui::LayoutScale fit = m_scale.at(scaleToFit(width(), height()));
    if (!fit.differsFrom(m_scale))
        return;
    layOut(fit);
    Q_EMIT scaleChanged(m_scale);
}

void MainScreen::layOut(const ui::LayoutScale& scale)
{
    m_scale = scale;
    m_box->setScale(scale);
    m_exercise->layOut(scale);
    m_toolBar->layOut(scale);
    m_settings->layOut(scale);
    m_musicPanel->layOut(scale);
    if (m_mascot)
        m_mascot->setGeometry(m_scale.rect(kMascotPlace));
    applyMinimumSize();
    // What the rules say places the arrow and sizes the counters anew.
    refresh();
    update();
}

void MainScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void MainScreen::closeForGood()
{
    m_closingForGood = true;
    m_rules->leave();
    m_titleTimer.stop();
    m_countdownTimer.stop();
    m_countdownRest.stop();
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

void MainScreen::buildKeyMap()
{
    const auto help = [this] { Q_EMIT helpRequested(); };
    const auto fullScreen = [this] { ui::toggleFullScreen(this); };
    const auto enter = [this] { pressEnter(); };
    const auto panelControl = [this] { m_panelKeyboard->pressFocused(); };
    // The one place for the keys. 1..9 are the first nine choices, 0 the tenth, as on the
    // keyboard's top row; Escape outside a panel closes the help screens, as a click on the
    // background does.
    m_keys = {
        {Qt::Key_Backspace, [this] { m_exercise->pressCorrect(); }},
        {Qt::Key_Return, enter, panelControl},
        {Qt::Key_Enter, enter, panelControl},
        {Qt::Key_Escape, [this] { Q_EMIT backgroundClicked(); },
         [this] { cancelPanel(m_panelKeyboard->active()); }},
        {Qt::Key_F1, help, help},
        {Qt::Key_F9, [this] { Q_EMIT progressRequested(); }},
        {Qt::Key_F11, fullScreen, fullScreen},
    };
    for (int choice = 0; choice < kColourCount; ++choice)
        m_keys.push_back(
            {Qt::Key_0 + (choice + 1) % 10, [this, choice] { m_exercise->pressChoice(choice); }});
}

void MainScreen::pressEnter()
{
    QWidget* framed = focusWidget() == this ? nullptr : focusWidget();
    if (m_exercise->pressEnter(framed))
        return;
    if (auto* tool = qobject_cast<PictureButton*>(framed))
        tool->press();
}

bool MainScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainScreen::keyPressEvent(QKeyEvent* event)
{
    // A held key repeats; a child means one press.
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    // An open panel has the keys: the row behind it takes none.
    const bool inPanel = m_panelKeyboard->active() != Panel::None;
    for (const KeyAction& action : m_keys) {
        if (action.key != event->key())
            continue;
        if (const auto& handler = inPanel ? action.inPanel : action.press)
            handler();
        return;
    }
    if (inPanel && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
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
        m_settings->rememberSwitches();
        m_panelKeyboard->opening();
    }
    m_rules->openSettings();
    m_panelKeyboard->opened(Panel::Settings);
}

void MainScreen::openMusicChooser()
{
    m_panelKeyboard->opening();
    m_musicChooser->open();
    refresh();
    m_panelKeyboard->opened(Panel::Music);
}

void MainScreen::cancelPanel(Panel panel)
{
    if (panel == Panel::Music) {
        m_musicPanel->cancel();
        refresh();
    } else if (panel == Panel::Settings) {
        // The switches go back through their own handlers, which restore the settings and the
        // remembered switches alike; then the panel closes without starting a new series.
        m_settings->putSwitchesBack();
        m_rules->cancelSettings();
    }
}

bool MainScreen::focusNextPrevChild(bool next)
{
    return m_panelKeyboard->moveFocus(next) || QWidget::focusNextPrevChild(next);
}
