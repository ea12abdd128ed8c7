#pragma once

#include <string>

// A random (version 4) UUID in its 36-character text form. Every exercise and series gets one,
// so that a copy of the progress kept elsewhere can tell a retry from a new row.
std::string newUniqueId();
