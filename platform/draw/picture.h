#pragma once
// A picture: empty, a bitmap, a metafile or an icon.
#include <functional>
#include <memory>
#include <string>

#include "platform/draw/bitmap.h"
#include "platform/draw/canvas.h"
#include "platform/draw/metafile.h"
#include "platform/core/pictures.h"

enum class TPictureKind { Empty, Bitmap, Metafile, Icon };

class TPicture : public TPictureHolder {
 public:
  TPicture() = default;
  TPicture(const TPicture& other);
  TPicture& operator=(const TPicture& other);
  ~TPicture() override = default;

  TPictureKind Kind() const { return kind_; }
  bool IsEmpty() const { return kind_ == TPictureKind::Empty; }
  int Width() const;
  int Height() const;

  // The bitmap; a picture of another kind becomes an empty bitmap first
  // (as drawing on an image's picture needs).
  TBitmap& Bitmap();
  const TBitmap* BitmapOrNull() const;  // for the bitmap kind only
  const TMetafile* MetafileOrNull() const;
  const TBitmap* IconOrNull() const;    // icon pixels with alpha

  // Kind 1 bitmap (BMP), 2 metafile (WMF), 3 icon (ICO). On failure the
  // picture keeps its content and false is returned. Runs OnChange.
  bool LoadPictureFile(const std::string& path, int kind) override;
  // The kind from the file's extension (.bmp, .wmf, .ico).
  bool LoadFromFile(const std::string& path);
  void SetBitmap(const TBitmap& bmp);
  void SetMetafile(const TMetafile& mf);
  void Assign(const TPicture& other) { *this = other; }
  void Clear();

  // At its own size with the top left corner at (x, y); stretched into r.
  void Draw(TCanvas& canvas, int x, int y) const;
  void StretchDraw(TCanvas& canvas, const TRect& r) const;

  // Runs after loads, assignments and kind changes, and after its bitmap
  // changes or is drawn on.
  std::function<void()> OnChange;
  void Changed();

 private:
  void Watch();  // forwards the bitmap's notices
  TPictureKind kind_ = TPictureKind::Empty;
  std::unique_ptr<TBitmap> bitmap_;  // bitmap or icon pixels
  std::unique_ptr<TMetafile> metafile_;
};
