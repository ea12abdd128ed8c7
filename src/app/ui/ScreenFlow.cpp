#include "app/ui/ScreenFlow.h"

#include "app/ui/IntroScreen.h"
#include "app/ui/TeacherLoginDialog.h"
#include "classserver/TeacherClass.h"
#include "exercise/ui/MainScreen.h"
#include "help/ui/HelpScreen.h"
#include "media/MusicHolder.h"
#include "media/Narrator.h"
#include "media/SoundFile.h"
#include "media/SpokenText.h"
#include "media/ui/MascotView.h"
#include "platform/AdultNotes.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolders.h"
#include "platform/SystemClock.h"
#include "platform/Twips.h"
#include "platform/system/FreeMemory.h"
#include "progress/system/SqlProgressStore.h"
#include "progress/ui/ProgressView.h"
#include "scores/ScoreBook.h"
#include "scores/Session.h"
#include "scores/ui/ScoresScreen.h"
#include "screens/ui/AboutScreen.h"
#include "screens/ui/EndScreen.h"
#include "ui/DesktopPlacement.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {
const char* const kNamePrompt = "Vul even je naam in. (maximum 15 tekens a.u.b.)\r\n\r\n"
                                "Klik daarna op de knop 'Uitleg' (of druk op F1)\r\n"
                                "voor iets meer uitleg bij dit programma.";
const char* const kNameTitle = "JE NAAM IS ...";
const char* const kCloseQuestion = "Wil je de 10 hoogste scores zien ?";
const char* const kCloseTitle = "EINDE.";
// The boxes do not wrap: each line is short enough for the box.
const char* const kNoProgressView = "De voortgang kan niet getoond worden:\r\n"
                                    "er ontbreekt een deel van het programma.\r\n"
                                    "Installeer ZOMMEL opnieuw.";
const char* const kProgressTitle = "VOORTGANG";
} // namespace

void ScreenFlow::showMainScreen()
{
    if (!m_mainShownOnce) {
        m_mainShownOnce = true;
        ui::forbidHiding(m_main);
        if (m_services.windowed) {
            // A window of the layout's size, in the middle of the free area.
            QRect place(QPoint(),
                        QSize(m_scale.px(kMainBoxWidthTwips), m_scale.px(kMainBoxHeightTwips)));
            if (const QScreen* desktop = QGuiApplication::primaryScreen())
                place.moveCenter(desktop->availableGeometry().center());
            ui::showInMode(m_main, ui::ScreenMode::Window, place);
        } else {
            ui::showInMode(m_main, ui::ScreenMode::Maximised);
        }
    } else {
        // Back from the about screen: in the mode and at the place it had.
        ui::showInMode(m_main, m_mode, m_windowPlace);
    }
    // The keyboard goes to the screen shown, also where no window manager hands it over.
    m_main->activateWindow();
}

void ScreenFlow::rememberMainPlace()
{
    if (m_main && m_main->isVisible()) {
        m_mode = ui::screenModeOf(m_main);
        m_windowPlace = m_main->geometry();
    }
}

void ScreenFlow::showAsMainScreen(QWidget* screen)
{
    rememberMainPlace();
    ui::forbidHiding(screen);
    ui::showInMode(screen, m_mode, m_windowPlace);
    // The keyboard goes to the screen shown, also where no window manager hands it over.
    screen->activateWindow();
}

ScreenFlow::ScreenFlow(Services services)
    : m_services(std::move(services)), m_scale(m_services.scale),
      m_scores(std::make_unique<ScoreBook>(m_services.play.session, m_services.play.dialogs)),
      m_mode(m_services.windowed ? ui::ScreenMode::Window : ui::ScreenMode::Maximised)
{
    // A scores screen that is open shows every new score at once.
    m_scores->setLinesListener([this](const std::vector<std::string>& lines) {
        if (m_scoresScreen)
            m_scoresScreen->setLines(lines);
    });
}

ScreenFlow::~ScreenFlow()
{
    // However the run ends (the close picture, a stop signal from any screen), a series under
    // way is kept as broken off; after the close picture it has already ended.
    if (m_main)
        m_main->rules().leave();
    // Top-level screens have no Qt parent; they go before the services they use.
    for (const QPointer<HelpScreen>& help : m_helps)
        delete help.data();
    delete m_about.data();
    delete m_progress.data();
    delete m_scoresScreen.data();
    delete m_end.data();
    delete m_main.data();
    delete m_intro.data();
    if (m_music)
        m_music->unload();
}

void ScreenFlow::start()
{
    auto* intro = new IntroScreen(m_scale);
    intro->show();
    start(intro);
}

void ScreenFlow::start(IntroScreen* shown)
{
    m_intro = shown;
    connect(m_intro, &IntroScreen::timeUp, this, &ScreenFlow::runStartUp);
    // Its time may have run out before it was handed over (a machine too busy to start the
    // rest within the screen's time): the program goes on all the same.
    if (!m_intro->startTimer().isActive())
        QTimer::singleShot(0, this, &ScreenFlow::runStartUp);
}

