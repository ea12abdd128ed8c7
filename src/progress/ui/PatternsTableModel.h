#pragma once

#include "progress/ProgressSums.h"
#include "progress/ui/FiguresTableModel.h"

// One row a pattern and task: its unit (drawn in colour by PatternCirclesDelegate), the task
// ("nadoen", "verder", ...), tries, share right and seconds.
class PatternsTableModel final : public FiguresTableModel {
    Q_OBJECT
public:
    explicit PatternsTableModel(QObject* parent = nullptr);

    void setPatterns(std::vector<PatternTotals> patterns);

protected:
    int rows() const override { return static_cast<int>(m_patterns.size()); }
    QString text(int row, int column) const override;
    QString tip(int row, int column) const override;

private:
    std::vector<PatternTotals> m_patterns;
};
