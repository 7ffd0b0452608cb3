/*
 * Loads, replays and writes Windows metafiles: lists of drawing records behind a placeable header
 * that holds the picture's bounds and units per inch. Loading walks the records once to check that
 * each lies inside the data, and keeps the bytes up to the end record. Drawing relies on that
 * check: it steps through the records with a current pen, brush, font and text state and maps
 * logical coordinates to the target rectangle. The writer collects records as 16-bit words and
 * adds the headers and the end record when the bytes are asked for. Reader and writer both number
 * objects by the lowest free slot.
 */
#include "platform/draw/metafile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/draw/bitmap.h"

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7u;
// Sizes in bytes of the placeable header and of the standard header behind it, so the first record
// starts at byte 40.
constexpr size_t kPlaceableSize = 22;
constexpr size_t kHeaderSize = 18;

// Record functions.
enum : uint16_t {
  kEof = 0x0000,
  kSetBkMode = 0x0102,
  kSetTextAlign = 0x012E,
  kSelectObject = 0x012D,
  kDeleteObject = 0x01F0,
  kSetBkColor = 0x0201,
  kSetTextColor = 0x0209,
  kSetWindowOrg = 0x020B,
  kSetWindowExt = 0x020C,
  kLineTo = 0x0213,
  kMoveTo = 0x0214,
  kCreatePen = 0x02FA,
  kCreateFont = 0x02FB,
  kCreateBrush = 0x02FC,
  kPolygon = 0x0324,
  kPolyline = 0x0325,
  kEllipse = 0x0418,
  kRectangle = 0x041B,
  kTextOut = 0x0521,
  kRoundRect = 0x061C,
  kExtTextOut = 0x0A32,
  kDibStretchBlt = 0x0B41,
  kStretchDib = 0x0F43,
  // Other records that create objects (they take a slot in the table).
  kCreatePalette = 0x00F7,
  kCreatePatternBrush = 0x01F9,
  kDibCreatePatternBrush = 0x0142,
  kCreateRegion = 0x06FF,
};

// Reads byte by byte, low byte first, so neither the alignment of p nor the byte order of the
// machine matters: 2C 01 gives 0x012C, which is 300. The caller must know that the bytes are
// there.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
int16_t S16(const uint8_t* p) { return static_cast<int16_t>(U16(p)); }
uint32_t U32(const uint8_t* p) { return U16(p) | (static_cast<uint32_t>(U16(p + 2)) << 16); }

// Packs two bytes into each word, the first in the low half, and fills up an odd length with a
// zero byte: "ABC" becomes 0x4241, 0x0043.
void PutBytes(std::vector<uint16_t>& words, const std::string& bytes) {
  for (size_t i = 0; i < bytes.size(); i += 2) {
    uint8_t lo = static_cast<uint8_t>(bytes[i]);
    uint8_t hi = i + 1 < bytes.size() ? static_cast<uint8_t>(bytes[i + 1]) : 0;
    words.push_back(static_cast<uint16_t>(lo | (hi << 8)));
  }
}

