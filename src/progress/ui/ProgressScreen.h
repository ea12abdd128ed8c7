#pragma once

#include <QString>
#include <QWidget>

class AdultNotes;
class Clock;
class Dialogs;
class ProgressStore;
namespace ui {
class LayoutScale;
}

// The parent's view as the rest of the program knows it. The view itself, with its charts, lives
// in a module of its own beside the program, loaded the first time a parent opens it: until
// then the children's screens carry none of it.
class ProgressScreen : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The flow closes the view; any other close only asks for it.
    virtual void closeForGood() = 0;
    // Shows the adults' notes, and those that come while the view is open; the notes must
    // outlive the view.
    virtual void showNotes(AdultNotes& notes) = 0;

Q_SIGNALS:
    // "Sluiten" or Escape.
    void closeRequested();
    // The lock of the gear and the red cross was switched.
    void lockChanged(bool locked);
    // Everything kept of the child with this key (ChildSummary::key) was wiped.
    void childDeleted(const QString& childKey);
};

// The module's file, from the program's folder.
inline constexpr const char* kProgressViewModule = "views/zommel-progress-view.so";

// A new view from the module in `folder`, loaded on the first call and kept. Null when the module
// is missing or is not the view's, with the reason in `why`.
ProgressScreen* openProgressView(const QString& folder, ProgressStore& store, const Clock& clock,
                                 Dialogs& dialogs, bool locked, const ui::LayoutScale& scale,
                                 QString& why);

// The module's entry point, and its type.
extern "C" ProgressScreen* zommelMakeProgressView(ProgressStore& store, const Clock& clock,
                                                  Dialogs& dialogs, bool locked,
                                                  const ui::LayoutScale& scale);
using ProgressViewEntry = decltype(&zommelMakeProgressView);
