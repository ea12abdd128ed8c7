/*
 * Turns the list of children into table cells, with the summaries kept whole so that their order
 * is the row order; FiguresTableModel handles roles, alignment and headings.
 */
#include "progress/ui/ChildrenTableModel.h"

#include "progress/ProgressFigures.h"
#include "progress/ui/ProgressTables.h"
#include "ui/Text.h"

ChildrenTableModel::ChildrenTableModel(QObject* parent)
    : FiguresTableModel({"Naam", "Laatst", "Oef.", "Goed"}, 1, parent)
{
}

void ChildrenTableModel::setChildren(std::vector<ChildSummary> children)
{
    // The list may change only between these two calls: views then drop their old indexes and
    // count the rows anew.
    beginResetModel();
    m_children = std::move(children);
    endResetModel();
}

QString ChildrenTableModel::text(int row, int column) const
{
    // The row is not checked here; data() of the base does that before it asks.
    const ChildSummary& c = m_children[static_cast<std::size_t>(row)];
    switch (column) {
    case 0:
        return progress_tables::shownName(c.name);
    case 1:
        return progress_tables::localTime(c.lastPlayed);
    case 2:
        return QString::number(c.exercises);
    default:
        return ui::qs(figures::share(c.right, c.exercises));
    }
}

QString ChildrenTableModel::tip(int row, int column) const
{
    return column == 0 ? ui::qs(m_children[static_cast<std::size_t>(row)].name) : QString();
}
