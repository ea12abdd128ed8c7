// The yardstick for ZOMMEL's start-up: a bare Qt window that opens SDL audio and plays the same
// start-up tune, and nothing else. Ends itself at its first frame, like StartupProbe does; with
// --stay it stays open (bench/screen.sh measures it idle).
#include "StartupProbe.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>

#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_Init(SDL_INIT_AUDIO);
    Mix_Music* tune = nullptr;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) == 0) {
        tune = Mix_LoadMUS(
            (QCoreApplication::applicationDirPath() + "/Geluid/cooleys.mid").toUtf8().constData());
        if (tune != nullptr)
            Mix_PlayMusic(tune, -1);
    }
    QLabel window("Zommel");
    window.setObjectName("bare");
    if (argc < 2 || std::strcmp(argv[1], "--stay") != 0)
        endAtFirstFrameOf("bare");
    // The same area as ZOMMEL's main screen: maximised, or the whole desktop without a window
    // manager.
    window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    window.showMaximized();
    return QApplication::exec();
}
