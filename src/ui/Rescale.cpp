#include "ui/Rescale.h"

#include "platform/Twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {
// What a rescale last set on a widget, and the same in pixels at scale 1.
constexpr const char* kBaseGeometry = "zommelBaseGeometry";
constexpr const char* kSetGeometry = "zommelSetGeometry";
constexpr const char* kBaseFont = "zommelBaseFont";
constexpr const char* kSetFont = "zommelSetFont";
constexpr const char* kBaseSheet = "zommelBaseSheet";
constexpr const char* kSetSheet = "zommelSetSheet";

int scaled(double atOne)
{
    return static_cast<int>(std::lround(atOne * layoutScale()));
}

QString scaledSheet(const QString& sheet, double by)
{
    static const QRegularExpression pixels(QStringLiteral("(\\d+(?:\\.\\d+)?)px"));
    QString out;
    qsizetype last = 0;
    for (auto it = pixels.globalMatch(sheet); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += sheet.mid(last, match.capturedStart() - last);
        out += QString::number(match.captured(1).toDouble() * by, 'g', 8) + "px";
        last = match.capturedEnd();
    }
    return out + sheet.mid(last);
}
} // namespace

namespace {
void rescaleOne(QWidget* widget, double from)
{
    QRectF base = widget->property(kBaseGeometry).toRectF();
    if (widget->geometry() != widget->property(kSetGeometry).toRect()) {
        const QRectF now(widget->geometry());
        base = QRectF(now.x() / from, now.y() / from, now.width() / from, now.height() / from);
    }
    QRect place(scaled(base.x()), scaled(base.y()), scaled(base.width()), scaled(base.height()));
    widget->setGeometry(place);
    widget->setProperty(kBaseGeometry, base);

    if (widget->testAttribute(Qt::WA_SetFont) && widget->font().pixelSize() > 0) {
        QFont font = widget->font();
        double baseSize = widget->property(kBaseFont).toDouble();
        if (font.pixelSize() != widget->property(kSetFont).toInt())
            baseSize = font.pixelSize() / from;
        font.setPixelSize(textPixels(baseSize));
        widget->setFont(font);
        widget->setProperty(kBaseFont, baseSize);
        widget->setProperty(kSetFont, font.pixelSize());
    }

    const QString sheet = widget->styleSheet();
    if (!sheet.isEmpty()) {
        QString baseSheet = widget->property(kBaseSheet).toString();
        if (sheet != widget->property(kSetSheet).toString())
            baseSheet = scaledSheet(sheet, 1.0 / from);
        const QString now = scaledSheet(baseSheet, layoutScale());
        widget->setStyleSheet(now);
        widget->setProperty(kBaseSheet, baseSheet);
        widget->setProperty(kSetSheet, now);
    }

    // Font sizes are whole pixels and do not grow exactly with the scale: a line of text or a
    // check box that fitted its text keeps fitting it.
    const auto* label = qobject_cast<QLabel*>(widget);
    const bool textLine = label && !label->wordWrap() && !label->text().isEmpty();
    if (textLine || qobject_cast<QCheckBox*>(widget)) {
        const QSize text = widget->sizeHint();
        place.setWidth(std::max(place.width(), textLine ? text.width() : 0));
        place.setHeight(std::max(place.height(), text.height()));
        widget->setGeometry(place);
    }
    widget->setProperty(kSetGeometry, place);
}
} // namespace

void placeFitted(QWidget* widget, const QRect& place)
{
    // A widget never rescaled yet stands at its layout place now: that is its base.
    if (!widget->property(kBaseGeometry).isValid()) {
        const QRectF laid(widget->geometry());
        const double s = layoutScale();
        widget->setProperty(
            kBaseGeometry, QRectF(laid.x() / s, laid.y() / s, laid.width() / s, laid.height() / s));
    }
    widget->setGeometry(place);
    widget->setProperty(kSetGeometry, place);
}

void rescaleWidgets(QWidget* root, double from)
{
    for (QObject* child : root->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Windows keep their own place; the inner parts of a list or a text box (qt_...) are
        // laid out by their owner.
        if (!widget || widget->isWindow() || widget->objectName().startsWith("qt_"))
            continue;
        rescaleOne(widget, from);
        rescaleWidgets(widget, from);
    }
}

} // namespace ui
