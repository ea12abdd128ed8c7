/*
 * Keeps one vector of totals and turns it into table cells on demand: text() formats a figure when
 * a cell is asked for, and tip() spells out the unit of the first column alone.
 */
#include "progress/ui/PatternsTableModel.h"

#include "progress/ProgressColumns.h"
#include "progress/ProgressFigures.h"
#include "progress/ProgressWords.h"
#include "ui/Text.h"

PatternsTableModel::PatternsTableModel(QObject* parent)
    : FiguresTableModel({"Patroon", "Taak", "Oef.", "Goed", "Sec."}, 2, parent)
{
}

void PatternsTableModel::setPatterns(std::vector<PatternTotals> patterns)
{
    // The vector changes only between these two calls, so an attached view drops its old row
    // numbers before text() indexes the new rows.
    beginResetModel();
    m_patterns = std::move(patterns);
    endResetModel();
}

QString PatternsTableModel::text(int row, int column) const
{
    const PatternTotals& p = m_patterns[static_cast<std::size_t>(row)];
    switch (column) {
    case 0:
        return ui::qs(p.unit);
    case 1:
        // Its colours show in the circles; what the rows asked does not.
        return ui::qs(std::string(taskWord(p.task)));
    case 2:
        return QString::number(p.tried);
    case 3:
        return ui::qs(figures::share(p.right, p.tried));
    default:
        return ui::qs(figures::seconds(p.averageSeconds));
    }
}

QString PatternsTableModel::tip(int row, int column) const
{
    // The circles' letters, as a parent reads them.
    return column == 0 ? ui::qs(patternLabel(m_patterns[static_cast<std::size_t>(row)]))
                       : QString();
}
