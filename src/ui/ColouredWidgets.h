#pragma once

#include "platform/Rgb.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// Labels and buttons with exact colours.
namespace ui {

class LayoutScale;

QColor toQColor(Rgb colour);

// A label with a transparent background unless a background colour is given.
QLabel* makeLabel(QWidget* parent, const QString& text, QRect geometry, Rgb fore, const QFont& font,
                  const Rgb* back = nullptr);
// A push button whose face is exactly the given colour (the Fusion style would draw a gradient),
// its lines drawn at the scale.
QPushButton* makeButton(QWidget* parent, const QString& text, QRect geometry, const QFont& font,
                        const Rgb* face, const LayoutScale& scale);
// The style sheet of such a face at the scale.
QString faceSheet(Rgb colour, const LayoutScale& scale);
void setFaceColour(QWidget* widget, Rgb colour, const LayoutScale& scale);
void setBackground(QWidget* widget, Rgb colour);

} // namespace ui
