/*
 * Runs the parent's window, from choosing a child to showing, exporting, merging and wiping what
 * is kept of that child. The constructor builds the controls once and then loads the children;
 * from there loadChildren() leads to showChild(), which leads to showChallenge() and
 * showFigures(). The key in m_shown and the period in m_period decide what each refresh reads from
 * the store. Code that sets a control itself blocks that control's signals, so that a refresh does
 * not start another or write to the store. Closing is only requested here, until closeForGood()
 * allows it.
 */
#include "progress/ui/ProgressView.h"

#include "platform/AdultNotes.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "progress/ProgressStore.h"
#include "progress/ProgressWords.h"
#include "progress/system/ProgressExport.h"
#include "progress/ui/ChildMergeDialog.h"
#include "progress/ui/ChildReportPage.h"
#include "progress/ui/ChildrenTableModel.h"
#include "progress/ui/PatternCircles.h"
#include "progress/ui/PatternCirclesDelegate.h"
#include "progress/ui/PatternsTableModel.h"
#include "progress/ui/ProgressCharts.h"
#include "progress/ui/ProgressTables.h"
#include "progress/ui/ScaledControls.h"
#include "progress/ui/SeriesTableModel.h"
#include "ui/ColouredWidgets.h"
#include "ui/FocusFrame.h"
#include "ui/Fonts.h"
#include "ui/LayoutBox.h"
#include "ui/LayoutScale.h"
#include "ui/ScreenAccessibility.h"
#include "ui/ScreenColours.h"
#include "ui/ScreenWindow.h"
#include "ui/Text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableView>

#include <algorithm>

using namespace screen_colours;

using ui::qs;

namespace {
// The series table does not follow the chosen period: it asks for this many series of the child,
// whichever radio button is on.
constexpr int kRecentSeries = 10;
// Below this scale the view's text, never under 11 pixels, no longer fits its layout: buttons
// would cut their text and options overlap. It is the scale of a 640x480 screen.
constexpr double kSmallestScale = 0.8;

// Raises a scale that is too small and leaves the others alone: a factor of 0.6 becomes 0.8, while
// 0.8 and 1.5 pass unchanged. The constructor stores the result in m_scale, so the whole layout
// uses the raised scale and not the one handed in.
ui::LayoutScale legible(const ui::LayoutScale& scale)
{
    return scale.factor() < kSmallestScale ? scale.at(kSmallestScale) : scale;
}

QFont tableFont(const ui::LayoutScale& scale)
{
    return ui::layoutFont({ui::FontFace::SansSerif, 9}, scale);
}

// Sets up what the three tables share. The table is a child of the parent widget, but the model is
// not handed over to it: setModel() takes no ownership, so the caller must give the model an
// owner.
QTableView* makeTable(QWidget* parent, const char* name, const QString& accessibleName,
                      FiguresTableModel* model, QRect geometry, const ui::LayoutScale& scale)
{
    auto* table = new QTableView(parent);
    table->setObjectName(name);
    table->setAccessibleName(accessibleName);
    table->setModel(model);
    table->setGeometry(geometry);
    table->setFont(tableFont(scale));
    table->horizontalHeader()->setFont(ui::layoutFont({ui::FontFace::SansSerif, 9, true}, scale));
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab then leaves the table for the next control instead of walking through its cells.
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    // The first column takes what the figures leave.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call for all columns, which would overwrite it, and setModel(), since a
    // section has to exist before it can get a mode of its own. Callers that want another column
    // to stretch change the modes afterwards.
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    progress_tables::fitRows(table, scale);
    return table;
}

// Makes a key usable within a file name by turning all but letters and digits into dashes: "Jan
// P." gives "Jan-P-". Accented letters stay, as the test is Unicode's. Two different keys can give
// the same result, so it serves for a suggested name and not as an identity.
QString fileSafe(const std::string& name)
{
    QString safe;
    for (const QChar c : qs(name))
        safe += c.isLetterOrNumber() ? c : QChar('-');
    return safe;
}
} // namespace

