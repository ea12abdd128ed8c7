#include "platform/system/Widgets.h"

#include "platform/Twips.h"

#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include <cmath>

namespace ui {

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

QRect twipsRect(const TwipsRect& rect)
{
    return twipsRect(rect.left, rect.top, rect.width, rect.height);
}

QColor toQColor(Rgb colour) { return QColor(colour.r, colour.g, colour.b); }

QString qs(const std::string& utf8) { return QString::fromStdString(utf8); }

std::string utf8(const QString& text) { return text.toStdString(); }

QFont layoutFont(FontFace face, double points, bool bold, bool underline)
{
    QFont font;
    switch (face) {
    case FontFace::Arial: font.setFamilies({"Arial", "Liberation Sans"}); break;
    case FontFace::CourierNew: font.setFamilies({"Courier New", "Liberation Mono"}); break;
    case FontFace::TimesNewRoman: font.setFamilies({"Times New Roman", "Liberation Serif"}); break;
    case FontFace::SansSerif: font.setFamilies({"Liberation Sans", "DejaVu Sans"}); break;
    }
    if (face == FontFace::CourierNew)
        font.setStyleHint(QFont::Monospace);
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

void setBackground(QWidget* widget, Rgb colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, toQColor(colour));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QLabel* makeLabel(QWidget* parent, const QString& text, QRect geometry, Rgb fore, const QFont& font,
                  const Rgb* back)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, toQColor(fore));
    label->setPalette(palette);
    if (back)
        setBackground(label, *back);
    else
        label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

void setFaceColour(QWidget* widget, Rgb colour)
{
    widget->setStyleSheet(
        QString("QPushButton { background-color: %1; border: 1px solid #808080; border-radius: 4px; "
                "color: #000000; }"
                "QPushButton:pressed { border: 2px solid #404040; }"
                "QPushButton:focus { border: 2px solid #000080; }")
            .arg(qs(colour.hex())));
}

QPushButton* makeButton(QWidget* parent, const QString& text, QRect geometry, const QFont& font,
                        const Rgb* face)
{
    auto* button = new QPushButton(text, parent);
    button->setGeometry(geometry);
    button->setFont(font);
    if (face)
        setFaceColour(button, *face);
    return button;
}

bool refuseUnwantedClose(QCloseEvent* event, bool wanted)
{
    if (wanted)
        return false;
    event->ignore();
    return true;
}

bool refuseWindowManagerClose(QCloseEvent* event)
{
    return refuseUnwantedClose(event, !event->spontaneous());
}

QIcon programIcon()
{
    QIcon icon(":/pictures/zommel.ico");
    if (icon.isNull())
        icon = QIcon(":/icons/zommel.svg");
    return icon;
}

} // namespace ui
