#pragma once
// Windows metafiles: the small subset our pictures use. The writer makes
// placeable metafiles; the player draws the records it knows (window origin
// and extent, pens, brushes, fonts, object selection, rectangle, ellipse,
// polygon, polyline, text out, extended text out, text colour, background
// mode, stretched device-independent bitmaps) and skips all others.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw/canvas.h"
#include "platform/draw/colors.h"

class TBitmap;

class TMetafile {
 public:
  // A placeable metafile; false (and the old content kept) when the data is
  // not one.
  bool LoadFromFile(const std::string& path);
  bool LoadFromMemory(const void* data, size_t size);
  bool Empty() const { return records_.empty(); }
  void Clear();

  // Size in pixels at 96 dots per inch, from the placeable header.
  int Width() const;
  int Height() const;

  // Plays the records scaled into r.
  void Draw(TCanvas& canvas, const TRect& r) const;

 private:
  std::vector<uint8_t> records_;  // the records after the headers
  TRect bounds_;                  // logical frame of the placeable header
  int inch_ = 96;                 // logical units per inch
};

// Builds a placeable metafile in logical units of one pixel (96 per inch).
class TMetafileWriter {
 public:
  TMetafileWriter(int width, int height);

  void SetPen(TColor color, int width = 1, bool clear = false);
  void SetBrush(TColor color, bool clear = false);
  // height as the classic font height (negative = character height).
  void SetFont(const std::string& name, int height, TFontStyles style = 0);
  void SetTextColor(TColor color);
  void SetTransparentText(bool transparent);  // background mode

  void Rectangle(const TRect& r);
  void Ellipse(const TRect& r);
  void Polygon(const std::vector<TPoint>& points);
  void TextOut(int x, int y, const std::string& text);     // Windows-1252
  void ExtTextOut(int x, int y, const std::string& text);  // same, other record
  // The bitmap stretched into dest (stored as a 24-bit or 8-bit DIB).
  void StretchBitmap(const TRect& dest, const TBitmap& bmp);

  std::vector<uint8_t> Bytes() const;
  bool SaveToFile(const std::string& path) const;

 private:
  void Record(uint16_t function, const std::vector<uint16_t>& params);
  // Creates an object of a kind (0 pen, 1 brush, 2 font), selects it and
  // deletes the one of that kind it replaces.
  void NewObject(int kind, uint16_t function, const std::vector<uint16_t>& params);
  int width_, height_;
  std::vector<uint16_t> words_;  // records so far
  uint32_t maxRecord_ = 0;
  std::vector<bool> table_;          // object slots in use
  int selected_[3] = {-1, -1, -1};  // slot of the pen, brush and font
};
