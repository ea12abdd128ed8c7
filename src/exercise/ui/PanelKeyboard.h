#pragma once

#include <QList>
#include <QPointer>

#include <functional>

class QWidget;
class SettingsPanel;

// The keyboard while the main screen's panels are open: which panel has it, the Tab round
// that stays inside the open ones, and where it goes back once they have all closed.
class PanelKeyboard {
public:
    enum class Panel { None, Settings, Music };

    // The screen and its two panels, and whether each panel is open now.
    PanelKeyboard(QWidget& screen, const SettingsPanel& settings, const QWidget& music,
                  std::function<bool()> settingsOpen, std::function<bool()> musicOpen);

    bool anyOpen() const { return m_settingsOpen() || m_musicOpen(); }
    // The open panel that holds the keyboard, else the one opened last.
    Panel active() const;
    bool inOpenPanel(const QWidget* widget) const;

    // Before a panel opens: where the keyboard is goes back there after the last one closes,
    // unless it is on a tool; the screen takes it then.
    void opening();
    // After it opened: its first control takes the keyboard.
    void opened(Panel panel);
    // After every change of the screen: once no panel is open, the keyboard goes back.
    void follow();
    // Before a shown panel is hidden: if it holds the keyboard, the screen takes it.
    void closing(Panel panel);

    // Tab and Backtab while a panel is open; false when none is, and Tab goes its usual way.
    bool moveFocus(bool next);
    // Enter presses the panel's control that has the keyboard, as Space does.
    void pressFocused();

private:
    // The controls of the open panels that Tab stops at, in Tab order.
    QList<QWidget*> stops() const;

    QWidget& m_screen;
    const SettingsPanel& m_settings;
    const QWidget& m_music;
    std::function<bool()> m_settingsOpen;
    std::function<bool()> m_musicOpen;
    QPointer<QWidget> m_focusBefore;
    Panel m_lastOpened = Panel::None;
    bool m_wereOpen = false;
};
