// Fills a progress file with the play of a few children, for looking at the parent's view by
// hand and for pictures of it: Noor with three months of play, Sanne and her misspelt "Sane",
// and "Daan 2" to "Daan 11". With a second argument, also writes Noor's report there as PDF;
// with "--shot WIDTHxHEIGHT PNG" instead, shows the view of that file at the scale of a screen
// of that size, with Noor chosen, and saves its picture; with "--dialog WIDTHxHEIGHT PNG", the
// picture of the view's save dialog at that size.
#include "ThreeMonths.h"
#include "platform/SystemClock.h"
#include "platform/Twips.h"
#include "progress/ui/ChildReportPage.h"
#include "progress/ui/ProgressView.h"
#include "progress/ui/ScaledControls.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    SqlProgressStore store(sqliteEngine(argv[1]));
    if (argc == 5 && std::string(argv[2]) == "--dialog") {
        int width = 0;
        int height = 0;
        if (std::sscanf(argv[3], "%dx%d", &width, &height) != 2)
            return 2;
        QWidget owner;
        owner.resize(width, height);
        owner.show();
        int saved = 1;
        QTimer::singleShot(1500, &app, [&] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                saved = box->grab().save(argv[4]) ? 0 : 1;
                box->close();
            }
        });
        chooseSaveFile(&owner, "Oefeningen bewaren als", "zommel-noor.csv", "CSV-bestanden (*.csv)",
                       ui::LayoutScale::fixed(scaleToFit(width, height)));
        return saved;
    }
    if (argc == 5 && std::string(argv[2]) == "--shot") {
        int width = 0;
        int height = 0;
        if (std::sscanf(argv[3], "%dx%d", &width, &height) != 2)
            return 2;
        ScriptedDialogs dialogs;
        ProgressView view(store, SystemClock::instance(), dialogs, false,
                          ui::LayoutScale::fixed(scaleToFit(width, height)));
        view.showChild("noor");
        view.show();
        QTimer::singleShot(1500, &app, [&] { app.exit(view.grab().save(argv[4]) ? 0 : 1); });
        return app.exec();
    }
    // Three months ending yesterday.
    const std::int64_t today = SystemClock::instance().now().utcMs / kDayMs * kDayMs;
    bool ok = playThreeMonths(store, "Noor", today - 92 * kDayMs, 7);
    ok = ok && playThreeMonths(store, "Sanne", today - 92 * kDayMs, 8);
    SeriesRecord sane = seriesOf("Sane", at(today - 3 * kDayMs + 50'000'000));
    for (int i = 1; ok && i <= 4; ++i)
        ok = store.recordExercise(
            sane, exerciseOf(i, at(today - 3 * kDayMs + 50'000'000 + i * 9000), i != 2, 7, "ABC"));
    for (int n = 2; ok && n <= 11; ++n) {
        SeriesRecord s = seriesOf("Daan " + std::to_string(n), at(today - n * kDayMs + 40'000'000));
        ok = store.recordExercise(s, exerciseOf(1, at(today - n * kDayMs + 40'010'000), true));
    }
    if (!ok) {
        std::fprintf(stderr, "%s\n", store.lastError().toLocal8Bit().constData());
        return 1;
    }
    if (argc > 2) {
        const auto children = store.children();
        for (const ChildSummary& c : children ? *children : std::vector<ChildSummary>{})
            if (c.key == "noor") {
                const auto report = makeChildReport(store, c, SystemClock::instance().now());
                return report && saveChildReport(*report, argv[2]) ? 0 : 1;
            }
        return 1;
    }
    return 0;
}