void Put32(std::string& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Put16(std::string& b, uint16_t v) {
  b += static_cast<char>(v & 0xFF);
  b += static_cast<char>(v >> 8);
}

// A device-independent bitmap (info header, colours, bits) as a bitmap.
bool DibToBitmap(const uint8_t* dib, size_t size, TBitmap& out, int& height) {
  // The bitmap loader wants a whole BMP file, so the 14-byte file header is built here and put
  // before the data. What has to be worked out for it is where the pixels start, behind the info
  // header and the colour table.
  if (size < 12) return false;
  uint32_t hdr = U32(dib);
  if (hdr < 12 || hdr > size) return false;
  int bits, colors = 0, entry = 4;
  int32_t h;
  // The core header has 16-bit sizes and three bytes per colour; the longer headers have 32-bit
  // sizes and four bytes per colour.
  if (hdr == 12) {  // core header
    h = S16(dib + 6);
    bits = U16(dib + 10);
    entry = 3;
    if (bits <= 8) colors = 1 << bits;
  } else {
    // The fields below reach up to byte 35. With at least 40 header bytes, and hdr no larger than
    // size, those reads stay inside the data.
    if (hdr < 40) return false;
    h = static_cast<int32_t>(U32(dib + 8));
    bits = U16(dib + 14);
    uint32_t used = U32(dib + 32);
    // A colour count of zero means the full table for the depth, such as 256 entries at 8 bits.
    if (bits <= 8) colors = used ? static_cast<int>(used) : 1 << bits;
    // With a 40-byte header the three 4-byte masks follow it, so the pixels start 12 bytes later.
    if (U32(dib + 16) == 3 && hdr == 40) colors = 0, hdr += 12;  // bit fields
  }
  // Passed on with its sign, because the caller needs to know the row order: a positive height
  // means that the bottom row is stored first.
  height = h;
  // For example, a 40-byte header with 256 colours gives 14 + 40 + 1024 = 1078.
  size_t offBits = 14 + hdr + static_cast<size_t>(colors) * entry;
  std::string file = "BM";
  Put32(file, static_cast<uint32_t>(14 + size));
  Put32(file, 0);
  Put32(file, static_cast<uint32_t>(offBits));
  file.append(reinterpret_cast<const char*>(dib), size);
  return out.LoadFromMemory(file.data(), file.size());
}

// Maps logical coordinates of the metafile to the canvas.
struct Mapping {
  // The extents are divisors and must not be zero. They may be negative, which turns the axis
  // around.
  TRect dest;
  int orgX, orgY, extX, extY;
  // Far-away points are kept within a range no drawing reaches.
  static int Keep(long long v) { return static_cast<int>(std::clamp(v, -(1LL << 24), 1LL << 24)); }
  // The product is formed in 64 bits before the division. With dest.Left 100, a width of 200,
  // origin 0 and extent 1000, logical 250 gives 100 + 250 * 200 / 1000 = 150.
  int X(int lx) const {
    return Keep(dest.Left + (static_cast<long long>(lx) - orgX) * dest.Width() / extX);
  }
  int Y(int ly) const {
    return Keep(dest.Top + (static_cast<long long>(ly) - orgY) * dest.Height() / extY);
  }
  // Lengths ignore the origin and use the size of the extent alone, so that a pen width stays
  // positive on a reversed axis.
  int W(int lw) const {
    return Keep(static_cast<long long>(lw) * dest.Width() / std::abs(extX));
  }
  int H(int lh) const {
    return Keep(static_cast<long long>(lh) * dest.Height() / std::abs(extY));
  }
  TRect R(int l, int t, int r, int b) const { return {X(l), Y(t), X(r), Y(b)}; }
};

// One slot of the object table. Kind None marks a free slot, and of the three tools just the one
// named by kind has a meaning.
struct Object {
  enum Kind { None, Pen, Brush, Font, Other } kind = None;
  TPen pen;
  TBrush brush;
  TFont font;
};

}  // namespace

// ---- TMetafile ----

bool TMetafile::LoadFromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LoadFromMemory(data.data(), data.size());
}

bool TMetafile::LoadFromMemory(const void* data, size_t size) {
  const uint8_t* d = static_cast<const uint8_t*>(data);
  // The size is tested first, so empty or short data is refused before a byte is read.
  if (size < kPlaceableSize + kHeaderSize || U32(d) != kPlaceableKey) return false;
  TRect bounds{S16(d + 6), S16(d + 8), S16(d + 10), S16(d + 12)};
  int inch = U16(d + 14);
  if (bounds.IsEmpty()) return false;
  const uint8_t* h = d + kPlaceableSize;
  // The standard header must have type 1 or 2 and state its own length as nine words, the 18 bytes
  // of kHeaderSize.
  if ((U16(h) != 1 && U16(h) != 2) || U16(h + 2) != 9) return false;
  // Every record must lie inside the data; the end record closes the list.
  size_t pos = kPlaceableSize + kHeaderSize;
  bool ended = false;
  while (pos + 6 <= size) {
    uint32_t words = U32(d + pos);
    // Three words are the size and function fields alone. A smaller count would make the parameter
    // length in Draw wrap around, and a count of zero would keep both loops on the same record.
    if (words < 3 || pos + static_cast<size_t>(words) * 2 > size) return false;
    uint16_t fn = U16(d + pos + 4);
    pos += static_cast<size_t>(words) * 2;
    if (fn == kEof) {
      ended = true;
      break;
    }
  }
  if (!ended) return false;
  // The members change only from here on, so a failed load leaves the earlier picture as it was.
  // The end record is kept, and bytes behind it are dropped.
  records_.assign(d + kPlaceableSize + kHeaderSize, d + pos);
  bounds_ = bounds;
  // The unit is a divisor in Width and Height, so zero is replaced.
  inch_ = inch ? inch : 1440;
  return true;
}