// The order matters: the file and merge choosers are set first, then the controls are made, then
// the frame goes over the tab stops that now exist, and loadChildren() comes last because it
// writes into those controls.
ProgressView::ProgressView(ProgressStore& store, const Clock& clock, Dialogs& dialogs, bool locked,
                           const ui::LayoutScale& scale, QWidget* parent)
    : ProgressScreen(parent, Qt::Window), m_store(store), m_clock(clock), m_dialogs(dialogs),
      m_scale(legible(scale))
{
    setObjectName("frmVoortgang");
    setWindowTitle("Voortgang");
    ui::exposeAsWindow(this);
    setAccessibleName("Voortgang");
    setWindowIcon(ui::programIcon());
    ui::setBackground(this, screen_colours::kScreenBackground);
    // The choosers are members that hold a callable, so the dialog can be replaced without
    // touching the code that uses its answer. An empty file name means that the parent cancelled.
    m_chooseFile = [this](const QString& suggested) {
        return chooseSaveFile(this, "Oefeningen bewaren als", suggested, "CSV-bestanden (*.csv)",
                              m_scale);
    };
    m_chooseReportFile = [this](const QString& suggested) {
        return chooseSaveFile(this, "Verslag bewaren als", suggested, "PDF-bestanden (*.pdf)",
                              m_scale);
    };
    m_chooseMerge = [this] { return chooseChildMerge(this, m_children, m_shown, m_scale); };
    buildControls(locked);
    // The program's own frame at every stop, so that a parent on the keyboard sees where it is.
    ui::FocusFrame::showOnEveryTabStop(this, m_scale);
    loadChildren();
}

ProgressView::~ProgressView()
{
    // The notes outlive the view, so the watch has to be taken back here; otherwise a later note
    // would still call into it.
    if (m_notes)
        m_notes->unwatch(m_notesWatch);
    // The style keeps a picture of each control it drew, keyed by the control's palette; a
    // style sheet gives every new control a palette of its own, so each opening would add
    // pictures no later one uses, up to the cache's 10 MB. Other screens draw theirs again.
    QPixmapCache::clear();
}

void ProgressView::showNotes(AdultNotes& notes)
{
    // A second call moves the view to other notes: the old watch ends before m_notes and
    // m_notesWatch are overwritten, as its number would be lost after that.
    if (m_notes)
        m_notes->unwatch(m_notesWatch);
    m_notes = &notes;
    // A note may come from another thread: the text follows on the screens' thread.
    QPointer<ProgressView> self(this);
    m_notesWatch = notes.watch([self] {
        QMetaObject::invokeMethod(
            self, [self] { self->showNotesNow(); }, Qt::QueuedConnection);
    });
    // Read after the watch is set: a note that arrives in between is then in this reading or
    // brings a queued one, and is not missed.
    showNotesNow();
}

// Rebuilds the whole text from the notes at each call, so several queued calls in a row do no
// harm: the last one shows the current state. Without notes the box is hidden.
void ProgressView::showNotesNow()
{
    const std::vector<std::string> notes = m_notes ? m_notes->notes() : std::vector<std::string>();
    QString text;
    // The newest first.
    for (auto note = notes.rbegin(); note != notes.rend(); ++note)
        text += QString::fromUtf8("\u2022 ") + qs(*note) + '\n';
    // Trimming takes off the line break that the loop leaves after the last note.
    m_notesText->setPlainText(text.trimmed());
    m_notesText->setVisible(!notes.empty());
}

