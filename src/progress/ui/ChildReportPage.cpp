/*
 * Draws a child's report on one page and delivers it as PDF bytes, a saved file or a print job.
 * The PDF and the printer share paintChildReport, so both get the same layout. PageWriter derives
 * a millimetre from the page's width and keeps a running height that text, patterns and rows push
 * down, so the order of calls is the order on paper. Saving makes the whole PDF in memory before
 * it opens the file.
 */
#include "progress/ui/ChildReportPage.h"

#include "progress/ProgressFigures.h"
#include "progress/ProgressTotals.h"
#include "progress/ui/PatternCircles.h"
#include "ui/ColouredWidgets.h"
#include "ui/Text.h"

#include <QBuffer>
#include <QDateTime>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

#include <algorithm>
#include <array>

using ui::qs;

namespace {
// The stamp must carry its Z or offset, since Qt takes one without as local time already. 23:30Z
// reads as 00:30 the next day an hour east of UTC. A stamp that does not parse is shown as it
// came.
QString startedAt(const std::string& isoUtc)
{
    const QDateTime at = QDateTime::fromString(qs(isoUtc), Qt::ISODateWithMs);
    return at.isValid() ? at.toLocalTime().toString("dd-MM-yyyy HH:mm") : qs(isoUtc);
}

// Lays the page out top to bottom, in millimetres.
class PageWriter {
public:
    // The page is taken to be 210 mm wide, as A4 is: 2480 units across make about 11.8 units a
    // millimetre. A narrower page shrinks every distance in proportion, but not the fonts, which
    // are set in points.
    PageWriter(QPainter& painter, const QRectF& page)
        : m_painter(painter), m_page(page), m_mm(page.width() / 210.0), m_y(page.top() + 18 * m_mm)
    {
    }

    double mm(double value) const { return value * m_mm; }
    double left() const { return m_page.left() + mm(20); }
    // The 20 mm of left() is kept on the right as well, which leaves 170 mm of an A4 page.
    double width() const { return m_page.width() - mm(40); }

    void text(const QString& line, double points, bool bold = false, QColor colour = Qt::black)
    {
        QFont font("DejaVu Sans");
        font.setPointSizeF(points);
        font.setBold(bold);
        m_painter.setFont(font);
        m_painter.setPen(colour);
        // Measured and drawn with the same font, room and wrapping, so the height added below is
        // what the wrapped lines really took. The font must be set on the painter before
        // boundingRect().
        const QRectF room(left(), m_y, width(), m_page.bottom() - m_y);
        const QRectF used = m_painter.boundingRect(room, Qt::TextWordWrap, line);
        m_painter.drawText(room, Qt::TextWordWrap, line);
        m_y += used.height() + mm(1.5);
    }

    void heading(const QString& line)
    {
        m_y += mm(5);
        text(line, 14, true, QColor(0x00, 0x00, 0x80));
    }

    // The unit as circles in its colours, then the words beside it.
    void pattern(const std::string& unit, const QString& words, bool bold = false)
    {
        // Four letters take 4 x 6 + 3 x 1.5 = 28.5 mm, so bold words start at 31.5 mm and others
        // at 40 mm. Six letters take 43.5 mm and push the words past the column, to 46.5 mm.
        const double d = mm(6);
        const double x =
            left() + PatternCircles::paint(m_painter, QRectF(left(), m_y, width(), d), unit, d) +
            mm(3);
        QFont font("DejaVu Sans");
        font.setPointSizeF(11);
        font.setBold(bold);
        m_painter.setPen(Qt::black);
        m_painter.setFont(font);
        // The hard patterns' words stand in one column; the level's follow its circles.
        const double wordsLeft = bold ? x : std::max(x, left() + mm(40));
        m_painter.drawText(QRectF(wordsLeft, m_y, left() + width() - wordsLeft, d),
                           Qt::AlignVCenter | Qt::AlignLeft, words);
        m_y += d + mm(2.5);
    }

    // Columns of equal share after the first, which is half as wide again; or as wide as
    // `weights` share them out. The first `wordColumns` are words, on the left; figures stand
    // on the right.
    void row(const QStringList& cells, bool bold = false, const QList<double>& weights = {},
             int wordColumns = 1, double points = 10)
    {
        QFont font("DejaVu Sans");
        font.setPointSizeF(points);
        font.setBold(bold);
        m_painter.setFont(font);
        m_painter.setPen(Qt::black);
        QList<double> shares = weights;
        // Weights that do not match the cells in number, as the empty default, give way to the
        // standard shares. Four cells then weigh 1.5 + 1 + 1 + 1 = 4.5, so the first gets a third
        // of the width. There must be at least one cell, because shares[0] is written.
        if (shares.size() != cells.size()) {
            shares = QList<double>(cells.size(), 1.0);
            shares[0] = 1.5;
        }
        double all = 0;
        for (double share : shares)
            all += share;
        // The metrics are asked for the painter's own device; those of the screen would give a
        // wrong height at a printer's resolution.
        const double h = QFontMetricsF(font, m_painter.device()).height() * 1.3;
        double x = left();
        for (int i = 0; i < cells.size(); ++i) {
            const double w = width() * shares[i] / all;
            // The 2 mm taken off each cell keep a right-aligned figure clear of the words in the
            // next column.
            m_painter.drawText(
                QRectF(x, m_y, w - mm(2), h),
                Qt::AlignVCenter | (i < wordColumns ? Qt::AlignLeft : Qt::AlignRight), cells[i]);
            x += w;
        }
        m_y += h;
        // Bold also marks the heading row, which gets a grey rule beneath it.
        if (bold) {
            m_painter.setPen(QPen(Qt::gray, mm(0.2)));
            m_painter.drawLine(QPointF(left(), m_y), QPointF(left() + width(), m_y));
            m_y += mm(1);
        }
    }

private:
    QPainter& m_painter;
    QRectF m_page;
    double m_mm;
    double m_y;
};
} // namespace