void TMetafile::Clear() {
  records_.clear();
  bounds_ = {};
  // Not zero, so that Width and Height can still divide; with empty bounds they give 0.
  inch_ = 96;
}

// Size in pixels at 96 per inch, rounded to the nearest: 1000 units at 1440 per inch give (96000 +
// 720) / 1440 = 67.
int TMetafile::Width() const {
  return static_cast<int>((static_cast<long long>(bounds_.Width()) * 96 + inch_ / 2) / inch_);
}

int TMetafile::Height() const {
  return static_cast<int>((static_cast<long long>(bounds_.Height()) * 96 + inch_ / 2) / inch_);
}

void TMetafile::Draw(TCanvas& canvas, const TRect& r) const {
  if (records_.empty() || r.IsEmpty()) return;
  TCanvasState keep(canvas);
  canvas.IntersectClip(r);
  // Until the file sets its own window, the header's bounds fill the target rectangle.
  Mapping m{r, bounds_.Left, bounds_.Top, bounds_.Width(), bounds_.Height()};
  std::vector<Object> table;
  TPen pen;
  TBrush brush;
  TFont font;
  font.Name = "System";
  TColor textColor = clBlack, bkColor = clWhite;
  bool opaqueText = true;
  int textAlign = 0;
  TPoint cur;

  auto textOut = [&](int x, int y, const std::string& text) {
    // The font goes to the canvas before the text is measured, since the alignment below depends
    // on its width and ascent.
    canvas.Font = font;
    canvas.Font.Color = textColor;
    canvas.Brush.Style = opaqueText ? bsSolid : bsClear;
    canvas.Brush.Color = bkColor;
    int px = m.X(x), py = m.Y(y);
    int w = canvas.TextWidth(text);
    // Centre (6) contains the bit for right (2), and baseline (24) the bit for bottom (8), so the
    // wider pattern is tested first in both pairs.
    if ((textAlign & 6) == 6) px -= w / 2;
    else if (textAlign & 2) px -= w;
    if ((textAlign & 24) == 24) py -= canvas.Font.Ascent();
    else if (textAlign & 8) py -= canvas.Font.LineHeight();
    canvas.TextOut(px, py, text);
  };
  // Text output changes the canvas brush, so each shape puts the current pen and brush back before
  // it draws.
  auto shapeTools = [&]() {
    canvas.Pen = pen;
    canvas.Brush = brush;
  };
  auto points = [&](const uint8_t* p, int n, size_t avail) {
    std::vector<TPoint> pts;
    // Stops at the end of the record even when the stored count promises more points; a negative
    // count gives none.
    for (int i = 0; i < n && static_cast<size_t>(4 * i + 4) <= avail; ++i)
      pts.push_back({m.X(S16(p + 4 * i)), m.Y(S16(p + 4 * i + 2))});
    return pts;
  };
  // Takes the lowest free slot, since files name objects by that numbering. A record that creates
  // an object without filling a slot here would shift the numbers of those after it.
  auto newObject = [&](const Object& o) {
    for (Object& slot : table) {
      if (slot.kind == Object::None) {
        slot = o;
        return;
      }
    }
    table.push_back(o);
  };

  size_t pos = 0;
  while (pos + 6 <= records_.size()) {
    const uint8_t* rec = records_.data() + pos;
    size_t words = U32(rec);
    uint16_t fn = U16(rec + 4);
    const uint8_t* p = rec + 6;
    size_t avail = words * 2 - 6;  // parameter bytes
    pos += words * 2;
    // Parameter word i as a signed number, or 0 when the record is too short to hold it.
    auto P = [&](size_t i) -> int { return 2 * i + 2 <= avail ? S16(p + 2 * i) : 0; };
    switch (fn) {
      case kEof:
        return;
      case kSetWindowOrg:
        // The parameters are stored last one first, so y comes before x.
        m.orgY = P(0);
        m.orgX = P(1);
        break;
      case kSetWindowExt:
        // A zero extent is ignored, as Mapping divides by both.
        if (P(0) != 0 && P(1) != 0) {
          m.extY = P(0);
          m.extX = P(1);
        }
        break;
      case kSetBkColor:
        // P extends the sign, so the masks are needed: a low word of 0xFF80 reads as -128 and
        // would otherwise set the upper bits as well.
        bkColor = static_cast<TColor>((P(0) & 0xFFFF) | ((P(1) & 0xFF) << 16));
        break;
      case kSetTextColor:
        textColor = static_cast<TColor>((P(0) & 0xFFFF) | ((P(1) & 0xFF) << 16));
        break;
      case kSetBkMode:
        opaqueText = P(0) != 1;
        break;
      case kSetTextAlign:
        textAlign = P(0);
        break;
      case kCreatePen: {
        Object o;
        o.kind = Object::Pen;
        int style = P(0) & 0xF;
        // Style 5 draws no line, and the four broken styles 1 to 4 all become dots.
        o.pen.Style = style == 5 ? psClear : (style >= 1 && style <= 4 ? psDot : psSolid);
        // The width is scaled with the window in force now, not the one at drawing time. An extent
        // of 1000 on 200 pixels makes width 20 into 4, and thin lines keep at least one pixel.
        o.pen.Width = std::clamp(m.W(P(1)), 1, 100);
        o.pen.Color = static_cast<TColor>((P(3) & 0xFFFF) | ((P(4) & 0xFF) << 16));
        newObject(o);
        break;
      }
      case kCreateBrush: {
        Object o;
        o.kind = Object::Brush;
        int style = P(0);
        o.brush.Color = static_cast<TColor>((P(1) & 0xFFFF) | ((P(2) & 0xFF) << 16));
        if (style == 1) o.brush.Style = bsClear;
        else if (style == 2 && P(3) >= 0 && P(3) <= 5)
          o.brush.Style = static_cast<TBrushStyle>(bsHorizontal + P(3));
        else o.brush.Style = bsSolid;
        newObject(o);
        break;
      }
      case kCreateFont: {
        Object o;
        o.kind = Object::Font;
        int height = P(0);
        // The sign is kept through the scaling because it tells em size (negative) from cell
        // height (positive). At least one pixel remains, as a height of 0 has a meaning of its own
        // in TFont.
        o.font.Height = height == 0 ? -11 : (height < 0 ? -std::max(1, m.H(-height))
                                                        : std::max(1, m.H(height)));
        o.font.Style = (P(4) >= 600 ? fsBold : 0u);
        // Five words fill bytes 0 to 9; the style flags stand at 10 to 12 and the face name starts
        // at 18. A shorter record keeps the default face and has no such flags.
        if (avail >= 18) {
          if (p[10]) o.font.Style |= fsItalic;
          if (p[11]) o.font.Style |= fsUnderline;
          if (p[12]) o.font.Style |= fsStrikeOut;
          std::string name;
          for (size_t i = 18; i < avail && p[i]; ++i) name += static_cast<char>(p[i]);
          if (!name.empty()) o.font.Name = name;
        }
        newObject(o);
        break;
      }
      case kCreatePalette:
      case kCreatePatternBrush:
      case kDibCreatePatternBrush:
      case kCreateRegion: {
        Object o;
        // These are not drawn with, but they must hold their slot to keep the numbering right.
        // Selecting one changes nothing.
        o.kind = Object::Other;
        newObject(o);
        break;
      }
      case kSelectObject: {
        int i = P(0);
        if (i < 0 || i >= static_cast<int>(table.size())) break;
        const Object& o = table[i];
        // The tool is copied, so it stays in use after its slot is deleted or filled again.
        if (o.kind == Object::Pen) pen = o.pen;
        else if (o.kind == Object::Brush) brush = o.brush;
        else if (o.kind == Object::Font) font = o.font;
        break;
      }
      case kDeleteObject: {
        int i = P(0);
        if (i >= 0 && i < static_cast<int>(table.size())) table[i] = Object{};
        break;
      }
      case kRectangle:
        shapeTools();
        canvas.Rectangle(m.R(P(3), P(2), P(1), P(0)));
        break;
      case kEllipse:
        shapeTools();
        canvas.Ellipse(m.R(P(3), P(2), P(1), P(0)));
        break;
      case kRoundRect:
        shapeTools();
        canvas.RoundRect(m.R(P(5), P(4), P(3), P(2)), m.W(P(1)), m.H(P(0)));
        break;
      case kPolygon:
      case kPolyline: {
        // Behind the count each point is stored x first, unlike the positions of shapes and text,
        // which have y first.
        std::vector<TPoint> pts = points(p + 2, P(0), avail >= 2 ? avail - 2 : 0);
        shapeTools();
        if (fn == kPolygon) canvas.Polygon(pts);
        else canvas.Polyline(pts);
        break;
      }
      case kMoveTo:
        // Kept in logical units and mapped when a line is drawn, so a window change in between
        // applies to this point too.
        cur = {P(1), P(0)};
        break;
      case kLineTo:
        shapeTools();
        canvas.MoveTo(m.X(cur.X), m.Y(cur.Y));
        cur = {P(1), P(0)};
        canvas.LineTo(m.X(cur.X), m.Y(cur.Y));
        break;
      case kTextOut: {
        size_t n = static_cast<size_t>(std::max(0, P(0)));
        // The text is padded to whole words and the position follows it. Five characters take six
        // bytes, so y is at byte 8, x at byte 10, and the record needs 12.
        size_t padded = (n + 1) & ~size_t{1};
        if (2 + padded + 4 > avail) break;
        std::string text(reinterpret_cast<const char*>(p + 2), n);
        int y = S16(p + 2 + padded), x = S16(p + 4 + padded);
        textOut(x, y, text);
        break;
      }
      case kExtTextOut: {
        int y = P(0), x = P(1);
        size_t n = static_cast<size_t>(std::max(0, P(2)));
        int opts = P(3);
        // Either of the two option bits means that an 8-byte rectangle stands before the text,
        // which then starts at byte 16 instead of 8.
        size_t at = 8 + ((opts & 6) ? 8 : 0);
        if (at + n > avail) break;
        textOut(x, y, std::string(reinterpret_cast<const char*>(p + at), n));
        break;
      }
      case kStretchDib:
      case kDibStretchBlt: {
        bool stretchDib = fn == kStretchDib;
        // Both records begin with the two-word raster operation; the first kind has one more word
        // for the colour usage. The bitmap therefore starts at byte 22 or 20.
        size_t base = stretchDib ? 3 : 2;  // words before the source height
        size_t dibAt = (base + 8) * 2;
        if (dibAt >= avail) break;
        int srcH = P(base), srcW = P(base + 1), ySrc = P(base + 2), xSrc = P(base + 3);
        int dstH = P(base + 4), dstW = P(base + 5), yDst = P(base + 6), xDst = P(base + 7);
        TBitmap bmp;
        int dibHeight = 0;
        if (!DibToBitmap(p + dibAt, avail - dibAt, bmp, dibHeight)) break;
        // When the rows are stored bottom up, ySrc is counted from the lower edge: of 100 rows,
        // ySrc 10 and srcH 30 give a top of 60.
        int top = dibHeight > 0 ? bmp.Height() - ySrc - srcH : ySrc;
        canvas.CopyRect(m.R(xDst, yDst, xDst + dstW, yDst + dstH), bmp,
                        Bounds(xSrc, top, srcW, srcH));
        break;
      }
      default:
        break;
    }
  }
}

