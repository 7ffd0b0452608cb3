/*
 * Reads and writes single pixels directly in surface memory, converting between TColor and the
 * surface's own format. ReadPixel and WritePixel combine the raw access with SDL's colour mapping,
 * which handles palettes and channel masks. Coordinates must lie inside the surface, and a surface
 * that SDL requires to be locked must be locked by the caller.
 */
#pragma once
// Internal to the drawing layer: pixel access on the surfaces it uses
// (8-bit indexed, 32-bit with or without alpha; others through SDL).
#include <SDL2/SDL.h>

#include "platform/draw/colors.h"

namespace drawimpl {

// On a palette surface SDL returns the index of the closest colour; on a format with alpha it
// returns an opaque pixel.
inline Uint32 MapColor(const SDL_Surface* s, TColor c) {
  return SDL_MapRGB(s->format, static_cast<Uint8>(RedOf(c)), static_cast<Uint8>(GreenOf(c)),
                    static_cast<Uint8>(BlueOf(c)));
}

// The raw pixel value (palette index or packed colour); no range checks.
inline Uint32 RawPixel(const SDL_Surface* s, int x, int y) {
  // The pitch counts bytes and may include padding, so the row is found on a byte pointer before
  // any cast to wider pixels.
  const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  switch (s->format->BytesPerPixel) {
    case 1:
      return row[x];
    case 2:
      return reinterpret_cast<const Uint16*>(row)[x];
    case 3: {
      const Uint8* p = row + x * 3;
      // Bytes 11 22 33 (hex) give 0x332211 on a little-endian machine and 0x112233 on a big-endian
      // one.
      return SDL_BYTEORDER == SDL_LIL_ENDIAN ? p[0] | (p[1] << 8) | (p[2] << 16)
                                             : (p[0] << 16) | (p[1] << 8) | p[2];
    }
    default:
      return reinterpret_cast<const Uint32*>(row)[x];
  }
}

inline void PutRaw(SDL_Surface* s, int x, int y, Uint32 v) {
  Uint8* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
  switch (s->format->BytesPerPixel) {
    case 1:
      row[x] = static_cast<Uint8>(v);
      break;
    case 2:
      reinterpret_cast<Uint16*>(row)[x] = static_cast<Uint16>(v);
      break;
    case 3: {
      Uint8* p = row + x * 3;
      if (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
        p[0] = v & 0xFF; p[1] = (v >> 8) & 0xFF; p[2] = (v >> 16) & 0xFF;
      } else {
        p[2] = v & 0xFF; p[1] = (v >> 8) & 0xFF; p[0] = (v >> 16) & 0xFF;
      }
      break;
    }
    default:
      reinterpret_cast<Uint32*>(row)[x] = v;
  }
}

// Alpha is dropped here, so reading a pixel and writing it back makes it opaque.
inline TColor RawToColor(const SDL_Surface* s, Uint32 v) {
  Uint8 r, g, b;
  SDL_GetRGB(v, s->format, &r, &g, &b);
  return RgbColor(r, g, b);
}

inline TColor ReadPixel(const SDL_Surface* s, int x, int y) {
  return RawToColor(s, RawPixel(s, x, y));
}

inline void WritePixel(SDL_Surface* s, int x, int y, TColor c) { PutRaw(s, x, y, MapColor(s, c)); }

}  // namespace drawimpl