// Makes every control once, placed in twips inside one layout box that m_scale turns into pixels.
// Qt's default Tab order is the order of creation, so moving a block of this code also moves its
// stop on the keyboard. Start values are set before the signals are connected, so that building
// does not set off a refresh or a signal to the outside.
void ProgressView::buildControls(bool locked)
{
    auto* box = new ui::LayoutBox(this, kMainBoxWidthTwips, kMainBoxHeightTwips, m_scale);
    resize(m_scale.px(kMainBoxWidthTwips), m_scale.px(kMainBoxHeightTwips));
    const QFont headingFont = ui::layoutFont({ui::FontFace::Arial, 14, true}, m_scale);
    const QFont buttonFont = ui::layoutFont({ui::FontFace::Arial, 10, true}, m_scale);

    auto* title =
        ui::makeLabel(box, "Voortgang", m_scale.rect(180, 90, 3600, 420), kNavy, headingFont);
    title->setObjectName("lblVoortgang");

    m_childrenModel = new ChildrenTableModel(this);
    m_childTable = makeTable(box, "lstKinderen", "Kinderen", m_childrenModel,
                             m_scale.rect(180, 600, 3600, 2280), m_scale);
    // Replaces the column modes that makeTable() has just set, and so has to come after it.
    progress_tables::fitChildColumns(m_childTable);
    // Connected after makeTable() has set the model, because setModel() gives the table a new
    // selection model and a connection to the earlier one would hear nothing.
    connect(m_childTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                const int row = current.row();
                // The row is -1 when there is no current cell, for instance in an empty table.
                if (row >= 0 && row < static_cast<int>(m_children.size()))
                    showChild(m_children[static_cast<std::size_t>(row)].key);
            });

    const auto makeButton = [&](const QString& text, const char* name, QRect geometry,
                                const Rgb* face = nullptr) {
        auto* button = ui::makeButton(box, text, geometry, buttonFont, face, m_scale);
        button->setObjectName(name);
        // The ampersand only marks the shortcut letter; a screen reader should get the plain
        // words.
        button->setAccessibleName(QString(text).remove('&'));
        return button;
    };
    m_exportChild =
        makeButton("&Bewaar dit kind als CSV", "cmdExportKind", m_scale.rect(180, 2940, 3600, 420));
    m_exportAll = makeButton("Bewaar &alle kinderen als CSV", "cmdExportAlles",
                             m_scale.rect(180, 3400, 3600, 420));
    m_delete = makeButton("&Wis dit kind", "cmdWissen", m_scale.rect(180, 3860, 3600, 420));
    connect(m_exportChild, &QPushButton::clicked, this, [this] { exportExercises(false); });
    connect(m_exportAll, &QPushButton::clicked, this, [this] { exportExercises(true); });
    connect(m_delete, &QPushButton::clicked, this, &ProgressView::deleteShownChild);
    m_merge = makeButton("Voeg samen &met ander kind", "cmdSamenvoegen",
                         m_scale.rect(180, 4320, 3600, 420));
    connect(m_merge, &QPushButton::clicked, this, &ProgressView::mergeShownChild);
    m_report = makeButton("&Verslag (PDF)", "cmdVerslag", m_scale.rect(180, 4780, 1770, 420));
    m_print = makeButton("Af&drukken", "cmdAfdrukken", m_scale.rect(2010, 4780, 1770, 420));
    connect(m_report, &QPushButton::clicked, this, &ProgressView::saveReport);
    connect(m_print, &QPushButton::clicked, this, &ProgressView::printReport);

    m_lock = new QCheckBox("&Tandwiel en rode kruis op slot", box);
    m_lock->setObjectName("chkOpSlot");
    m_lock->setAccessibleName("Tandwiel en rode kruis op slot");
    m_lock->setToolTip("Instellingen en afsluiten alleen na de vraag voor ouders");
    m_lock->setFont(ui::layoutFont({ui::FontFace::Arial, 10, true}, m_scale));
    m_lock->setGeometry(m_scale.rect(180, 5260, 3600, 420));
    scaleOptionMark(m_lock, m_scale);
    // Checked before the connection below, so that showing the present state does not report a
    // switched lock.
    m_lock->setChecked(locked);
    connect(m_lock, &QCheckBox::toggled, this, &ProgressView::lockChanged);

    // How hard "vanzelf" is for this child: the parent's choice, kept with the child. The three
    // stand one under the other: side by side they do not fit the column at every scale.
    auto* challengeLabel = ui::makeLabel(
        box, "Vanzelf voor dit kind:", m_scale.rect(180, 5720, 3600, 330), kNavy, buttonFont);
    challengeLabel->setObjectName("lblVanzelf");
    auto* challenges = new QButtonGroup(this);
    const char* challengeTexts[] = {"makkelijk", "gewoon", "uitdagend"};
    const ladder::Challenge challengeValues[] = {ladder::Challenge::Easy, ladder::Challenge::Usual,
                                                 ladder::Challenge::Hard};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(challengeTexts[i], box);
        option->setObjectName(QString("optVanzelf%1").arg(i));
        option->setAccessibleName(QString("Vanzelf ") + challengeTexts[i]);
        option->setFont(buttonFont);
        option->setGeometry(m_scale.rect(180, 6040 + 300 * i, 3600, 300));
        scaleOptionMark(option, m_scale);
        challenges->addButton(option);
        const ladder::Challenge value = challengeValues[i];
        // Choosing another option toggles two buttons, the old one off and the new one on. Only
        // the one that goes on acts, so one choice is stored once.
        connect(option, &QRadioButton::toggled, this, [this, value](bool on) {
            if (on)
                setChallenge(value);
        });
        m_challenges[static_cast<std::size_t>(i)] = option;
    }
    challengeLabel->setBuddy(m_challenges[1]);

    m_notesText = new QPlainTextEdit(box);
    m_notesText->setObjectName("txtMeldingen");
    m_notesText->setAccessibleName("Meldingen");
    m_notesText->setReadOnly(true);
    m_notesText->setFont(
        ui::layoutFont({ui::FontFace::SansSerif, kSmallestTextPixels * 0.75}, m_scale));
    m_notesText->setGeometry(m_scale.rect(180, 7000, 3600, 680));
    m_notesText->setStyleSheet("QPlainTextEdit { background-color: #FFF4D6; color: #800000; "
                               "border: 1px solid #C00000; }");
    // Stays hidden until showNotesNow() has something to put in it.
    m_notesText->hide();

    auto* close = makeButton("&Sluiten", "cmdSluiten", m_scale.rect(180, 7800, 3600, 450), &kGreen);
    connect(close, &QPushButton::clicked, this, &ProgressView::closeRequested);

    m_childHeading = ui::makeLabel(box, "", m_scale.rect(3960, 90, 4020, 420), kNavy, headingFont);
    m_childHeading->setObjectName("lblKind");
    // What the child can do now, its row in colour beside the words, and this week's play.
    const QFont lineFont = ui::layoutFont({ui::FontFace::Arial, 10, true}, m_scale);
    m_levelCircles = new PatternCircles(box);
    m_levelCircles->setObjectName("imgNiveau");
    m_levelCircles->setGeometry(m_scale.rect(3960, 570, 1800, 330));
    // Starts at the same left edge as the circles; showLevel() moves it to the right by the width
    // of the circles it shows.
    m_levelText = ui::makeLabel(box, "", m_scale.rect(3960, 540, 7920, 390), kNavy, lineFont);
    m_levelText->setObjectName("lblNiveau");
    m_weekText = ui::makeLabel(box, "", m_scale.rect(3960, 930, 7920, 360), kNavy,
                               ui::layoutFont({ui::FontFace::Arial, 10}, m_scale));
    m_weekText->setObjectName("lblDezeWeek");

    auto* periods = new QButtonGroup(this);
    const char* periodTexts[] = {"&7 dagen", "&30 dagen", "a&lles"};
    const ProgressPeriod periodValues[] = {ProgressPeriod::Week, ProgressPeriod::Month,
                                           ProgressPeriod::All};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(periodTexts[i], box);
        option->setObjectName(QString("optPeriode%1").arg(i));
        option->setAccessibleName(QString(periodTexts[i]).remove('&'));
        option->setFont(buttonFont);
        // "30 dagen" the widest.
        const int left[] = {8040, 9300, 10740};
        const int width[] = {1200, 1380, 1140};
        option->setGeometry(m_scale.rect(left[i], 120, width[i], 360));
        scaleOptionMark(option, m_scale);
        // Checked before the connection, since setPeriod() would draw figures into charts and
        // table models that are only made further down.
        option->setChecked(periodValues[i] == m_period);
        periods->addButton(option);
        const ProgressPeriod value = periodValues[i];
        connect(option, &QRadioButton::toggled, this, [this, value](bool on) {
            if (on)
                setPeriod(value);
        });
        m_periods[static_cast<std::size_t>(i)] = option;
    }

    m_charts = std::make_unique<ProgressCharts>(box, m_scale);

    auto* patternsLabel =
        ui::makeLabel(box, "Per patroon (moeilijkste eerst)", m_scale.rect(3960, 4020, 3900, 330),
                      kNavy, ui::layoutFont({ui::FontFace::Arial, 10, true}, m_scale));
    patternsLabel->setObjectName("lblPatronen");
    m_patternsModel = new PatternsTableModel(this);
    m_patternTable = makeTable(box, "lstPatronen", "Per patroon", m_patternsModel,
                               m_scale.rect(3960, 4380, 3900, 1800), m_scale);
    // The rows in their colours; the letters stay the cells' text.
    m_patternTable->setItemDelegateForColumn(0, new PatternCirclesDelegate(m_patternTable));
    auto* seriesLabel =
        ui::makeLabel(box, "Laatste reeksen", m_scale.rect(3960, 6300, 7920, 330), kNavy,
                      ui::layoutFont({ui::FontFace::Arial, 10, true}, m_scale));
    seriesLabel->setObjectName("lblReeksen");
    m_seriesModel = new SeriesTableModel(this);
    m_seriesTable = makeTable(box, "lstReeksen", "Laatste reeksen", m_seriesModel,
                              m_scale.rect(3960, 6660, 7920, 1590), m_scale);
    // The settings take what the figures leave.
    m_seriesTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // Here the second column stretches, in place of the first as makeTable() left it.
    m_seriesTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    patternsLabel->setBuddy(m_patternTable);
    seriesLabel->setBuddy(m_seriesTable);
    title->setBuddy(m_childTable);
    ui::setBackground(box, kPaleYellow);
}

