#include "progress/ui/PatternsTableModel.h"

#include "progress/ProgressFigures.h"
#include "progress/ProgressWords.h"
#include "ui/Text.h"

PatternsTableModel::PatternsTableModel(QObject* parent)
    : FiguresTableModel({"Patroon", "Kleuren", "Oef.", "Goed", "Sec."}, 1, parent)
{
}

void PatternsTableModel::setPatterns(std::vector<PatternTotals> patterns)
{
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
        return QString::number(p.colours);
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
    return column == 0 ? ui::qs(spacedUnit(m_patterns[static_cast<std::size_t>(row)].unit))
                       : QString();
}
