#include "exercise/ui/PanelKeyboard.h"

#include "exercise/ui/PictureButton.h"
#include "exercise/ui/SettingsPanel.h"

#include <QAbstractButton>
#include <QWidget>

PanelKeyboard::PanelKeyboard(QWidget& screen, const SettingsPanel& settings, const QWidget& music,
                             std::function<bool()> settingsOpen, std::function<bool()> musicOpen)
    : m_screen(screen), m_settings(settings), m_music(music),
      m_settingsOpen(std::move(settingsOpen)), m_musicOpen(std::move(musicOpen))
{
}

PanelKeyboard::Panel PanelKeyboard::active() const
{
    const QWidget* focus = m_screen.focusWidget();
    if (focus && m_musicOpen() && m_music.isAncestorOf(focus))
        return Panel::Music;
    if (focus && inOpenPanel(focus))
        return Panel::Settings;
    if (m_lastOpened == Panel::Music && m_musicOpen())
        return Panel::Music;
    if (m_settingsOpen())
        return Panel::Settings;
    return m_musicOpen() ? Panel::Music : Panel::None;
}

bool PanelKeyboard::inOpenPanel(const QWidget* widget) const
{
    if (m_musicOpen() && m_music.isAncestorOf(widget))
        return true;
    return m_settingsOpen() && m_settings.contains(widget);
}

void PanelKeyboard::opening()
{
    if (anyOpen())
        return;
    // Never back to a tool, the one that opened the panel above all: Enter there would open it
    // again at once. The screen takes the keyboard then, and Enter goes on with the row.
    QWidget* focus = m_screen.focusWidget();
    m_focusBefore = qobject_cast<PictureButton*>(focus) ? nullptr : focus;
}

void PanelKeyboard::opened(Panel panel)
{
    m_lastOpened = panel;
    for (QWidget* stop : stops()) {
        if ((panel == Panel::Music) == m_music.isAncestorOf(stop)) {
            stop->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void PanelKeyboard::closing(Panel panel)
{
    // A panel that closes while it holds the keyboard hands it to the screen, not to the next
    // tool: that would show a focus frame nobody asked for with Tab.
    const QWidget* focus = m_screen.focusWidget();
    if ((panel == Panel::Settings && m_settings.showsWith(focus)) ||
        (panel == Panel::Music && m_music.isVisible() && m_music.isAncestorOf(focus)))
        m_screen.setFocus(Qt::OtherFocusReason);
}

void PanelKeyboard::follow()
{
    const bool open = anyOpen();
    if (m_wereOpen && !open) {
        QWidget* back = m_focusBefore;
        m_focusBefore = nullptr;
        if (back && back->isVisibleTo(&m_screen) && back->isEnabled())
            back->setFocus(Qt::OtherFocusReason);
        else
            m_screen.setFocus(Qt::OtherFocusReason);
    }
    m_wereOpen = open;
}

QList<QWidget*> PanelKeyboard::stops() const
{
    QList<QWidget*> stops;
    if (!anyOpen())
        return stops;
    // In the screen's own Tab order, from the screen round to it again.
    for (QWidget* w = m_screen.nextInFocusChain(); w && w != &m_screen; w = w->nextInFocusChain())
        if (inOpenPanel(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&m_screen) &&
            w->isEnabled())
            stops << w;
    return stops;
}

bool PanelKeyboard::moveFocus(bool next)
{
    const QList<QWidget*> all = stops();
    if (all.isEmpty())
        return false;
    const qsizetype at = all.indexOf(m_screen.focusWidget());
    const qsizetype count = all.size();
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    all[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void PanelKeyboard::pressFocused()
{
    if (auto* button = qobject_cast<QAbstractButton*>(m_screen.focusWidget());
        button && inOpenPanel(button) && button->isEnabled())
        button->click();
}