// Reports a failed reading in the heading, where the child's name otherwise stands. The message
// stays until showChild() writes a heading again; a new period alone does not remove it.
void ProgressView::cannotRead()
{
    m_childHeading->setText("De voortgang kan niet gelezen worden.");
}

// Reads the list afresh and picks the child to show. It runs at the start and after each attempt
// to wipe or merge, so the list follows what the store really holds.
void ProgressView::loadChildren()
{
    const auto children = m_store.children();
    if (!children) {
        m_children.clear();
        m_childrenModel->setChildren({});
        cannotRead();
        return;
    }
    m_children = *children;
    {
        // Filling the table may change its current row. With the signals held back, that does not
        // call showChild() before the choice below is made.
        const QSignalBlocker quiet(m_childTable->selectionModel());
        m_childrenModel->setChildren(m_children);
    }
    // The child who played last comes first in view.
    const auto last = std::max_element(
        m_children.begin(), m_children.end(),
        [](const ChildSummary& a, const ChildSummary& b) { return a.lastPlayed < b.lastPlayed; });
    // On equal times the first of them wins, as max_element keeps the earliest. An empty list
    // gives the end iterator, and the empty key then clears the view and disables the buttons for
    // one child.
    showChild(last == m_children.end() ? std::string() : last->key);
}

