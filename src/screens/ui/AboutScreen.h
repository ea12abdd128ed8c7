#pragma once

#include "ui/LayoutScale.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class UrlOpener;

// frmGebruik: the makers' logo and addresses and the usage agreement. Its agree button is
// the only way back; the screen only says so (agreed()) and the flow decides what follows.
// The screen shows itself maximised when shown. Its controls carry their layout names
// (imgLogo, lblMail, Text2, cmdSluit, ...) as object names.
class AboutScreen final : public QWidget {
    Q_OBJECT

public:
    explicit AboutScreen(UrlOpener& opener, const ui::LayoutScale& scale = {},
                         QWidget* parent = nullptr);

Q_SIGNALS:
    // The agree button was pressed (click, Alt+A, or Space while it has the focus), or Enter or
    // Escape.
    void agreed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void loadAgreement();
    void openLink(const QObject* link);

    UrlOpener& m_opener;
    ui::LayoutScale m_scale;
    QLabel* m_mailLink = nullptr;
    QLabel* m_webLink = nullptr;
    QPlainTextEdit* m_agreement = nullptr;
    QPushButton* m_agree = nullptr;
};
