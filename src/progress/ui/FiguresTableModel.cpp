/*
 * Answers Qt's questions about a flat, read-only table and leaves the cell texts to the subclass.
 * data() checks the index first and only then calls text(), tip() or isWords(), so those can rely
 * on a row and column that exist.
 */
#include "progress/ui/FiguresTableModel.h"

FiguresTableModel::FiguresTableModel(QStringList headings, int wordColumns, QObject* parent)
    : QAbstractTableModel(parent), m_headings(std::move(headings)),
      m_headingTips(static_cast<std::size_t>(m_headings.size())), m_wordColumns(wordColumns)
{
}

void FiguresTableModel::setHeadingTip(int column, const QString& tip)
{
    // A column without a heading throws std::out_of_range.
    m_headingTips.at(static_cast<std::size_t>(column)) = tip;
}

int FiguresTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no rows beneath them.
    return parent.isValid() ? 0 : rows();
}

int FiguresTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_headings.size());
}

QVariant FiguresTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows() || index.column() >= columnCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::ToolTipRole: {
        const QString t = tip(index.row(), index.column());
        // An invalid variant tells the view there is no tip to show.
        return t.isEmpty() ? QVariant() : QVariant(t);
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(
            (isWords(index.column()) ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter));
    default:
        return {};
    }
}

QVariant FiguresTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_headings[section];
    // A heading without a tip falls through to the base class's answer.
    if (role == Qt::ToolTipRole && !m_headingTips[static_cast<std::size_t>(section)].isEmpty())
        return m_headingTips[static_cast<std::size_t>(section)];
    return QAbstractTableModel::headerData(section, orientation, role);
}
