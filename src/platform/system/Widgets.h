#pragma once

#include "platform/Rgb.h"
#include "platform/Twips.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QCloseEvent;
class QLabel;
class QPushButton;
class QWidget;

// Building blocks shared by every screen: twips geometry, the fonts of the layouts, labels and
// buttons with exact colours.
namespace ui {

// The grey behind every screen.
inline constexpr Rgb kScreenBackground = rgbFromHex(0xE0E0E0);

QRect twipsRect(int left, int top, int width, int height);
QRect twipsRect(const TwipsRect& rect);
QColor toQColor(Rgb colour);
QString qs(const std::string& utf8);
std::string utf8(const QString& text);

enum class FontFace { Arial, CourierNew, TimesNewRoman, SansSerif };
// Point sizes as the layouts give them (15.75, 12, ...), drawn at 96 dots per inch whatever
// the screen reports, so that texts keep their place in the fixed layouts.
QFont layoutFont(FontFace face, double points, bool bold = false, bool underline = false);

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

} // namespace ui
