#pragma once

#include "progress/ProgressSums.h"
#include "progress/ui/FiguresTableModel.h"

// The children's list: name (whole up to progress_tables::kWholeNameLetters, the whole name its
// tip), when last played, exercises and share right.
class ChildrenTableModel final : public FiguresTableModel {
    Q_OBJECT
public:
    explicit ChildrenTableModel(QObject* parent = nullptr);

    void setChildren(std::vector<ChildSummary> children);
    const std::vector<ChildSummary>& children() const { return m_children; }

protected:
    int rows() const override { return static_cast<int>(m_children.size()); }
    QString text(int row, int column) const override;
    QString tip(int row, int column) const override;

private:
    std::vector<ChildSummary> m_children;
};
