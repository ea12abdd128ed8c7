#pragma once

#include <QObject>

#include <optional>

class PictureButton;
class QWidget;

// shp1: the pale bar under the exercise with its seven picture buttons, in the main screen's
// layout box. It says which was clicked; the screen decides what follows.
class ToolBar : public QObject {
    Q_OBJECT
public:
    explicit ToolBar(QWidget* box);

    // The loudspeaker as on or off.
    void showMusic(bool on);
    void setMusicChoiceEnabled(bool enabled);

Q_SIGNALS:
    void infoClicked();
    void musicSwitchClicked();
    void musicChoiceClicked();
    void helpClicked();
    void settingsClicked();
    void closeClicked();
    void progressClicked();

private:
    PictureButton* m_musicSwitch = nullptr;
    PictureButton* m_musicChoice = nullptr;
    std::optional<bool> m_musicShownOn;
};
