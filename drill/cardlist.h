#pragma once

#include <string>
#include <vector>

// An ordered list of card codes: appended at the end, read and removed by position, never sorted.
// The same code may occur any number of times (one entry per physical card of the shoe).
using CardList = std::vector<std::string>;
