#pragma once

#include "ui/LayoutScale.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class Session;

// frmEinde: "Bedankt," and the player's name, a picture and the closing words. Its timer
// starts when the screen is made and fires once, 3500 ms later; the flow then ends the
// program. The screen shows itself maximised when shown. Its controls carry their layout
// names (imgEinde, Label2, lblNaam, Label1, Line1, Line2) as object names.
class EndScreen final : public QWidget {
    Q_OBJECT

public:
    // Thanks the session's player, with the goodbye picture from its program folder.
    explicit EndScreen(const Session& session, const ui::LayoutScale& scale = {},
                       QWidget* parent = nullptr);

    // Timer1, for tests that want it to fire without waiting the full time.
    QTimer& endTimer() { return m_endTimer; }

Q_SIGNALS:
    // The time on this screen is up: the program should end now.
    void timeUp();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ui::LayoutScale m_scale;
    QTimer m_endTimer;
};