void ScreenFlow::runStartUp()
{
    if (m_main)
        return;

    m_music =
        std::make_unique<MusicHolder>(m_services.midi, m_services.play.session.programFolder());
    m_music->load();

    const std::filesystem::path soundFolder =
        program_folders::sounds(m_services.play.session.programFolder());
    PlayServices play = m_services.play;
    if (m_services.notes)
        play.tellAdult = m_services.notes->sink();
    MainScreen::Services screenServices{
        play, *m_scores, *m_music,
        [soundFolder](const std::string& name) { return loadSoundFile(soundFolder, name); },
        m_services.narrator};
    m_main = new MainScreen(screenServices, m_scale);
    m_main->setAttribute(Qt::WA_DeleteOnClose);
    auto* mascot = new MascotView(m_services.play.dialogs, m_main);
    m_main->setMascot(mascot, [mascot](const std::string& path) { mascot->loadAnimation(path); });
    connect(m_main, &MainScreen::infoRequested, this, &ScreenFlow::openAbout);
    connect(m_main, &MainScreen::helpRequested, this, &ScreenFlow::openHelp);
    connect(m_main, &MainScreen::backgroundClicked, this, &ScreenFlow::closeHelpScreens);
    connect(m_main, &MainScreen::closeRequested, this, &ScreenFlow::closeMainScreen);
    // Open help screens follow the main screen's new scale and place; screens opened later,
    // and the boxes, take it too.
    connect(m_main, &MainScreen::scaleChanged, this, [this](const ui::LayoutScale& scale) {
        m_scale = scale;
        for (HelpScreen* help : helpScreens())
            help->followScale(scale, m_main->layoutOrigin());
        if (m_services.scaleChanged)
            m_services.scaleChanged(scale);
    });
    connect(m_main, &MainScreen::progressRequested, this, &ScreenFlow::openProgress);
    // The name box covers the row: its question and its time wait until the box has gone.
    m_main->rules().setCovered(RowCover::NameBox, true);
    m_main->startSeries();
    showMainScreen();
    // The start-up screen has done its part: some window managers (xfwm4) keep a splash screen
    // above the others, where it would stand between the main screen and the name box.
    if (m_intro)
        m_intro->hide();

    m_services.play.session.setPlayerName(
        m_services.play.dialogs.askText(kNamePrompt, kNameTitle, player_name::kMaxLetters));
    if (m_main) {
        // The name box may have opened before the screen could take the keyboard.
        m_main->activateWindow();
        m_main->rules().childNamed();
        m_main->rules().setCovered(RowCover::NameBox, false);
    }

    if (m_intro)
        m_intro->close();
    delete m_intro.data();
    // Building the screens and the name box leaves much of the heap free: it goes back before
    // the child starts to play, once the box's deferred deletion is done.
    QTimer::singleShot(0, this, &releaseFreeMemory);
}

void ScreenFlow::openAbout()
{
    if (!m_main)
        return;
    // A new about screen each time; the old one, if any, has already been agreed to.
    auto* about = new AboutScreen(m_services.urls, m_scale);
    about->setAttribute(Qt::WA_DeleteOnClose);
    m_about = about;
    connect(about, &AboutScreen::agreed, this, &ScreenFlow::agreeAbout);
    m_main->rules().setCovered(RowCover::About, true);
    showAsMainScreen(about);
    m_main->hide();
}

void ScreenFlow::agreeAbout()
{
    auto* about = qobject_cast<AboutScreen*>(sender());
    if (m_main) {
        showMainScreen();
        m_main->rules().setCovered(RowCover::About, false);
    }
    if (about)
        about->close();
}

void ScreenFlow::openHelp()
{
    // A held or hammered F1 must not pile up screens: beyond a few, the newest comes forward.
    const QList<HelpScreen*> open = helpScreens();
    if (open.size() >= kMostHelpScreens) {
        open.back()->raise();
        return;
    }
    auto* help = new HelpScreen(
        program_folders::data(m_services.play.session.programFolder()) / "Help.txt", m_scale);
    if (m_main) {
        help->setAnchor(m_main->layoutOrigin());
        ui::placeOver(help, m_main);
    }
    m_helps.removeAll(nullptr);
    m_helps.append(help);
    connect(help, &HelpScreen::closed, this, [this, help] {
        m_helps.removeAll(help);
        coverRowWithHelp();
    });
    help->show();
    coverRowWithHelp();
}

IntroScreen* ScreenFlow::introScreen() const
{
    return m_intro;
}
MainScreen* ScreenFlow::mainScreen() const
{
    return m_main;
}
AboutScreen* ScreenFlow::aboutScreen() const
{
    return m_about;
}
ProgressView* ScreenFlow::progressView() const
{
    return m_progress;
}
ScoresScreen* ScreenFlow::scoresScreen() const
{
    return m_scoresScreen;
}
EndScreen* ScreenFlow::endScreen() const
{
    return m_end;
}

