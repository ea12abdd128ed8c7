#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

// What the view's tables have in common: fixed headings (each with a tip where its short word
// needs one), words on the left and figures on the right. Each table says its rows' texts.
class FiguresTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The first `wordColumns` columns are words, the rest figures.
    FiguresTableModel(QStringList headings, int wordColumns, QObject* parent = nullptr);

    void setHeadingTip(int column, const QString& tip);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
    virtual int rows() const = 0;
    virtual QString text(int row, int column) const = 0;
    virtual QString tip(int /*row*/, int /*column*/) const { return {}; }
    // Words that stand among the figures, on the left.
    virtual bool isWords(int column) const { return column < m_wordColumns; }

private:
    QStringList m_headings;
    std::vector<QString> m_headingTips;
    int m_wordColumns = 1;
};
