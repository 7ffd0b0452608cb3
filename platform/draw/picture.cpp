/*
 * Holds one picture at a time, a bitmap, an icon or a metafile, and passes size queries and
 * drawing on to it. kind_ says which pointer is set: bitmaps and icons share bitmap_, metafiles
 * use metafile_, and the other pointer is null. Code that replaces the content must keep the three
 * in step, call Watch for a new bitmap, then call Changed so that OnChange hears of it.
 */
#include "platform/draw/picture.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/draw/filecheck.h"
#include "platform/draw/image_library.h"

TPicture::TPicture(const TPicture& other) { *this = other; }

// The handlers capture this, so each new bitmap must be hooked to the picture that owns it; edits
// and canvas drawing then both reach OnChange.
void TPicture::Watch() {
  if (!bitmap_) return;
  bitmap_->OnChange = [this] { Changed(); };
  bitmap_->Canvas().OnChange = [this] { Changed(); };
}

// Copies the content deeply but leaves OnChange alone: the target's own listener is told.
TPicture& TPicture::operator=(const TPicture& other) {
  if (this == &other) return *this;
  kind_ = other.kind_;
  bitmap_ = other.bitmap_ ? std::make_unique<TBitmap>(*other.bitmap_) : nullptr;
  metafile_ = other.metafile_ ? std::make_unique<TMetafile>(*other.metafile_) : nullptr;
  Watch();
  Changed();
  return *this;
}

int TPicture::Width() const {
  switch (kind_) {
    case TPictureKind::Bitmap:
    case TPictureKind::Icon: return bitmap_->Width();
    case TPictureKind::Metafile: return metafile_->Width();
    default: return 0;
  }
}

int TPicture::Height() const {
  switch (kind_) {
    case TPictureKind::Bitmap:
    case TPictureKind::Icon: return bitmap_->Height();
    case TPictureKind::Metafile: return metafile_->Height();
    default: return 0;
  }
}

// Asking for the bitmap of any other kind, icons included, discards the content and starts an
// empty bitmap. BitmapOrNull looks without changing anything.
TBitmap& TPicture::Bitmap() {
  if (kind_ != TPictureKind::Bitmap) {
    kind_ = TPictureKind::Bitmap;
    bitmap_ = std::make_unique<TBitmap>();
    metafile_.reset();
    Watch();
    Changed();
  }
  return *bitmap_;
}

const TBitmap* TPicture::BitmapOrNull() const {
  return kind_ == TPictureKind::Bitmap ? bitmap_.get() : nullptr;
}

const TMetafile* TPicture::MetafileOrNull() const {
  return kind_ == TPictureKind::Metafile ? metafile_.get() : nullptr;
}

const TBitmap* TPicture::IconOrNull() const {
  return kind_ == TPictureKind::Icon ? bitmap_.get() : nullptr;
}

// Each case loads into a local object and returns false before touching the members, so a failed
// load keeps the old picture and raises no change.
bool TPicture::LoadPictureFile(const std::string& path, int kind) {
  switch (kind) {
    case 1: {
      auto b = std::make_unique<TBitmap>();
      if (!b->LoadFromFile(path)) return false;
      bitmap_ = std::move(b);
      metafile_.reset();
      kind_ = TPictureKind::Bitmap;
      break;
    }
    case 2: {
      auto m = std::make_unique<TMetafile>();
      if (!m->LoadFromFile(path)) return false;
      metafile_ = std::move(m);
      bitmap_.reset();
      kind_ = TPictureKind::Metafile;
      break;
    }
    case 3: {
      std::vector<uint8_t> data;
      if (!drawimpl::ReadSmallFile(path, data) || !drawimpl::PlausibleIco(data.data(), data.size()))
        return false;
      const drawimpl::TImageLibrary* img = drawimpl::ImageLibrary();
      if (!img) return false;
      // The stream reads data in place, so data must outlive the load; the 1 makes the loader
      // close the stream, even on failure.
      SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
      SDL_Surface* s = rw ? img->LoadTypedRW(rw, 1, "ICO") : nullptr;
      if (!s) return false;
      auto b = std::make_unique<TBitmap>();
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(s);
      if (!argb) return false;
      b->TakeSurface(argb);
      bitmap_ = std::move(b);
      metafile_.reset();
      kind_ = TPictureKind::Icon;
      break;
    }
    default:
      return false;
  }
  Watch();
  Changed();
  return true;
}

bool TPicture::LoadFromFile(const std::string& path) {
  std::string ext;
  size_t dot = path.find_last_of('.');
  if (dot != std::string::npos) ext = path.substr(dot + 1);
  // "A.BMP" gives "bmp" and loads as kind 1; without a dot ext stays empty and the load fails.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == "bmp") return LoadPictureFile(path, 1);
  if (ext == "wmf") return LoadPictureFile(path, 2);
  if (ext == "ico") return LoadPictureFile(path, 3);
  return false;
}

void TPicture::SetBitmap(const TBitmap& bmp) {
  bitmap_ = std::make_unique<TBitmap>(bmp);
  metafile_.reset();
  // An empty source leaves kind Empty with no bitmap, and Watch then does nothing.
  kind_ = bmp.Empty() ? TPictureKind::Empty : TPictureKind::Bitmap;
  if (kind_ == TPictureKind::Empty) bitmap_.reset();
  Watch();
  Changed();
}

void TPicture::SetMetafile(const TMetafile& mf) {
  metafile_ = std::make_unique<TMetafile>(mf);
  bitmap_.reset();
  kind_ = mf.Empty() ? TPictureKind::Empty : TPictureKind::Metafile;
  if (kind_ == TPictureKind::Empty) metafile_.reset();
  // No Watch is needed, as only bitmaps are hooked.
  Changed();
}

void TPicture::Clear() {
  kind_ = TPictureKind::Empty;
  bitmap_.reset();
  metafile_.reset();
  Changed();
}

// Draws at natural size; an empty picture gives a 0 by 0 frame and draws nothing.
void TPicture::Draw(TCanvas& canvas, int x, int y) const {
  StretchDraw(canvas, Bounds(x, y, Width(), Height()));
}

void TPicture::StretchDraw(TCanvas& canvas, const TRect& r) const {
  switch (kind_) {
    case TPictureKind::Bitmap:
    case TPictureKind::Icon: canvas.StretchDraw(r, *bitmap_); break;
    case TPictureKind::Metafile: metafile_->Draw(canvas, r); break;
    default: break;
  }
}

void TPicture::Changed() {
  if (OnChange) OnChange();
}