// Makes the child with this key the shown one and refreshes all that depends on it. A key that is
// not in the list leaves m_shown empty, which the rest of the class reads as no child. The key
// must not be a reference to m_shown itself, because that is cleared before the search.
void ProgressView::showChild(const std::string& key)
{
    m_shown.clear();
    for (std::size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].key == key) {
            m_shown = key;
            // Setting the current cell would otherwise come back here through currentRowChanged
            // and read all the figures twice.
            const QSignalBlocker quiet(m_childTable->selectionModel());
            m_childTable->setCurrentIndex(m_childrenModel->index(static_cast<int>(i), 0));
            m_childTable->scrollTo(m_childTable->currentIndex());
            m_childHeading->setText(qs(m_children[i].name));
        }
    if (m_shown.empty())
        m_childHeading->setText(m_children.empty() ? "Er is nog niet gespeeld." : "");
    m_exportChild->setEnabled(!m_shown.empty());
    m_delete->setEnabled(!m_shown.empty());
    // Merging takes two children, so one alone in the list is not enough.
    m_merge->setEnabled(!m_shown.empty() && m_children.size() > 1);
    m_report->setEnabled(!m_shown.empty());
    m_print->setEnabled(!m_shown.empty());
    m_exportAll->setEnabled(!m_children.empty());
    showChallenge();
    showFigures();
}

// Puts the stored choice on the radio buttons. Without a child, or when the store gives no answer,
// all three are disabled and none is checked. Button i stands for the enum value i, so the order
// of the buttons and of the enum must stay the same.
void ProgressView::showChallenge()
{
    const auto challenge =
        m_shown.empty() ? std::optional<ladder::Challenge>() : m_store.challenge(m_shown);
    for (std::size_t i = 0; i < m_challenges.size(); ++i) {
        // Without this, checking a button here would call setChallenge(), which writes to the
        // store and calls this method again.
        const QSignalBlocker quiet(m_challenges[i]);
        m_challenges[i]->setEnabled(challenge.has_value());
        // A group without a checked button needs exclusivity off to clear.
        m_challenges[i]->group()->setExclusive(false);
        // From the third option to the first, the first is checked while the third still is; the
        // third goes off when the loop reaches it, which works because exclusivity is off at each
        // change.
        m_challenges[i]->setChecked(challenge &&
                                    static_cast<int>(*challenge) == static_cast<int>(i));
        m_challenges[i]->group()->setExclusive(true);
    }
}