// ---- TMetafileWriter ----

TMetafileWriter::TMetafileWriter(int width, int height) : width_(width), height_(height) {
  // The window comes first so that every later record is read in units of the given width and
  // height.
  Record(kSetWindowOrg, {0, 0});
  Record(kSetWindowExt, {static_cast<uint16_t>(height), static_cast<uint16_t>(width)});
}

// Appends one record. Its size counts words and includes the three for size and function, so four
// parameters make 7. The largest size is remembered for the file header.
void TMetafileWriter::Record(uint16_t function, const std::vector<uint16_t>& params) {
  uint32_t size = static_cast<uint32_t>(3 + params.size());
  words_.push_back(static_cast<uint16_t>(size & 0xFFFF));
  words_.push_back(static_cast<uint16_t>(size >> 16));
  words_.push_back(function);
  words_.insert(words_.end(), params.begin(), params.end());
  maxRecord_ = std::max(maxRecord_, size);
}

// Creates and selects the new object before deleting the old one of its kind, so the selected
// object is never the one deleted. Repeated pens thus alternate: slot 0, then 1 with 0 freed, then
// 0 again. The slot is not stored in the create record, so the search must match the one a reader
// makes.
void TMetafileWriter::NewObject(int kind, uint16_t function, const std::vector<uint16_t>& params) {
  Record(function, params);
  size_t slot = 0;
  while (slot < table_.size() && table_[slot]) ++slot;
  if (slot == table_.size()) table_.push_back(true);
  table_[slot] = true;
  Record(kSelectObject, {static_cast<uint16_t>(slot)});
  int old = selected_[kind];
  if (old >= 0) {
    Record(kDeleteObject, {static_cast<uint16_t>(old)});
    table_[old] = false;
  }
  selected_[kind] = static_cast<int>(slot);
}

