#pragma once

#include "classserver/ServerSender.h"

#include <string>
#include <vector>

// Which progress rows go to the class server, and when. The server only adds rows (a child's
// name aside), so a row goes once it will not change any more: an exercise and a point of a
// child's ability at once (the teacher sees a series grow while it is played), a series when
// it has ended (or when it was left running by an earlier run of the program: that run was
// stopped). The server therefore keeps an exercise whose series has not arrived yet. A child's
// own ratings (ability, difficulty) change with every answer and stay on the computer.
// runStarted: ISO 8601 UTC of this run's start, as the store writes times.
std::vector<SentTable> progressSentTables(const std::string& runStarted);
