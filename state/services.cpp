// Texts, pictures and small file services of the game state.
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "state/global.h"
#include "platform/core/pictures.h"

namespace {

// A picture's short name must stay a name: no folder parts.
bool plainName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

}  // namespace

// Only kinds 2 and 3 have endings of their own; all the rest fall to .BMP, and the name goes in
// unchecked, so callers test both first. With BmpPath LO, name BALL and kind 3 the path is PicDir
// plus LO\BALL.ICO.
std::string TGlobal::PicturePath(std::string_view name, int kind) const {
  const char* ext = kind == 2 ? ".WMF" : kind == 3 ? ".ICO" : ".BMP";
  return PicDir + BmpPath.str() + "\\" + std::string(name) + ext;
}

bool TGlobal::LoadPicture(TPictureHolder& picture, std::string_view name, int kind) const {
  // An unknown kind has to stop here, since PicturePath would turn it into a bitmap path. A bad
  // name, a missing file and an exception all give the same false.
  if (!plainName(name) || kind < 1 || kind > 3) return false;
  try {
    std::string real = plat::ResolvePath(PicturePath(name, kind));
    if (!plat::FileExists(real)) return false;
    return picture.LoadPictureFile(real, kind);
  } catch (const std::exception&) {
    return false;
  }
}

// Returns nothing, so a caller cannot tell a missing picture from a loaded one.
void TGlobal::LoadBitmap(TBitmapHolder& bitmap, std::string_view name) const {
  if (!plainName(name)) return;
  try {
    std::string real = plat::ResolvePath(PicturePath(name, 1));
    if (plat::FileExists(real)) bitmap.LoadBitmapFile(real);
  } catch (const std::exception&) {
  }
}

void TGlobal::LoadGlyph(TBitmapHolder& bitmap, std::string_view name) const { LoadBitmap(bitmap, name); }

bool FileExists(std::string_view name) { return plat::FileExists(name); }

void DeleteFileSafe(std::string_view name) { plat::DeleteFileSafe(name); }