void TMetafileWriter::SetPen(TColor color, int width, bool clear) {
  NewObject(0, kCreatePen,
            {static_cast<uint16_t>(clear ? 5 : 0), static_cast<uint16_t>(width), 0,
             static_cast<uint16_t>(color & 0xFFFF), static_cast<uint16_t>(color >> 16)});
}

void TMetafileWriter::SetBrush(TColor color, bool clear) {
  NewObject(1, kCreateBrush,
            {static_cast<uint16_t>(clear ? 1 : 0), static_cast<uint16_t>(color & 0xFFFF),
             static_cast<uint16_t>(color >> 16), 0});
}

// Writes five words, eight bytes of flags and settings and a 32-byte face name, 25 words in all. A
// negative height survives the cast, as it is read back as a signed word.
void TMetafileWriter::SetFont(const std::string& name, int height, TFontStyles style) {
  std::vector<uint16_t> p = {static_cast<uint16_t>(height), 0, 0, 0,
                             static_cast<uint16_t>((style & fsBold) ? 700 : 400)};
  std::string bytes;
  bytes += static_cast<char>((style & fsItalic) ? 1 : 0);
  bytes += static_cast<char>((style & fsUnderline) ? 1 : 0);
  bytes += static_cast<char>((style & fsStrikeOut) ? 1 : 0);
  bytes += std::string(5, '\0');  // char set, precisions, quality, pitch
  // Cut to 31 bytes so that the field always ends with a zero.
  std::string face = name.substr(0, 31);
  face.resize(32, '\0');
  bytes += face;
  PutBytes(p, bytes);
  NewObject(2, kCreateFont, p);
}

