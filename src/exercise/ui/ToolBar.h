#pragma once

#include "ui/LayoutTable.h"

#include <QObject>

#include <optional>

class PictureButton;
class QWidget;

// shp1: the pale bar under the exercise with its seven picture buttons, in the main screen's
// layout box. It says which was clicked; the screen decides what follows.
class ToolBar : public QObject {
    Q_OBJECT
public:
    ToolBar(QWidget* box, const ui::LayoutScale& scale);

    // The loudspeaker as on or off.
    void showMusic(bool on);
    void setMusicChoiceEnabled(bool enabled);
    // The bar and its buttons at the scale.
    void layOut(const ui::LayoutScale& scale);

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
    ui::LayoutTable m_table;
};