void ProgressView::setChallenge(ladder::Challenge challenge)
{
    if (m_shown.empty())
        return;
    if (!m_store.setChallenge(m_shown, challenge))
        m_dialogs.showMessage("Het bewaren is niet gelukt.", "VANZELF", DialogIcon::Exclamation);
    // Read back from the store after a success and a failure alike, so that a choice that was not
    // kept does not stay on the buttons.
    showChallenge();
}

// Changes the period and redraws the figures; the child and the list stay as they are. The buttons
// are set here too, so that they agree with m_period when the call does not come from one of them.
void ProgressView::setPeriod(ProgressPeriod period)
{
    m_period = period;
    for (std::size_t i = 0; i < m_periods.size(); ++i) {
        const QSignalBlocker quiet(m_periods[i]);
        // Compares by number, so the enum must number its periods in the order of the buttons.
        m_periods[i]->setChecked(static_cast<int>(i) == static_cast<int>(period));
    }
    showFigures();
}

// Reads everything for the shown child and period, then hands it to the level lines, the charts
// and the tables. Without a child the results are empty lists that count as read, so the view goes
// blank without an error message.
void ProgressView::showFigures()
{
    const std::string from = firstDayOf(m_period, m_clock.now());
    std::optional<std::vector<DayTotals>> days = std::vector<DayTotals>{};
    std::optional<std::vector<PatternTotals>> patterns = std::vector<PatternTotals>{};
    std::optional<std::vector<SeriesSummary>> series = std::vector<SeriesSummary>{};
    std::optional<std::vector<AbilityPoint>> history = std::vector<AbilityPoint>{};
    std::optional<std::vector<KindDifficulty>> kinds = std::vector<KindDifficulty>{};
    if (!m_shown.empty()) {
        days = m_store.days(m_shown, from);
        patterns = m_store.patterns(m_shown, from);
        series = m_store.recentSeries(m_shown, kRecentSeries);
        // Takes no first day, unlike the days and patterns, so the points before the period are
        // removed further down.
        history = m_store.abilityHistory(m_shown);
        kinds = m_store.difficulties();
    }
    const bool read = days && patterns && series && history && kinds;
    // One failed reading empties all five, so that the view does not mix real figures with gaps
    // that look like no play. It also gives every optional a value, which the code below needs to
    // dereference them.
    if (!read) {
        cannotRead();
        days.emplace();
        patterns.emplace();
        series.emplace();
        history.emplace();
        kinds.emplace();
    }
    // Has to come before the patterns are moved into their model at the end, because it reads them
    // through this pointer. After a failed reading it gets null and asks the store itself.
    showLevel(read ? &*patterns : nullptr);
    // Made once and given to both fill methods, so that the daily plots and an empty level plot
    // cover the same days.
    const ProgressCharts::TimeAxis period =
        ProgressCharts::periodAxis(m_period, m_clock.now(), *days);
    m_charts->fillDays(*days, period);
    // The level from the period's first day on (the history is kept in UTC: near midnight a
    // point may fall in the neighbouring local day).
    std::erase_if(*history,
                  [&](const AbilityPoint& point) { return point.at.substr(0, 10) < from; });
    // The points are compared by the first ten characters of their time, the ISO day, which sorts
    // as text. For the whole period the first day can be empty; no text is smaller than that, so
    // every point stays.
    m_charts->fillLadder(*history, std::move(*kinds), period);

    m_patternsModel->setPatterns(std::move(*patterns));
    m_seriesModel->setSeries(std::move(*series));
}