void TMetafileWriter::SetTextColor(TColor color) {
  Record(kSetTextColor, {static_cast<uint16_t>(color & 0xFFFF), static_cast<uint16_t>(color >> 16)});
}

void TMetafileWriter::SetTransparentText(bool transparent) {
  Record(kSetBkMode, {static_cast<uint16_t>(transparent ? 1 : 2)});
}

void TMetafileWriter::Rectangle(const TRect& r) {
  Record(kRectangle, {static_cast<uint16_t>(r.Bottom), static_cast<uint16_t>(r.Right),
                      static_cast<uint16_t>(r.Top), static_cast<uint16_t>(r.Left)});
}

void TMetafileWriter::Ellipse(const TRect& r) {
  Record(kEllipse, {static_cast<uint16_t>(r.Bottom), static_cast<uint16_t>(r.Right),
                    static_cast<uint16_t>(r.Top), static_cast<uint16_t>(r.Left)});
}

void TMetafileWriter::Polygon(const std::vector<TPoint>& points) {
  std::vector<uint16_t> p = {static_cast<uint16_t>(points.size())};
  for (TPoint pt : points) {
    p.push_back(static_cast<uint16_t>(pt.X));
    p.push_back(static_cast<uint16_t>(pt.Y));
  }
  Record(kPolygon, p);
}

void TMetafileWriter::TextOut(int x, int y, const std::string& text) {
  // The count is the true length without the padding byte; a reader rounds it up to find the
  // position behind the text.
  std::vector<uint16_t> p = {static_cast<uint16_t>(text.size())};
  PutBytes(p, text);
  p.push_back(static_cast<uint16_t>(y));
  p.push_back(static_cast<uint16_t>(x));
  Record(kTextOut, p);
}

