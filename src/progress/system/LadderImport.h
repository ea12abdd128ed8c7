#pragma once

#include "progress/ProgressStore.h"

#include <QString>

#include <functional>

// Earlier versions kept the ladder's ratings in an INI file of their own; the progress store
// keeps them now. The file is read into the store once, then renamed (to `file` + ".imported"),
// so that no child starts the ladder again from the bottom.

// ~/.local/share/zommel/ladder.ini, or wherever XDG_DATA_HOME points.
QString oldLadderFile();

// Reads the file into the store: the kinds, each child's rating and its history (the file kept
// no times: the points are put a second apart up to the file's last change). What the store
// has already (a kind or child rated since) is kept as it is, and a damaged entry is passed
// over. True when there is nothing (more) to read; false, with the file left in place for the
// next run, when the store could not be read or written.
// A value no play gives (a rating beyond ladder::plausible()) counts as damaged. stopped is asked
// between entries: when it says so, the import ends there, false, to go on at the next run.
bool importOldLadderFile(const QString& file, ProgressStore& store,
                         const std::function<bool()>& stopped = {});