// Fills the line on what the child can do and the one on this week. Both are cleared first, so
// each early return leaves them blank instead of showing the previous child's words. The argument
// holds the patterns of the chosen period, or null when they could not be read.
void ProgressView::showLevel(const std::vector<PatternTotals>* periodPatterns)
{
    m_levelCircles->setUnit({});
    m_levelText->clear();
    m_weekText->clear();
    const auto shown = std::find_if(m_children.begin(), m_children.end(),
                                    [this](const ChildSummary& c) { return c.key == m_shown; });
    if (shown == m_children.end())
        return;
    // The level rests on all the play, whatever the period shown.
    const std::string weekFrom = firstDayOf(ProgressPeriod::Week, m_clock.now());
    // Asked by the child's name, where the other readings of this child here go by key.
    const auto ability = m_store.ability(shown->name);
    const auto kinds = m_store.difficulties();
    // When the chosen period already covers what is needed, the patterns just read are copied
    // instead of asked for again; the week's patterns below work the same way.
    const auto all = m_period == ProgressPeriod::All && periodPatterns
                         ? std::optional<std::vector<PatternTotals>>(*periodPatterns)
                         : m_store.patterns(m_shown, "");
    const auto weekDays = m_store.days(m_shown, weekFrom);
    const auto weekPatterns = m_period == ProgressPeriod::Week && periodPatterns
                                  ? std::optional<std::vector<PatternTotals>>(*periodPatterns)
                                  : m_store.patterns(m_shown, weekFrom);
    if (!ability || !kinds || !all || !weekDays || !weekPatterns)
        return;
    // No level is a normal result, for a child who has played too little, and gets a sentence of
    // its own. A failed reading has already returned above.
    const std::optional<ChildLevel> level = childLevel(*ability, *kinds, *all);
    if (level) {
        m_levelCircles->setUnit(level->unit);
        m_levelText->setText(qs(shown->name + " " + level->words + "."));
    } else {
        m_levelText->setText(
            qs(shown->name + " heeft nog te weinig gespeeld om te zeggen wat er al lukt."));
    }
    m_levelCircles->setAccessibleName(qs(spacedUnit(level ? level->unit : std::string())));
    // The words begin just after the circles.
    const QRect circles = m_levelCircles->geometry();
    // With circles starting at 264 that take 60 pixels, and a gap of 8, the words start at 332.
    // Without a level there are no circles and the words start at 264.
    const int wordsLeft =
        circles.left() +
        (level ? static_cast<int>(PatternCircles::widthOf(level->unit, circles.height() - 2)) +
                     m_scale.px(120)
               : 0);
    // QRect's right() is the last pixel inside, hence the 1 added: from 332 up to and including
    // 791 is 460 pixels. The words thus end where the week's line ends.
    m_levelText->setGeometry(wordsLeft, m_levelText->y(),
                             m_weekText->geometry().right() - wordsLeft + 1, m_levelText->height());
    m_weekText->setText(qs(weekInWords(*weekDays, *weekPatterns, *all)));
}

// Writes one child's exercises or everyone's to a file the parent picks. True means written; a
// cancelled choice gives false without a message, a failed writing gives false with one.
bool ProgressView::exportExercises(bool allChildren)
{
    // An empty key asks the writer for all children, so without this test an export of one child
    // with none shown would hand out everybody's.
    if (!allChildren && m_shown.empty())
        return false;
    const QString who = allChildren ? QString("alle-kinderen") : fileSafe(m_shown);
    const QString suggested =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath(QString("zommel-%1-%2.csv").arg(who, qs(localDay(m_clock.now()))));
    const QString file = m_chooseFile(suggested);
    if (file.isEmpty())
        return false;

    if (!writeExercisesCsv(m_store, allChildren ? std::string() : m_shown, file)) {
        m_dialogs.showMessage("De oefeningen konden niet bewaard worden.", "BEWAREN",
                              DialogIcon::Exclamation);
        return false;
    }
    m_dialogs.showMessage("De oefeningen zijn bewaard in\r\n" + ui::utf8(file), "BEWAREN",
                          DialogIcon::Information);
    return true;
}

// Wipes the shown child after a question, and tells the rest of the program only when the store
// has done it.
void ProgressView::deleteShownChild()
{
    const auto shown = std::find_if(m_children.begin(), m_children.end(),
                                    [this](const ChildSummary& c) { return c.key == m_shown; });
    if (shown == m_children.end())
        return;
    if (!m_dialogs.askBeforeLoss("Wil je alles wissen wat van " + shown->name +
                                     " bewaard is ?\r\n\r\nDit kan niet ongedaan gemaakt worden.",
                                 "KIND WISSEN", DialogIcon::Exclamation))
        return;
    // A copy, because m_shown changes as soon as the list is loaded again or a receiver of the
    // signal makes this view show another child.
    const std::string deleted = m_shown;
    if (m_store.deleteChild(deleted))
        Q_EMIT childDeleted(QString::fromStdString(deleted));
    else
        m_dialogs.showMessage("Het wissen is niet gelukt.", "KIND WISSEN", DialogIcon::Exclamation);
    loadChildren();
}

