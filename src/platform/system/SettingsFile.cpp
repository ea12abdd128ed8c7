#include "platform/system/SettingsFile.h"

#include <QStandardPaths>

QString settingsFileIn(const QString& configFolder)
{
    return configFolder + "/zommel/zommel.ini";
}

QString userSettingsFile()
{
    return settingsFileIn(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}
