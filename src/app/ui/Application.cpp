#include "app/ui/Application.h"

#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int runZommel(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("zommel");
    QApplication::setApplicationDisplayName("Zommel");
    QTranslator dutch;
    if (dutch.load("qtbase_nl", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&dutch);
    setProgramFolder(QCoreApplication::applicationDirPath().toStdString());
    return 0;
}
