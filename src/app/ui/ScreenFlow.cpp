#include "app/ui/ScreenFlow.h"

#include "app/ui/IntroScreen.h"
#include "exercise/ui/MainScreen.h"
#include "help/ui/HelpScreen.h"
#include "media/MusicHolder.h"
#include "media/Narrator.h"
#include "media/SoundFile.h"
#include "media/SpokenText.h"
#include "media/ui/MascotView.h"
#include "platform/Dialogs.h"
#include "platform/Session.h"
#include "platform/Twips.h"
#include "scores/ScoreBook.h"
#include "scores/ui/ScoresScreen.h"
#include "screens/ui/AboutScreen.h"
#include "screens/ui/EndScreen.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
const char* const kNamePrompt = "Vul even je naam in. (maximum 15 tekens a.u.b.)\r\n\r\n"
                                "Gebruik in dit scherm even de knop 'HELP'\r\n"
                                "voor iets meer uitleg bij dit programma.";
const char* const kNameTitle = "JE NAAM IS ...";
const char* const kCloseQuestion = "Wil je de 10 hoogste scores zien ?";
const char* const kCloseTitle = "EINDE.";
} // namespace

void ScreenFlow::showMainScreen()
{
    if (m_services.windowed && !m_mainShownOnce)
        m_main->resize(twips(kMainBoxWidthTwips), twips(kMainBoxHeightTwips));
    m_mainShownOnce = true;
    showAsMainScreen(m_main);
}

void ScreenFlow::showAsMainScreen(QWidget* screen)
{
    if (m_services.windowed) {
        // An ordinary window; the about and goodbye screens take the main screen's place.
        if (screen != m_main && m_main)
            screen->setGeometry(m_main->geometry());
        screen->showNormal();
        return;
    }
    // Maximised; where no window manager maximises, the screen still covers the desktop.
    if (const QScreen* desktop = QGuiApplication::primaryScreen())
        screen->setGeometry(desktop->availableGeometry());
    screen->showMaximized();
}

ScreenFlow::ScreenFlow(Services services)
    : m_services(std::move(services)),
      m_scores(std::make_unique<ScoreBook>(m_services.session, m_services.dialogs))
{
    // A scores screen that is open shows every new score at once.
    m_scores->setLinesListener([this](const std::vector<std::string>& lines) {
        if (m_scoresScreen)
            m_scoresScreen->setLines(lines);
    });
}

ScreenFlow::~ScreenFlow()
{
    // Top-level screens have no Qt parent; they go before the services they use.
    for (const QPointer<HelpScreen>& help : m_helps)
        delete help.data();
    delete m_about.data();
    delete m_scoresScreen.data();
    delete m_end.data();
    delete m_main.data();
    delete m_intro.data();
    if (m_music)
        m_music->Unload();
}

void ScreenFlow::start()
{
    m_intro = new IntroScreen;
    connect(m_intro, &IntroScreen::timeUp, this, &ScreenFlow::runStartUp);
    m_intro->show();
}

void ScreenFlow::runStartUp()
{
    if (m_main)
        return;

    m_music = std::make_unique<MusicHolder>(m_services.midi, m_services.session.programFolder());
    m_music->Load();
    m_music->StartDefaultTune();
    m_music->ToggleMusic();
    m_music->ToggleMusic();

    const std::filesystem::path soundFolder = m_services.session.programFolder() / "Geluid";
    MainScreen::Services screenServices{
        m_services.random,
        m_services.sound,
        m_services.dialogs,
        *m_scores,
        *m_music,
        [soundFolder](const std::string& name) { return LoadSoundFile(soundFolder, name); },
        m_services.session,
        m_services.narrator,
        m_services.preferences,
        m_services.progress};
    m_main = new MainScreen(screenServices);
    m_main->setAttribute(Qt::WA_DeleteOnClose);
    auto* mascot = new MascotView(m_services.dialogs, m_main);
    m_main->setMascot(mascot, [mascot](const std::string& path) { mascot->LoadAnimation(path); });
    connect(m_main, &MainScreen::infoRequested, this, &ScreenFlow::openAbout);
    connect(m_main, &MainScreen::helpRequested, this, &ScreenFlow::openHelp);
    connect(m_main, &MainScreen::backgroundClicked, this, &ScreenFlow::closeHelpScreens);
    connect(m_main, &MainScreen::closeRequested, this, &ScreenFlow::closeMainScreen);
    m_main->FormLoad();
    showMainScreen();

    m_services.session.setPlayerName(m_services.dialogs.askText(kNamePrompt, kNameTitle));

    if (m_intro)
        m_intro->close();
    delete m_intro.data();
}

void ScreenFlow::openAbout()
{
    if (!m_main)
        return;
    // A new about screen each time; the old one, if any, has already been agreed to.
    auto* about = new AboutScreen(m_services.urls);
    about->setAttribute(Qt::WA_DeleteOnClose);
    m_about = about;
    connect(about, &AboutScreen::agreed, this, &ScreenFlow::agreeAbout);
    showAsMainScreen(about);
    m_main->hide();
}

void ScreenFlow::agreeAbout()
{
    auto* about = qobject_cast<AboutScreen*>(sender());
    if (m_main)
        showMainScreen();
    if (about)
        about->close();
}

void ScreenFlow::openHelp()
{
    auto* help = new HelpScreen(m_services.session.programFolder() / "Data" / "Help.txt");
    if (m_main)
        help->setAnchor(m_main->layoutOrigin());
    m_helps.append(help);
    help->show();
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
}

void ScreenFlow::closeMainScreen()
{
    if (!m_main || m_end || m_scoresScreen)
        return;
    if (m_services.dialogs.askYesNo(kCloseQuestion, kCloseTitle, DialogIcon::Information)) {
        m_scoresScreen = new ScoresScreen(m_services.session.scoreFile());
        m_scoresScreen->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_scoresScreen, &ScoresScreen::closeRequested, this, [this] {
            openEndScreen();
            if (m_scoresScreen)
                m_scoresScreen->close();
        });
        m_scoresScreen->show();
    } else {
        openEndScreen();
    }
    closeHelpScreens();
    if (m_main)
        m_main->closeForGood();
}

void ScreenFlow::openEndScreen()
{
    if (m_end)
        return;
    m_end = new EndScreen(m_services.session);
    connect(m_end, &EndScreen::timeUp, this, [this] {
        if (m_services.endProgram)
            m_services.endProgram();
    });
    showAsMainScreen(m_end);
    if (m_services.narrator)
        m_services.narrator->say(spoken::goodbye(m_services.session.playerName()));
}
