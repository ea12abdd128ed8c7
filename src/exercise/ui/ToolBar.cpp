#include "exercise/ui/ToolBar.h"

#include "exercise/ui/PanelControls.h"
#include "exercise/ui/PictureButton.h"
#include "ui/ColouredWidgets.h"

ToolBar::ToolBar(QWidget* box, const ui::LayoutScale& scale) : QObject(box)
{
    auto* bar = new QWidget(box);
    bar->setObjectName("shp1");
    m_table.place(bar, {240, 7440, 5175, 855});
    ui::setBackground(bar, screen_colours::kPaleYellow);

    struct Tool {
        const char* name;
        const char* picture;
        int left;
        const char* tooltip;
        const char* accessibleName; // for screen readers, which would spell out the capitals
        const char* description;    // the tooltip as screen readers say it
        void (ToolBar::*clicked)();
        PictureButton** keep = nullptr; // where the bar keeps the button, if it needs it
    };
    const Tool tools[] = {
        {"imgInfo", "info.gif", 360, "Over VELUNO", "Over Veluno",
         "Wie het programma maakte, en de gebruiksovereenkomst", &ToolBar::infoClicked},
        {"imgMuziek", "muziek.gif", 1080, "MUZIEK : aan / uit", "Muziek", "Muziek aan of uit",
         &ToolBar::musicSwitchClicked, &m_musicSwitch},
        {"imgMuziek2", "muziek2.gif", 1800, "ACHTERGRONDMUZIEK : maak je keuze",
         "Kies de achtergrondmuziek", "Achtergrondmuziek: maak je keuze",
         &ToolBar::musicChoiceClicked, &m_musicChoice},
        {"imgHelp", "help.gif", 2520, "HELP : Uitleg", "Uitleg (F1)", "Help: uitleg",
         &ToolBar::helpClicked},
        {"imgInstellen", "instellen.gif", 3240, "INSTELLINGEN", "Instellingen",
         "Instellingen: kleuren, oefeningen, tijd, geluiden en hulpjes", &ToolBar::settingsClicked},
        {"imgSluiten", "sluiten.gif", 3960, "AFSLUITEN", "Afsluiten", "Het programma afsluiten",
         &ToolBar::closeClicked},
        {"imgVoortgang", "voortgang.gif", 4680, "VOORTGANG : voor ouders",
         "Voortgang, voor ouders (F9)", "Voor ouders en leerkrachten: wat elk kind gespeeld heeft",
         &ToolBar::progressClicked},
    };
    for (const Tool& tool : tools) {
        auto* button = new PictureButton(QString(":/pictures/") + tool.picture, tool.tooltip, box);
        button->setObjectName(tool.name);
        button->setAccessibleName(tool.accessibleName);
        button->setAccessibleDescription(tool.description);
        m_table.place(button, {tool.left, 7560, 630, 630});
        connect(button, &PictureButton::clicked, this, tool.clicked);
        if (tool.keep)
            *tool.keep = button;
    }
    layOut(scale);
}

void ToolBar::layOut(const ui::LayoutScale& scale)
{
    m_table.apply(scale);
}

void ToolBar::showMusic(bool on)
{
    if (m_musicShownOn == on)
        return;
    m_musicShownOn = on;
    m_musicSwitch->setPicture(on ? ":/pictures/muziek.gif" : ":/pictures/muziek-uit.gif");
    m_musicSwitch->setOn(on);
}

void ToolBar::setMusicChoiceEnabled(bool enabled)
{
    m_musicChoice->setEnabled(enabled);
}
