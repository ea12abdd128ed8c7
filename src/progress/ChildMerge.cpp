/*
 * Puts the merging of two children behind a confirmation: the store is touched only after the
 * parent agrees, and a merge that the store reports as failed is told in a second box.
 */
#include "progress/ChildMerge.h"

#include "platform/Dialogs.h"
#include "progress/ProgressStore.h"

namespace {
constexpr const char* kTitle = "KINDEREN SAMENVOEGEN";
} // namespace

bool confirmAndMergeChildren(ProgressStore& store, Dialogs& dialogs, const ChildSummary& from,
                             const ChildSummary& into)
{
    // Equal keys mean one and the same child, so this ends before any question is asked.
    if (from.key == into.key)
        return false;
    if (!dialogs.askBeforeLoss("Alles van " + from.name + " komt bij " + into.name +
                                   ".\r\nDe naam " + from.name + " verdwijnt uit de voortgang." +
                                   "\r\n\r\nDit kan niet ongedaan gemaakt worden. Samenvoegen ?",
                               kTitle, DialogIcon::Exclamation))
        return false;
    if (store.mergeChild(from.key, into.key))
        return true;
    dialogs.showMessage("Het samenvoegen is niet gelukt.", kTitle, DialogIcon::Exclamation);
    return false;
}
