#pragma once
#include <string>

#include "platform/core/stringtable.h"

// The game's string table.
const plat::TStringTable& GameStrings();
