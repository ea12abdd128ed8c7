#pragma once

#include "classserver/ServerFault.h"
#include "exercise/PlayServices.h"
#include "media/Narrator.h"
#include "progress/NoProgressStore.h"
#include "ui/LayoutScale.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include "ui/DesktopPlacement.h"

#include <functional>
#include <memory>

class AboutScreen;
class AdultNotes;
class QWidget;
class Dialogs;
class EndScreen;
class HelpScreen;
class IntroScreen;
class MainScreen;
class MidiPlayer;
class MusicHolder;
class ProgressView;
class ClassServer;
class TeacherClass;
class RandomSource;
class ScoreBook;
class ScoresScreen;
class Session;
class SoundOutput;
class UrlOpener;

// Which screen opens, hides, shows again or closes which, from the start-up screen to the
// goodbye screen that ends the program.
class ScreenFlow final : public QObject {
    Q_OBJECT
public:
    struct Services {
        // Every screen's and the rules' services; the player's name is set in its session once
        // the child has answered the name prompt.
        PlayServices play;
        MidiPlayer& midi;
        UrlOpener& urls;
        // Ends the process; called when the goodbye screen's time is up.
        std::function<void()> endProgram;
        // In an ordinary window of the layout's size instead of maximised.
        bool windowed = false;
        // Speech; by default silent.
        Narrator& narrator = Narrator::none();
        // The scale the screens open at; the main screen may fit it to its size later.
        ui::LayoutScale scale = {};
        // Told each new scale of the main screen (the boxes grow with it).
        std::function<void(const ui::LayoutScale&)> scaleChanged = {};
        // Where the parent's view's module lies; by default beside the program.
        QString programFolder = {};
        // Notes for the adults, which the parent's view shows and which take the faults the child
        // cannot mend; none: those go where play.tellAdult says.
        AdultNotes* notes = nullptr;
        // With a class server set: the parent's view asks the teacher's login of the class.
        ClassServer* classServer = nullptr;
        // Where messages for the adults go.
        ServerNotes serverNotes = {};
    };

    // Help screens open at once; a further F1 opens none.
    static constexpr int kMostHelpScreens = 3;

    explicit ScreenFlow(Services services);
    ~ScreenFlow() override;

    // Program start: the start-up screen appears.
    void start();
    // The same with a start-up screen already shown; the flow owns it from here.
    void start(IntroScreen* shown);

    IntroScreen* introScreen() const;
    MainScreen* mainScreen() const;
    AboutScreen* aboutScreen() const;
    ScoresScreen* scoresScreen() const;
    ProgressView* progressView() const;
    EndScreen* endScreen() const;
    QList<HelpScreen*> helpScreens() const;

private:
    void showMainScreen();
    // In the main screen's mode and at its place.
    void showAsMainScreen(QWidget* screen);
    void rememberMainPlace();
    void runStartUp();
    void openAbout();
    void agreeAbout();
    void openHelp();
    void closeHelpScreens();
    // The row is hidden while any help screen is open.
    void coverRowWithHelp();
    void closeMainScreen();
    void openEndScreen();
    void openProgress();
    void closeProgress();

    Services m_services;
    // The main screen's scale, which every screen opened is given.
    ui::LayoutScale m_scale;
    std::unique_ptr<ScoreBook> m_scores;
    std::unique_ptr<MusicHolder> m_music;
    QPointer<IntroScreen> m_intro;
    QPointer<MainScreen> m_main;
    bool m_mainShownOnce = false;
    // The main screen's mode and window place, which every full-size screen takes.
    ui::ScreenMode m_mode = ui::ScreenMode::Maximised;
    QRect m_windowPlace;
    QPointer<AboutScreen> m_about;
    QList<QPointer<HelpScreen>> m_helps;
    QPointer<ScoresScreen> m_scoresScreen;
    QPointer<EndScreen> m_end;
    QPointer<ProgressView> m_progress;
    // The teacher's class the open view shows; null for this computer's own rows.
    std::unique_ptr<TeacherClass> m_teacher;
};