// The painter must already be active on its device; beginning and ending it is the caller's work.
// Its font, pen and hints are put back at the end.
void paintChildReport(QPainter& painter, const QRectF& page, const ChildReport& report)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    PageWriter out(painter, page);
    const QString name = qs(report.name);
    out.text("Verslag van " + name, 22, true, QColor(0x00, 0x00, 0x80));
    out.text("ZOMMEL, " + qs(report.madeOn), 10, false, Qt::darkGray);

    out.heading("Wat " + name + " nu kan");
    // Without a unit there are no circles to draw, and the level is a plain sentence that may
    // wrap.
    if (report.levelUnit.empty())
        out.text(name + " " + qs(report.level) + ".", 12, true);
    else
        out.pattern(report.levelUnit, name + " " + qs(report.level) + ".", true);
    if (!report.levelBasis.empty())
        out.text("(" + qs(report.levelBasis) + ")", 9, false, Qt::darkGray);
    out.text(qs(report.week), 11);

    out.heading("Groei");
    if (report.months.empty()) {
        out.text("Nog niet gespeeld.", 11);
    } else {
        out.text(qs(report.growth), 11);
        out.row({"Maand", "Oefeningen", "Goed", "Seconden"}, true);
        for (const DayTotals& m : report.months)
            out.row({qs(monthInWords(m.day)), QString::number(m.exercises),
                     qs(figures::share(m.right, m.exercises)),
                     qs(figures::seconds(m.averageSeconds))});
    }

    out.heading("Wat nog moeilijk is");
    if (report.hard.empty())
        out.text("Geen patroon ging vaker dan eens mis.", 11);
    // The numbers are filled into the literal before the label is joined to it, so a percent sign
    // in a label is never taken for a place marker.
    for (const PatternTotals& p : report.hard)
        out.pattern(p.unit,
                    qs(patternLabel(p)) + QString(": %1 van de %2 keer goed (%3), %4 seconden")
                                              .arg(p.right)
                                              .arg(p.tried)
                                              .arg(qs(figures::share(p.right, p.tried)),
                                                   qs(figures::seconds(p.averageSeconds))));

    out.heading("Laatste reeksen");
    if (report.lastSeries.empty()) {
        out.text("Nog geen reeks.", 11);
    } else {
        // The shares add up to 11, so on 170 mm the first column gets 2.2 / 11, or 34 mm. Heading
        // and rows must use the same list and the same two word columns to line up.
        const QList<double> widths = {2.2, 2.7, 0.8, 0.8, 1.0, 1.3, 1.0, 1.2};
        out.row(
            {"Begonnen", "Instelling", "Oef.", "Goed", "Punten", "Verbeterd", "Te laat", "Afloop"},
            true, widths, 2, 9);
        for (const SeriesSummary& s : report.lastSeries)
            out.row({startedAt(s.started),
                     qs(figures::seriesSettings(s.colours, s.adaptive, s.timeLimit, s.challenge)),
                     QString("%1/%2").arg(s.checked).arg(s.length),
                     qs(figures::share(s.right, s.checked)), QString::number(s.points),
                     QString::number(s.corrections), QString::number(s.timedOut),
                     qs(figures::seriesEnd(s.finished, !s.ended.empty()))},
                    false, widths, 2, 9);
    }
    painter.restore();
}

QByteArray childReportPdf(const ChildReport& report)
{
    QByteArray bytes;
    {
        // The inner block ends the writer before the buffer it writes to, and both before `bytes`
        // is returned.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // The page's margins are PageWriter's own. With none here the viewport is the full sheet,
        // which its 210 mm scale counts on. Size, margins and resolution are set before the
        // painter begins, as the viewport follows from them.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(300);
        writer.setTitle("Verslag van " + qs(report.name));
        writer.setCreator("ZOMMEL");
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        paintChildReport(painter, QRectF(painter.viewport()), report);
        painter.end();
    }
    return bytes;
}

bool saveChildReport(const ChildReport& report, const QString& file)
{
    const QByteArray pdf = childReportPdf(report);
    // Stops before the file is touched, so an earlier report of that name stays.
    if (pdf.isEmpty())
        return false;
    // QSaveFile writes to a temporary file and puts it in place at commit(); after a short write
    // or a cancel the old file is still whole.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

bool aPrinterIsSetUp()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool printChildReport(QWidget* parent, const ChildReport& report)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName("Verslag van " + qs(report.name));
    // The dialog works on this same printer object, so what is chosen there holds for the painter
    // that begins on it below.
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle("Verslag afdrukken");
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The painter's origin is the corner of the printable area, not of the sheet, so only the size
    // of pageRect() is used; its offset would move the page twice.
    paintChildReport(painter, QRectF(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size()),
                     report);
    return painter.end();
}