QList<HelpScreen*> ScreenFlow::helpScreens() const
{
    QList<HelpScreen*> open;
    for (const QPointer<HelpScreen>& help : m_helps)
        if (help)
            open.append(help.data());
    return open;
}

void ScreenFlow::closeHelpScreens()
{
    const QList<QPointer<HelpScreen>> helps = m_helps;
    m_helps.clear();
    for (const QPointer<HelpScreen>& help : helps)
        if (help)
            help->close();
    coverRowWithHelp();
}

void ScreenFlow::coverRowWithHelp()
{
    if (m_main)
        m_main->rules().setCovered(RowCover::Help, !helpScreens().isEmpty());
}

void ScreenFlow::closeMainScreen()
{
    if (!m_main || m_end || m_scoresScreen || !m_main->passLock())
        return;
    if (m_services.play.dialogs.askYesNo(kCloseQuestion, kCloseTitle, DialogIcon::Information)) {
        m_scoresScreen = new ScoresScreen(m_services.play.session.scoreFile(), m_scale);
        m_scoresScreen->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_scoresScreen, &ScoresScreen::closeRequested, this, [this] {
            openEndScreen();
            if (m_scoresScreen)
                m_scoresScreen->close();
        });
        // In the main screen's mode and place, as the goodbye screen after it.
        showAsMainScreen(m_scoresScreen);
        // It takes the keyboard, so that Enter closes it, also once the main screen is gone.
        QTimer::singleShot(0, m_scoresScreen, [screen = m_scoresScreen.data()] {
            screen->raise();
            screen->activateWindow();
        });
    } else {
        openEndScreen();
    }
    closeHelpScreens();
    // The goodbye screen may come later, from the scores screen, in the same mode.
    rememberMainPlace();
    if (m_main)
        m_main->closeForGood();
}

void ScreenFlow::openProgress()
{
    if (!m_main || m_progress || m_end || m_scoresScreen || !m_main->askParentGate())
        return;
    const QString folder = m_services.programFolder.isEmpty()
                               ? QCoreApplication::applicationDirPath()
                               : m_services.programFolder;
    // On a computer of a class: the teacher's own login shows her whole class.
    ProgressStore* store = &m_services.play.progress;
    if (m_services.classServer != nullptr) {
        TeacherLoginDialog login(*m_services.classServer, m_services.serverNotes, m_main);
        if (login.exec() != QDialog::Accepted || !m_main || m_progress)
            return;
        m_teacher = login.takeClass();
        if (m_teacher)
            store = &m_teacher->store();
    }
    QString why;
    ProgressView* progress =
        openProgressView(folder, *store, SystemClock::instance(), m_services.play.dialogs,
                         m_main->preferences().locked, m_scale, why);
    if (progress == nullptr) {
        std::fprintf(stderr, "zommel: %s\n", qPrintable(why));
        m_services.play.dialogs.showMessage(kNoProgressView, kProgressTitle,
                                            DialogIcon::Exclamation);
        return;
    }
    progress->setAttribute(Qt::WA_DeleteOnClose);
    if (m_services.notes)
        progress->showNotes(*m_services.notes);
    m_progress = progress;
    // Her class's copy (and her login) go with the view.
    connect(progress, &QObject::destroyed, this, [this] { m_teacher.reset(); });
    connect(progress, &ProgressView::lockChanged, this, [this](bool locked) {
        if (m_main)
            m_main->setLocked(locked);
    });
    connect(progress, &ProgressView::childDeleted, this, [this](const QString& key) {
        // The child who plays starts from nothing, as a child never seen before.
        if (m_main &&
            key.toStdString() == SqlProgressStore::childKey(m_services.play.session.playerName()))
            m_main->rules().forgetChild();
    });
    connect(progress, &ProgressView::closeRequested, this, &ScreenFlow::closeProgress);
    // In the main screen's place, as the about screen: the child cannot play meanwhile.
    m_main->rules().setCovered(RowCover::ParentView, true);
    showAsMainScreen(progress);
    m_main->hide();
}

void ScreenFlow::closeProgress()
{
    if (m_main) {
        showMainScreen();
        m_main->rules().setCovered(RowCover::ParentView, false);
    }
    if (m_progress) {
        m_progress->closeForGood();
        // The parent's view and its plots are large, and the child's screens will not reuse
        // that memory soon.
        QTimer::singleShot(0, this, &releaseFreeMemory);
    }
}

void ScreenFlow::openEndScreen()
{
    if (m_end)
        return;
    m_end = new EndScreen(m_services.play.session, m_scale);
    connect(m_end, &EndScreen::timeUp, this, [this] {
        if (m_services.endProgram)
            m_services.endProgram();
    });
    showAsMainScreen(m_end);
    m_services.narrator.say(spoken::goodbye(m_services.play.session.playerName()));
}
