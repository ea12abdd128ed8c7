#pragma once

#include "ladder/Ladder.h"
#include "progress/ChildMerge.h"
#include "progress/ChildReport.h"
#include "progress/ProgressFigures.h"
#include "progress/ProgressSums.h"
#include "progress/ui/ProgressScreen.h"
#include "ui/LayoutScale.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Clock;
class ProgressCharts;
class Dialogs;
class ProgressStore;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class ChildrenTableModel;
class PatternsTableModel;
class SeriesTableModel;
class PatternCircles;

// "Voortgang": the parent's view of every child's progress. A list of the children; for the
// chosen one, plots per day (exercises, share right, seconds per exercise) over a period, a
// table per pattern with the hardest first and the recent series, and the ladder of "vanzelf":
// the child's level over time beside how hard each kind of pattern is, on one scale. From here a
// parent exports the exercises, deletes a child's data and locks the gear and the red cross behind
// the parents' question. Every figure is a sum the store makes; the screen only shows them.
class ProgressView final : public ProgressScreen {
    Q_OBJECT
public:
    ProgressView(ProgressStore& store, const Clock& clock, Dialogs& dialogs, bool locked,
                 const ui::LayoutScale& scale = {}, QWidget* parent = nullptr);
    ~ProgressView() override;

    // Where an export goes, asked of the parent; empty when cancelled. The default asks with
    // the platform's file dialog.
    using FileChooser = std::function<QString(const QString& suggested)>;
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    // Which two children become one, asked of the parent; nothing when cancelled.
    using MergeChooser = std::function<std::optional<ChildMergeChoice>()>;
    void setMergeChooser(MergeChooser chooser) { m_chooseMerge = std::move(chooser); }
    // Where the report goes; the default asks with the platform's file dialog.
    void setReportFileChooser(FileChooser chooser) { m_chooseReportFile = std::move(chooser); }

    // The children as last read, and the one shown (its key; empty when none).
    const std::vector<ChildSummary>& children() const { return m_children; }
    const std::string& shownChild() const { return m_shown; }
    void showChild(const std::string& key);
    void setPeriod(ProgressPeriod period);

    // Writes the exercises of the shown child, or of all children, to a file the parent
    // chooses. True when written.
    bool exportExercises(bool allChildren);
    void showNotes(AdultNotes& notes) override;
    // Deletes the shown child after the parent confirms.
    void deleteShownChild();
    // Merges the shown child with another the parent picks, after the parent confirms.
    void mergeShownChild();
    // The shown child's one-page report, as a PDF the parent saves, or on a printer.
    bool saveReport();
    bool printReport();
    void closeForGood() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls(bool locked);
    void loadChildren();
    void showFigures();
    // What the shown child can do now, and this week's play; the period's patterns where they
    // serve (null when they were not read).
    void showLevel(const std::vector<PatternTotals>* periodPatterns);
    void cannotRead();
    void showChallenge();
    void setChallenge(ladder::Challenge challenge);
    void showNotesNow();
    std::optional<ChildReport> shownReport();

    ProgressStore& m_store;
    const Clock& m_clock;
    Dialogs& m_dialogs;
    ui::LayoutScale m_scale;
    FileChooser m_chooseFile;
    MergeChooser m_chooseMerge;
    FileChooser m_chooseReportFile;
    std::vector<ChildSummary> m_children;
    std::string m_shown;
    ProgressPeriod m_period = ProgressPeriod::Month;
    bool m_closing = false;

    QLabel* m_childHeading = nullptr;
    PatternCircles* m_levelCircles = nullptr;
    QLabel* m_levelText = nullptr;
    QLabel* m_weekText = nullptr;
    QTableView* m_childTable = nullptr;
    QTableView* m_patternTable = nullptr;
    QTableView* m_seriesTable = nullptr;
    ChildrenTableModel* m_childrenModel = nullptr;
    PatternsTableModel* m_patternsModel = nullptr;
    SeriesTableModel* m_seriesModel = nullptr;
    std::unique_ptr<ProgressCharts> m_charts;
    std::array<QRadioButton*, 3> m_periods{};
    // "makkelijk", "gewoon", "uitdagend": how hard "vanzelf" is for the child shown.
    std::array<QRadioButton*, 3> m_challenges{};
    QPushButton* m_exportChild = nullptr;
    QPushButton* m_exportAll = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_merge = nullptr;
    QPushButton* m_report = nullptr;
    QPushButton* m_print = nullptr;
    QCheckBox* m_lock = nullptr;
    // The adults' notes, under the lock; hidden while there are none.
    QPlainTextEdit* m_notesText = nullptr;
    AdultNotes* m_notes = nullptr;
    int m_notesWatch = 0;
};
