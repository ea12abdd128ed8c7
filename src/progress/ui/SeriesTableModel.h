#pragma once

#include "progress/ProgressSums.h"
#include "progress/ui/FiguresTableModel.h"

// The recent series, newest first: when begun, what they were played with, exercises, share
// right, points, corrections, time-outs and how they ended.
class SeriesTableModel final : public FiguresTableModel {
    Q_OBJECT
public:
    explicit SeriesTableModel(QObject* parent = nullptr);

    void setSeries(std::vector<SeriesSummary> series);

protected:
    int rows() const override { return static_cast<int>(m_series.size()); }
    QString text(int row, int column) const override;

private:
    std::vector<SeriesSummary> m_series;
};
