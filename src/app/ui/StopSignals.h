#pragma once

class QCoreApplication;

// A stop from outside (Ctrl+C, a shutdown, a closed terminal: SIGTERM, SIGINT, SIGHUP) ends the
// event loop between two events, never in the middle of writing the score file. When the loop
// has not ended this many seconds after the signal (its thread held up, say by a sound device
// that does not answer), the signal ends the program the plain way: the score file is always
// written whole or not at all, so that ends nothing half-way.
inline constexpr unsigned kStopGraceSeconds = 3;

void endOnStopSignals(QCoreApplication& app);
