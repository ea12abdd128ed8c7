#include "exercise/ui/TaskPicture.h"

#include "exercise/TaskTexts.h"
#include "ui/Makers.h"
#include "ui/ScreenColours.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace {

// The picture's colours: letters A to D of its little rows, and the other colours of abstract.
const QColor kRed = ui::toQColor(rgbFromHex(0xFF0000));
const QColor kYellow = ui::toQColor(rgbFromHex(0xFFFF00));
const QColor kBlue = ui::toQColor(rgbFromHex(0x0000FF));
const QColor kGreen = ui::toQColor(rgbFromHex(0x00FF00));

// Lays out little rows in a picture `unit` pixels high: dots of the rows' colours, an arrow
// between the rows (down) or along the row (on), and a frame round some dots.
class Sketch {
public:
    Sketch(QPainter& painter, double unit) : m_painter(painter), m_unit(unit)
    {
        m_painter.setRenderHint(QPainter::Antialiasing);
    }

    double dot() const { return m_unit * 0.36; }
    double step() const { return m_unit * 0.45; }
    // The left of dot `i` of a row beginning at `left`.
    double dotLeft(double left, int i) const { return left + i * step(); }

    void dots(double left, double centreY, std::initializer_list<QColor> colours)
    {
        const qreal outline = std::max(1.0, m_unit / 48);
        m_painter.setPen(QPen(ui::toQColor(screen_colours::kBlack), outline));
        int i = 0;
        for (const QColor& colour : colours) {
            m_painter.setBrush(colour);
            m_painter.drawEllipse(QRectF(dotLeft(left, i++), centreY - dot() / 2, dot(), dot()));
        }
    }

    // An arrow from one point to another, in the line's navy.
    void arrow(QPointF from, QPointF to)
    {
        const QColor navy = ui::toQColor(screen_colours::kNavy);
        const double width = m_unit * 0.09;
        m_painter.setPen(QPen(navy, width, Qt::SolidLine, Qt::RoundCap));
        const QLineF line(from, to);
        const QLineF shaft(from, line.pointAt(1.0 - m_unit * 0.14 / line.length()));
        m_painter.drawLine(shaft);
        QLineF side(to, from);
        side.setLength(m_unit * 0.22);
        QPainterPath head;
        head.moveTo(to);
        for (const double turn : {28.0, -28.0}) {
            QLineF wing = side;
            wing.setAngle(side.angle() + turn);
            head.lineTo(wing.p2());
        }
        head.closeSubpath();
        m_painter.setPen(QPen(navy, width / 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        m_painter.setBrush(navy);
        m_painter.drawPath(head);
    }

    // A rounded frame round dots `first` to `last` of a row.
    void frame(double left, double centreY, int first, int last)
    {
        const double pad = m_unit * 0.06;
        const QRectF round(dotLeft(left, first) - pad, centreY - dot() / 2 - pad,
                           dotLeft(left, last) - dotLeft(left, first) + dot() + 2 * pad,
                           dot() + 2 * pad);
        m_painter.setPen(QPen(ui::toQColor(screen_colours::kNavy), m_unit * 0.06));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRoundedRect(round, pad * 2, pad * 2);
    }

private:
    QPainter& m_painter;
    double m_unit;
};

} // namespace

TaskPicture::TaskPicture(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setTask(Task::Extend);
}

void TaskPicture::setTask(Task task)
{
    const std::string_view name = taskPictureName(task);
    const QString accessible = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    if (accessible != accessibleName())
        setAccessibleName(accessible);
    if (task == m_task)
        return;
    m_task = task;
    update();
}

void TaskPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Drawn in a box three and a half times as wide as high, centred in the widget.
    const double unit = std::min(height() * 1.0, width() / 3.5);
    painter.translate((width() - unit * 3.5) / 2, (height() - unit) / 2);
    Sketch sketch(painter, unit);
    const double top = unit * 0.25;
    const double bottom = unit * 0.75;
    const double rows = unit * 0.5; // where the rows begin, right of the arrow down
    const QPointF downFrom(unit * 0.2, unit * 0.08);
    const QPointF downTo(unit * 0.2, unit * 0.92);
    switch (m_task) {
    case Task::Copy:
        sketch.dots(rows, top, {kRed, kYellow, kRed, kYellow});
        sketch.arrow(downFrom, downTo);
        sketch.dots(rows, bottom, {kRed, kYellow, kRed, kYellow});
        break;
    case Task::Extend: {
        // The row, an arrow along it, and the circles that come next.
        const double middle = unit * 0.5;
        const double left = unit * 0.1;
        sketch.dots(left, middle, {kRed, kYellow, kRed, kYellow});
        const double arrowLeft = sketch.dotLeft(left, 4) + unit * 0.04;
        sketch.arrow(QPointF(arrowLeft, middle), QPointF(arrowLeft + unit * 0.55, middle));
        sketch.dots(arrowLeft + unit * 0.7, middle, {kRed, kYellow});
        break;
    }
    case Task::Abstract:
        sketch.dots(rows, top, {kRed, kYellow, kRed, kYellow});
        sketch.arrow(downFrom, downTo);
        sketch.dots(rows, bottom, {kBlue, kGreen, kBlue, kGreen});
        break;
    case Task::Unit:
        sketch.dots(rows, top, {kRed, kRed, kYellow, kRed, kRed, kYellow});
        sketch.frame(rows, top, 0, 2);
        sketch.arrow(downFrom, downTo);
        sketch.dots(rows, bottom, {kRed, kRed, kYellow});
        break;
    }
}
