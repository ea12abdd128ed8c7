#pragma once

#include <string>

// The program's name as the captions of its screens show it.
inline const std::string kProgramTitle = "ZOMMEL";
