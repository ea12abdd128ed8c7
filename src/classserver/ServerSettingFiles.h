#pragma once

#include "classserver/ServerAddress.h"

#include <QString>
#include <QStringList>

// The [server] group of zommel.ini (keys uri and tls), from the user's file and the first
// system file that exists, and the environment variable ZOMMEL_SERVER.
ServerSettingSources readServerSettingSources(const QString& userFile,
                                              const QStringList& systemFiles,
                                              const char* environmentName = "ZOMMEL_SERVER");

// The same from the usual places: ~/.config/zommel/zommel.ini and zommel/zommel.ini in each
// folder of XDG_CONFIG_DIRS (/etc/xdg by default).
ServerAddressResult readServerAddress();
