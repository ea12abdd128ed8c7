#pragma once

#include "platform/ServerAddress.h"
#include "progress/system/SqlProgressStore.h"

// The progress database on the class server. The tables are made by the setup script
// (packaging/zommel-server-setup.sh) from the same migrations; the program's role may only
// add and read rows there.
SqlEngine postgresEngine(const ServerAddress& address);
