/*
 * Turns a list of series into table text, one series per row: setSeries swaps the whole list, text
 * formats a single cell from it.
 */
#include "progress/ui/SeriesTableModel.h"

#include "progress/ProgressFigures.h"
#include "progress/ui/ProgressTables.h"
#include "ui/Text.h"

SeriesTableModel::SeriesTableModel(QObject* parent)
    : FiguresTableModel(
          {"Begonnen", "Instelling", "Oef.", "Goed", "Pnt.", "Verbeterd", "Te laat", "Afloop"}, 2,
          parent)
{
    // Counted from 0, as in text(): 5 is "Verbeterd", 6 "Te laat".
    setHeadingTip(5, "Hoe vaak \"Verbeter\" gedrukt is");
    setHeadingTip(6, "Oefeningen die nagekeken zijn omdat de tijd om was");
}

void SeriesTableModel::setSeries(std::vector<SeriesSummary> series)
{
    // The swap stays inside the reset, so that views drop their indexes into the old rows.
    beginResetModel();
    m_series = std::move(series);
    endResetModel();
}

QString SeriesTableModel::text(int row, int column) const
{
    const SeriesSummary& s = m_series[static_cast<std::size_t>(row)];
    switch (column) {
    case 0:
        return progress_tables::localTime(s.started);
    case 1:
        return ui::qs(figures::seriesSettings(s.colours, s.adaptive, s.timeLimit, s.challenge));
    case 2:
        return QString("%1/%2").arg(s.checked).arg(s.length);
    case 3:
        // Measured against the exercises checked, not the length: 8 right, 10 checked, length 20
        // passes 8 and 10.
        return ui::qs(figures::share(s.right, s.checked));
    case 4:
        return QString::number(s.points);
    case 5:
        return QString::number(s.corrections);
    case 6:
        return QString::number(s.timedOut);
    default:
        return ui::qs(figures::seriesEnd(s.finished, !s.ended.empty()));
    }
}
