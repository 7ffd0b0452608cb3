#pragma once
#include <string>

#include "platform/draw/bitmap.h"

// A drawn glyph for DISK, INFO or EXIT on white (the transparent colour);
// false for any other name.
bool StandInGlyph(const std::string& name, TBitmap& bmp);