// Merges one child into another as picked in the dialog, which need not involve the shown child.
// Keys that are no longer in the list end it without a change.
void ProgressView::mergeShownChild()
{
    const std::optional<ChildMergeChoice> choice = m_chooseMerge();
    if (!choice)
        return;
    const auto find = [this](const std::string& key) {
        return std::find_if(m_children.begin(), m_children.end(),
                            [&](const ChildSummary& c) { return c.key == key; });
    };
    const auto from = find(choice->fromKey), into = find(choice->intoKey);
    if (from == m_children.end() || into == m_children.end())
        return;
    // Copied because loadChildren() replaces the list, after which both iterators point at nothing
    // valid.
    const std::string gone = from->key, kept = into->key;
    // For the rest of the program the child merged away is a deleted one, so it gets the same
    // signal.
    if (confirmAndMergeChildren(m_store, m_dialogs, *from, *into))
        Q_EMIT childDeleted(QString::fromStdString(gone));
    loadChildren();
    // loadChildren() has chosen the child who played last; this puts the receiving child in view
    // instead, also when the merge did not go through.
    showChild(kept);
}

// Makes the report for the shown child. It reports its own failure, so callers that get nothing
// back just stop; with no child shown there is no message at all.
std::optional<ChildReport> ProgressView::shownReport()
{
    for (const ChildSummary& c : m_children)
        if (c.key == m_shown && !m_shown.empty()) {
            auto report = makeChildReport(m_store, c, m_clock.now());
            if (!report)
                m_dialogs.showMessage("Het verslag kan niet gemaakt worden.", "VERSLAG",
                                      DialogIcon::Exclamation);
            return report;
        }
    return std::nullopt;
}

bool ProgressView::saveReport()
{
    // Made before the file is asked for, so that a parent does not choose a place for a report
    // that cannot be made.
    const auto report = shownReport();
    if (!report)
        return false;
    const QString file =
        m_chooseReportFile(QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                               .filePath(QString("zommel-verslag-%1-%2.pdf")
                                             .arg(fileSafe(m_shown), qs(localDay(m_clock.now())))));
    if (file.isEmpty())
        return false;
    if (!saveChildReport(*report, file)) {
        m_dialogs.showMessage("Het verslag kon niet bewaard worden.", "VERSLAG",
                              DialogIcon::Exclamation);
        return false;
    }
    m_dialogs.showMessage("Het verslag is bewaard in\r\n" + ui::utf8(file), "VERSLAG",
                          DialogIcon::Information);
    return true;
}

bool ProgressView::printReport()
{
    // Tested first, so that without a printer the report is not built for nothing and the parent
    // hears of the PDF instead.
    if (!aPrinterIsSetUp()) {
        m_dialogs.showMessage("Er is op deze computer geen printer ingesteld.\r\n\r\nBewaar het "
                              "verslag als PDF en druk het af waar wel een printer is.",
                              "VERSLAG", DialogIcon::Information);
        return false;
    }
    const auto report = shownReport();
    return report && printChildReport(this, *report);
}

void ProgressView::closeForGood()
{
    // Set before close(), which calls closeEvent() at once; without the flag that would refuse and
    // only send another request.
    m_closing = true;
    close();
}

void ProgressView::keyPressEvent(QKeyEvent* event)
{
    // Escape asks for the close like the button does, and goes no further; other keys get Qt's
    // usual handling.
    if (event->key() == Qt::Key_Escape) {
        Q_EMIT closeRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ProgressView::closeEvent(QCloseEvent* event)
{
    // A close from the window manager goes the same way as "Sluiten".
    if (!m_closing) {
        // Ignoring the event keeps the window open. It goes away only when the receiver of the
        // signal answers with closeForGood().
        event->ignore();
        Q_EMIT closeRequested();
        return;
    }
    QWidget::closeEvent(event);
}
