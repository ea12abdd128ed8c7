#pragma once

#include "platform/Moment.h"
#include "progress/ProgressFigures.h"
#include "progress/ProgressSums.h"
#include "progress/ProgressTimeAxis.h"
#include "ui/LayoutScale.h"

#include <array>
#include <vector>

class QChartView;
class QGraphicsSimpleTextItem;
class QLineSeries;
class QWidget;

// The plots of the parent's view, in its layout box: three per day over the chosen period, and
// in "vanzelf" the child's level over time among bands at how hard each kind of pattern is.
class ProgressCharts {
public:
    ProgressCharts(QWidget* box, const ui::LayoutScale& scale);

    // A plot's time axis, in milliseconds since 1970 (UTC), from the period's first day.
    struct TimeAxis {
        long long fromMs = 0;
        long long toMs = 0;
        std::string firstDay;
        TotalsStep step = TotalsStep::Day;
        std::vector<time_axis::Mark> marks;
    };
    // The period's days up to now, with room for the dots of its first and last day; for a
    // long "alles", its weeks or months.
    static TimeAxis periodAxis(ProgressPeriod period, Moment now,
                               const std::vector<DayTotals>& days);

    void fillDays(const std::vector<DayTotals>& days, TimeAxis period);
    void fillLadder(const std::vector<AbilityPoint>& history, std::vector<KindDifficulty> kinds,
                    TimeAxis period);

    // The kinds' names on the right of the level plot, each at its band, as far as they fit.
    void placeKindNames();

private:
    ui::LayoutScale m_scale;
    std::array<QChartView*, 3> m_days{};
    QChartView* m_abilityChart = nullptr;
    QLineSeries* m_levelLine = nullptr;
    // Each holds its kind's difficulty as data 0.
    std::vector<QGraphicsSimpleTextItem*> m_kindNames;
};