void TMetafileWriter::ExtTextOut(int x, int y, const std::string& text) {
  std::vector<uint16_t> p = {static_cast<uint16_t>(y), static_cast<uint16_t>(x),
                             static_cast<uint16_t>(text.size()), 0};
  PutBytes(p, text);
  Record(kExtTextOut, p);
}

void TMetafileWriter::StretchBitmap(const TRect& dest, const TBitmap& bmp) {
  if (bmp.Empty()) return;
  int w = bmp.Width(), h = bmp.Height();
  bool indexed = bmp.Indexed();
  int bits = indexed ? 8 : 24;
  // Rows are padded to a multiple of four bytes: five pixels at 24 bits take 15 bytes and get a
  // stride of 16.
  int stride = ((w * bits / 8) + 3) & ~3;
  std::vector<TColor> palette = indexed ? bmp.Palette() : std::vector<TColor>{};
  std::string dib;
  Put32(dib, 40);
  Put32(dib, static_cast<uint32_t>(w));
  Put32(dib, static_cast<uint32_t>(h));
  Put16(dib, 1);
  Put16(dib, static_cast<uint16_t>(bits));
  Put32(dib, 0);
  Put32(dib, static_cast<uint32_t>(stride * h));
  Put32(dib, 3780);
  Put32(dib, 3780);
  Put32(dib, static_cast<uint32_t>(palette.size()));
  Put32(dib, 0);
  for (TColor c : palette) {
    dib += static_cast<char>(BlueOf(c));
    dib += static_cast<char>(GreenOf(c));
    dib += static_cast<char>(RedOf(c));
    dib += '\0';
  }
  // The height is written as positive, so the bottom row must go first.
  for (int y = h - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < w; ++x) {
      if (indexed) {
        row += static_cast<char>(bmp.PixelIndex(x, y));
      } else {
        TColor c = bmp.Pixel(x, y);
        row += static_cast<char>(BlueOf(c));
        row += static_cast<char>(GreenOf(c));
        row += static_cast<char>(RedOf(c));
      }
    }
    row.resize(static_cast<size_t>(stride), '\0');
    dib += row;
  }
  // These eleven words are the 22 bytes that Draw expects before the bitmap. Two-word values have
  // the low word first, and the source rectangle covers the whole bitmap.
  std::vector<uint16_t> p = {0x0020, 0x00CC,  // source copy
                             0,               // colours are RGB values
                             static_cast<uint16_t>(h), static_cast<uint16_t>(w), 0, 0,
                             static_cast<uint16_t>(dest.Height()),
                             static_cast<uint16_t>(dest.Width()),
                             static_cast<uint16_t>(dest.Top), static_cast<uint16_t>(dest.Left)};
  PutBytes(p, dib);
  Record(kStretchDib, p);
}

std::vector<uint8_t> TMetafileWriter::Bytes() const {
  std::string out;
  Put32(out, kPlaceableKey);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, static_cast<uint16_t>(width_));
  Put16(out, static_cast<uint16_t>(height_));
  // At 96 units per inch one unit is one pixel, so a loaded file reports the width and height
  // given to the writer.
  Put16(out, 96);
  Put32(out, 0);
  uint16_t sum = 0;
  // The checksum is the exclusive or of the ten words before it, so it can be formed only once
  // those 20 bytes are complete.
  for (size_t i = 0; i < 20; i += 2)
    sum ^= static_cast<uint16_t>(static_cast<uint8_t>(out[i]) | (static_cast<uint8_t>(out[i + 1]) << 8));
  Put16(out, sum);
  // Length in words: nine for the standard header, the records, and three for the end record,
  // without the placeable header.
  uint32_t total = static_cast<uint32_t>(9 + words_.size() + 3);
  Put16(out, 1);
  Put16(out, 9);
  Put16(out, 0x0300);
  Put32(out, total);
  Put16(out, static_cast<uint16_t>(table_.size()));
  // The end record is not in words_, so its three words set the lower limit.
  Put32(out, std::max<uint32_t>(maxRecord_, 3));
  Put16(out, 0);
  for (uint16_t w : words_) Put16(out, w);
  Put32(out, 3);  // end record
  Put16(out, kEof);
  return std::vector<uint8_t>(out.begin(), out.end());
}

bool TMetafileWriter::SaveToFile(const std::string& path) const {
  std::vector<uint8_t> b = Bytes();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  return static_cast<bool>(out);
}
