#include "progress/ui/ProgressScreen.h"
#include "progress/ui/ProgressView.h"

extern "C" Q_DECL_EXPORT ProgressView* zommelMakeProgressView(ProgressStore& store,
                                                              const Clock& clock, Dialogs& dialogs,
                                                              bool locked,
                                                              const ui::LayoutScale& scale)
{
    return new ProgressScreen(store, clock, dialogs, locked, scale);
}
