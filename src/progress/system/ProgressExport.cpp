/*
 * Streams the store's exercise rows as CSV through a QSaveFile, so the target changes only when
 * commit() succeeds after the header and the last row.
 */
#include "progress/system/ProgressExport.h"

#include "progress/ProgressCsv.h"
#include "progress/ProgressStore.h"

#include <QSaveFile>

bool writeExercisesCsv(ProgressStore& store, const std::string& childKey, const QString& file)
{
    QSaveFile out(file);
    bool written = out.open(QIODevice::WriteOnly);
    if (written) {
        const std::string header = progressCsvHeader();
        written = out.write(header.data(), qint64(header.size())) == qint64(header.size());
    }
    // A line that fails to be written fails the commit.
    if (written)
        written = store.forEachExercise(childKey, [&](const ExerciseRow& row) {
            const std::string line = progressCsvLine(row);
            out.write(line.data(), qint64(line.size()));
        });
    // A read of the store that breaks off gives false, which skips the commit.
    written = written && out.commit();
    if (!written)
        out.cancelWriting();
    return written;
}
