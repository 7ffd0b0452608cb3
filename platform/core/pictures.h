#pragma once
// Holders that can take a picture file: what code without the drawing layer
// (the game state) needs to load pictures. The drawing layer's picture and
// bitmap classes implement these.
#include <string>

class TPictureHolder {
 public:
  virtual ~TPictureHolder() = default;
  // Loads a bitmap (kind 1), metafile (2) or icon (3) from a real path.
  // Returns false, or throws, and keeps the old content when it cannot.
  virtual bool LoadPictureFile(const std::string& path, int kind) = 0;
};

class TBitmapHolder {
 public:
  virtual ~TBitmapHolder() = default;
  // Loads a BMP file from a real path; false and the old content when it cannot.
  virtual bool LoadBitmapFile(const std::string& path) = 0;
};
