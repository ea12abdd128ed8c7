#pragma once

#include "platform/Rgb.h"
#include "platform/Twips.h"
#include "ui/ScreenColours.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QRect>
#include <QString>

#include <memory>

class QCloseEvent;
class QPushButton;
class QSvgRenderer;
class QWidget;

// Building blocks shared by every screen: twips geometry, the fonts of the layouts, labels and
// buttons with exact colours.
namespace ui {

// The focus frame's width: three pixels at scale 1, growing with the scale.
int focusFramePixels();
// Draws that frame round the control, over what it draws itself, while it has the keyboard;
// its size and the place of its text stay as they are.
void showFocusFrame(QWidget* control);

QRect twipsRect(int left, int top, int width, int height);
QRect twipsRect(const TwipsRect& rect);
QColor toQColor(Rgb colour);
QString qs(const std::string& utf8);
std::string utf8(const QString& text);

enum class FontFace { Arial, CourierNew, TimesNewRoman, SansSerif };
// Point sizes as the layouts give them (15.75, 12, ...), drawn at 96 dots per inch whatever
// the screen reports and at the run's scale, so that texts keep their place in the layouts.
QFont layoutFont(FontFace face, double points, bool bold = false, bool underline = false);

// The platform's font for message and input boxes, grown with the run's scale (never smaller
// than the platform's own).
QFont dialogFont();

// A label with a transparent background unless a background colour is given.
QLabel* makeLabel(QWidget* parent, const QString& text, QRect geometry, Rgb fore, const QFont& font,
                  const Rgb* back = nullptr);
// A push button whose face is exactly the given colour (the Fusion style would draw a gradient).
QPushButton* makeButton(QWidget* parent, const QString& text, QRect geometry, const QFont& font,
                        const Rgb* face = nullptr);
void setFaceColour(QWidget* widget, Rgb colour);
void setBackground(QWidget* widget, Rgb colour);

// The screens have no close button. A close that the program did not ask for (Alt+F4 from the
// window manager) is refused; `wanted` says whether this close is the program's own. True when
// the close was refused.
bool refuseUnwantedClose(QCloseEvent* event, bool wanted);
// As above, with every close but one from the window manager wanted.
bool refuseWindowManagerClose(QCloseEvent* event);

// The program icon, for the window of every screen.
QIcon programIcon();

// Holds the controls of a screen in a box of the layout's size, centred in the screen (never
// pushed past its top left corner); the margins show the screen's own background.
class LayoutBox : public QWidget {
public:
    LayoutBox(QWidget* screen, int widthTwips, int heightTwips);
    // Redraws every control inside at the run's scale, which was `from` when they were placed.
    void rescale(double from);
    void centre();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_widthTwips;
    int m_heightTwips;
};

// Places, fonts and style sheet line widths of every widget under root, placed at scale `from`,
// drawn again at the run's scale. A widget moved by its screen since the last rescale is taken
// from where it stands now.
void rescaleWidgets(QWidget* root, double from);

// Moves a widget where its screen fits it around its text at this scale, without taking that
// place as the layout's own: the next rescale starts again from the layout.
void placeFitted(QWidget* widget, const QRect& place);

// A picture stretched over its label. Drawn from the SVG beside the named file (beer3.svg beside
// beer3.gif) at the size shown, so that it stays sharp at any scale; where there is none, from
// the file itself, smoothly scaled. A file that cannot be read leaves the label empty.
class PictureLabel : public QLabel {
public:
    explicit PictureLabel(QWidget* parent = nullptr);
    ~PictureLabel() override;
    void setPicture(const QString& file);
    bool drawnFromVector() const { return m_vector != nullptr; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void renderVector();

    std::unique_ptr<QSvgRenderer> m_vector;
};

} // namespace ui
