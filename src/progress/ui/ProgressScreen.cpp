#include "progress/ui/ProgressScreen.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>

ProgressScreen* openProgressView(const QString& folder, ProgressStore& store, const Clock& clock,
                                 Dialogs& dialogs, bool locked, const ui::LayoutScale& scale,
                                 QString& why)
{
    // Kept loaded: the view's classes must outlive every view.
    static QHash<QString, ProgressViewEntry> entries;
    const QString file = QDir(folder).filePath(kProgressViewModule);
    ProgressViewEntry entry = entries.value(file);
    if (entry == nullptr) {
        // The loader would wait for ever on a pipe, and read a device without end.
        if (!QFileInfo(file).isFile()) {
            why = file + " is geen gewoon bestand";
            return nullptr;
        }
        QLibrary module(file);
        // Every symbol now, so that a module that does not fit the program is refused here
        // rather than failing in the middle of the view.
        module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        entry = reinterpret_cast<ProgressViewEntry>(module.resolve("zommelMakeProgressView"));
        if (entry == nullptr) {
            why = module.errorString();
            return nullptr;
        }
        entries.insert(file, entry);
    }
    return entry(store, clock, dialogs, locked, scale);
}
