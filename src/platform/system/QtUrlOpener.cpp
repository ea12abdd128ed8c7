#include "platform/system/QtUrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

bool QtUrlOpener::openUrl(const std::string& url)
{
    const QUrl parsed = QUrl::fromUserInput(QString::fromStdString(url));
    if (!parsed.isValid())
        return false;
    // The desktop starts the mail program or browser in a process of its own.
    return QDesktopServices::openUrl(parsed);
}
