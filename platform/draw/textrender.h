#pragma once
// Internal to the drawing layer: TrueType fonts and text surfaces.
#include <SDL2/SDL_ttf.h>

#include <string>

#include "platform/draw/font.h"

namespace drawimpl {

// The opened font for a TFont (cached, never closed); null when no font
// file can be found or opened.
TTF_Font* FontFor(const TFont& font);

// Width of Windows-1252 text in pixels.
int TextWidth(const TFont& font, const std::string& text);

// The text rendered without smoothing: an 8-bit surface, index 0 for the
// background, other values ink. Null for an empty text. Owned by a cache
// (valid until the next call); *kept is set when the cache keeps it until
// TextCacheGeneration() changes.
const SDL_Surface* RenderText(const TFont& font, const std::string& text, bool* kept = nullptr);

// Changes whenever kept text surfaces are freed or fonts are chosen again:
// widths and surfaces remembered from an older generation are stale.
unsigned TextCacheGeneration();

}  // namespace drawimpl
