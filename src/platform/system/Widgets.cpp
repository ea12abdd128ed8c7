#include "platform/system/Widgets.h"

#include "platform/FileRead.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <cmath>
#include <filesystem>

namespace ui {

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

QRect twipsRect(const TwipsRect& rect)
{
    return twipsRect(rect.left, rect.top, rect.width, rect.height);
}

QColor toQColor(Rgb colour)
{
    return QColor(colour.r, colour.g, colour.b);
}

QString qs(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

std::string utf8(const QString& text)
{
    return text.toStdString();
}

QFont layoutFont(FontFace face, double points, bool bold, bool underline)
{
    QFont font;
    switch (face) {
    case FontFace::Arial:
        font.setFamilies({"Arial", "Liberation Sans"});
        break;
    case FontFace::CourierNew:
        font.setFamilies({"Courier New", "Liberation Mono"});
        break;
    case FontFace::TimesNewRoman:
        font.setFamilies({"Times New Roman", "Liberation Serif"});
        break;
    case FontFace::SansSerif:
        font.setFamilies({"Liberation Sans", "DejaVu Sans"});
        break;
    }
    if (face == FontFace::CourierNew)
        font.setStyleHint(QFont::Monospace);
    font.setPixelSize(textPixels(points * 96.0 / 72.0));
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

QFont dialogFont()
{
    QFont font = QApplication::font();
    const double scale = std::max(1.0, layoutScale());
    if (font.pixelSize() > 0)
        font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * scale)));
    else
        font.setPointSizeF(font.pointSizeF() * scale);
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

int focusFramePixels()
{
    return linePixels(3);
}

namespace {
// Lets the control paint itself, then paints the frame over it.
class FocusFramePainter final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto* control = static_cast<QWidget*>(watched);
        watched->event(event);
        if (control->hasFocus()) {
            QPainter painter(control);
            const int width = focusFramePixels();
            painter.setPen(QPen(toQColor(screen_colours::kFocusFrame), width, Qt::SolidLine,
                                Qt::SquareCap, Qt::MiterJoin));
            painter.setBrush(Qt::NoBrush);
            const qreal inset = width / 2.0;
            painter.drawRect(QRectF(control->rect()).adjusted(inset, inset, -inset, -inset));
        }
        return true;
    }
};
} // namespace

void showFocusFrame(QWidget* control)
{
    static FocusFramePainter painter;
    control->installEventFilter(&painter);
}

void setFaceColour(QWidget* widget, Rgb colour)
{
    widget->setStyleSheet(
        QString(
            "QPushButton { background-color: %1; border: %2px solid #808080; border-radius: %3px; "
            "color: #000000; outline: none; }"
            "QPushButton:pressed { border: %4px solid #404040; }"
            "QPushButton:focus { border: %5px solid %6; }")
            .arg(qs(colour.hex()))
            .arg(linePixels(1))
            .arg(linePixels(4))
            .arg(linePixels(2))
            .arg(focusFramePixels())
            .arg(qs(screen_colours::kFocusFrame.hex())));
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

LayoutBox::LayoutBox(QWidget* screen, int widthTwips, int heightTwips)
    : QWidget(screen), m_widthTwips(widthTwips), m_heightTwips(heightTwips)
{
    setObjectName("layoutBox");
    resize(twips(widthTwips), twips(heightTwips));
    screen->installEventFilter(this);
}

void LayoutBox::rescale(double from)
{
    resize(twips(m_widthTwips), twips(m_heightTwips));
    rescaleWidgets(this, from);
    centre();
}

void LayoutBox::centre()
{
    const QWidget* screen = parentWidget();
    move(std::max(0, (screen->width() - width()) / 2),
         std::max(0, (screen->height() - height()) / 2));
}

bool LayoutBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        centre();
    return QWidget::eventFilter(watched, event);
}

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

PictureLabel::PictureLabel(QWidget* parent) : QLabel(parent)
{
    setScaledContents(true);
}

PictureLabel::~PictureLabel() = default;

namespace {
// The pictures are drawings of some hundred elements in a few kilobytes. A larger source would
// be drawn again at every size the screen takes, each time holding the screen: beyond these
// limits the picture comes from its raster file instead.
constexpr std::size_t kMaxVectorBytes = 256 * 1024;
constexpr qsizetype kMaxVectorElements = 2000;
// A raster picture is decoded once; its file is small too.
constexpr std::size_t kMaxRasterBytes = 8 * 1024 * 1024;

QByteArray readPicture(const QString& file, std::size_t limit)
{
    if (file.startsWith(':')) { // compiled in
        QFile resource(file);
        return resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray();
    }
    // Regular files only, never waiting on opening one (a FIFO in place of a picture).
    const auto bytes = readWholeFile(std::filesystem::path(file.toStdString()), limit);
    return bytes ? QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())) : QByteArray();
}
} // namespace

void PictureLabel::setPicture(const QString& file)
{
    // The old picture goes first, not after the new one has been made beside it.
    clear();
    const QFileInfo raster(file);
    const QString vectorFile = raster.path() + '/' + raster.completeBaseName() + ".svg";
    m_vector.reset();
    const QByteArray vector = readPicture(vectorFile, kMaxVectorBytes);
    if (!vector.isEmpty() && vector.count('<') <= kMaxVectorElements) {
        auto renderer = std::make_unique<QSvgRenderer>(vector);
        if (renderer->isValid())
            m_vector = std::move(renderer);
    }
    // A drawing is made at the size shown and needs no stretching: stretched, the label would
    // keep two more copies of it.
    setScaledContents(!m_vector);
    if (m_vector) {
        renderVector();
        return;
    }
    QPixmap picture;
    picture.loadFromData(readPicture(file, kMaxRasterBytes));
    setPixmap(picture);
}

void PictureLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    if (m_vector)
        renderVector();
}

void PictureLabel::renderVector()
{
    // At device resolution: on a screen with two device pixels to a pixel, twice as many.
    const qreal ratio = devicePixelRatioF();
    const QSize shown = contentsRect().size();
    if (shown.isEmpty())
        return;
    clear();
    QPixmap picture(shown * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    m_vector->render(&painter, QRectF(QPointF(0, 0), QSizeF(shown)));
    painter.end();
    setPixmap(picture);
}

} // namespace ui
