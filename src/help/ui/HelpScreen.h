#pragma once

#include "help/HelpScroll.h"
#include "ui/LayoutScale.h"
#include "ui/LayoutTable.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <filesystem>
#include <vector>

class QPushButton;
namespace ui {
class TextPicture;
}
class QTimer;

// frmHelp: the help text scrolling up over a blue-to-black gradient. Each opening is a fresh
// screen; it deletes itself when closed. "Sluiten" shows once the first pass has ended.
class HelpScreen : public QWidget {
    Q_OBJECT

public:
    explicit HelpScreen(std::filesystem::path helpFile, const ui::LayoutScale& scale = {},
                        QWidget* parent = nullptr);

    // One step of the scroll (the tmrVeld tick). Public so that tests drive it without a clock.
    void tick();
    const help::HelpScroll& scroll() const { return m_scroll; }
    // Places the window relative to the main screen's box of controls at `origin` on the desktop.
    void setAnchor(QPoint origin);
    // The main screen took a new scale: the window is laid out again at that scale and placed
    // relative to the box's new `origin`; the scroll goes on where it was.
    void followScale(const ui::LayoutScale& scale, QPoint origin);
    // The frame on the panel, as last composed.
    const QImage& frame() const { return m_buffer; }

Q_SIGNALS:
    // The screen is closing, by "Sluiten" or from outside.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape closes the screen at any time, as a click on the main screen does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct LineCache {
        QString text;
        float width = 0.0f;
        bool ready = false;
    };

    // Every size of the screen at its scale; the buffers start again.
    void layOut();
    void placeWindow();
    void paintGradient();
    void applyScrollState();
    // The whole text for a screen reader, which cannot read the scrolling picture.
    void giveReadableText();
    void drawLine(QPainter& painter, const help::DrawnLine& line);
    void closeClicked();

    std::filesystem::path m_helpFile;
    help::HelpScroll m_scroll;
    ui::LayoutScale m_scale;
    ui::LayoutTable m_table;
    QPoint m_anchor;
    QImage m_backBuffer; // picBackBuffer: the gradient
    QImage m_buffer;     // picBuffer: the frame being composed
    QFont m_textFont;
    qreal m_textAscent = 0;
    std::vector<LineCache> m_lineCache;
    ui::TextPicture* m_helpPanel = nullptr;
    QPushButton* m_closeButton = nullptr;
    QTimer* m_scrollTimer = nullptr;
};
