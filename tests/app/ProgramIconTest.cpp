#include "ui/QtDialogs.h"
#include "ui/ScreenWindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

// On X11 an icon read anew for every box stayed in memory after the box: a few kilobytes for
// each verdict of a long play. Every box shows the one icon, read once.
TEST(ProgramIcon, EveryBoxSharesTheOneIconReadOnce)
{
    QtDialogs dialogs;
    std::vector<qint64> shown;
    for (int box = 0; box < 3; ++box) {
        QTimer::singleShot(0, [&] {
            QWidget* open = QApplication::activeModalWidget();
            ASSERT_NE(qobject_cast<QMessageBox*>(open), nullptr);
            shown.push_back(open->windowIcon().cacheKey());
            qobject_cast<QMessageBox*>(open)->done(0);
        });
        if (box == 1)
            dialogs.askYesNo("Wil je de 10 hoogste scores zien ?", "EINDE.",
                             DialogIcon::Information);
        else
            dialogs.showMessage("Je hebt ALLE KLEUREN JUIST ingevuld.", "PRIMA !",
                                DialogIcon::Information);
    }
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_FALSE(ui::programIcon().isNull());
    for (const qint64 key : shown)
        EXPECT_EQ(key, ui::programIcon().cacheKey());
}

} // namespace
