#pragma once

#include <QString>

// The program's settings file, shared by the remembered switches and the class server's
// address: zommel/zommel.ini in a configuration folder.
QString settingsFileIn(const QString& configFolder);
// The user's own: ~/.config/zommel/zommel.ini, or wherever XDG_CONFIG_HOME points.
QString userSettingsFile();
