#include "progress/ui/ProgressScreen.h"
#include "progress/ui/ProgressView.h"

extern "C" Q_DECL_EXPORT ProgressScreen* zommelMakeProgressView(ProgressStore& store,
                                                                const Clock& clock,
                                                                Dialogs& dialogs, bool locked,
                                                                const ui::LayoutScale& scale)
{
    return new ProgressView(store, clock, dialogs, locked, scale);
}
