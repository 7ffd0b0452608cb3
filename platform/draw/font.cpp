#include "platform/draw/font.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/text.h"
#include "platform/draw/textrender.h"

namespace {

std::string g_folder;

const char* StyleFileName(TFontStyles style) {
  bool bold = (style & fsBold) != 0;
  bool italic = (style & fsItalic) != 0;
  if (bold && italic) return "LiberationSans-BoldItalic.ttf";
  if (bold) return "LiberationSans-Bold.ttf";
  if (italic) return "LiberationSans-Italic.ttf";
  return "LiberationSans-Regular.ttf";
}

bool IsFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// Rounds a * b / c to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
  long long n = static_cast<long long>(a) * b;
  long long half = c / 2;
  return static_cast<int>(n >= 0 ? (n + half) / c : (n - half) / c);
}

constexpr int kMaxPixels = 1000;  // larger sizes are drawn at this size

// Pixels per em for a font height: a negative height is the em size, a
// positive one the cell height the font must not exceed.
int EmSize(const std::string& file, int height) {
  if (height < 0) return std::min(-height, kMaxPixels);
  if (height == 0) return 11;
  height = std::min(height, kMaxPixels);
  static std::map<std::pair<std::string, int>, int> cache;
  auto key = std::make_pair(file, height);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  auto cellOf = [&](int em) {
    TTF_Font* f = TTF_OpenFont(file.c_str(), em);
    if (!f) return 0;
    int cell = TTF_FontHeight(f);
    TTF_CloseFont(f);
    return cell;
  };
  // The largest em size whose cell fits, searched by halving.
  int lo = 1, hi = height;
  while (lo < hi) {
    int mid = (lo + hi + 1) / 2;
    if (cellOf(mid) <= height) lo = mid;
    else hi = mid - 1;
  }
  cache[key] = lo;
  return lo;
}

// The classic bitmap faces: "MS Sans Serif" at 8, 10 and 12 points and
// "System" at its one size, from the free bitmap fonts of the wine fonts.
struct TStrike {
  const char* face;
  const char* file;
  int index;
  int ascent, cell;  // the em size and the cell height it answers
};
constexpr TStrike kStrikes[] = {
    {"MS Sans Serif", "sserife.fon", 0, 11, 13},
    {"MS Sans Serif", "sserife.fon", 1, 13, 16},
    {"MS Sans Serif", "sserife.fon", 2, 16, 20},
    {"System", "vgasys.fon", 0, 13, 16},
};

bool SameFace(const std::string& a, const char* b) {
  std::string x = a, y = b;
  for (char& c : x) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (char& c : y) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return x == y;
}

std::vector<std::string> FontFolders(const char* debianFolders[], size_t count) {
  std::vector<std::string> folders;
  if (!g_folder.empty()) folders.push_back(g_folder);
  if (const char* env = std::getenv("ZAL_FONT_DIR"); env && *env) folders.push_back(env);
  for (size_t i = 0; i < count; ++i) folders.push_back(debianFolders[i]);
  return folders;
}

std::map<std::string, std::string> g_bitmapFiles;  // file name -> path ("" when missing)

std::string BitmapFile(const char* name) {
  auto known = g_bitmapFiles.find(name);
  if (known != g_bitmapFiles.end()) return known->second;
  const char* debian[] = {"/usr/share/wine/fonts"};
  for (const std::string& dir : FontFolders(debian, 1)) {
    std::string path = dir + "/" + name;
    if (IsFile(path)) return g_bitmapFiles[name] = path;
  }
  return g_bitmapFiles[name] = "";
}

// The bitmap strike for a face and height, or null: italic faces and other
// sizes are drawn from the outline fonts.
const TStrike* StrikeFor(const std::string& name, TFontStyles style, int height) {
  if (style & fsItalic) return nullptr;
  for (const TStrike& s : kStrikes) {
    if (!SameFace(name, s.face)) continue;
    bool fits = height < 0 ? -height == s.ascent : height > 0 ? height == s.cell : s.ascent == 11;
    if (fits && !BitmapFile(s.file).empty()) return &s;
  }
  return nullptr;
}

}  // namespace

int TFont::Size() const { return -MulDiv(Height, 72, 96); }

void TFont::SetSize(int points) { Height = -MulDiv(points, 96, 72); }

int TFont::LineHeight() const {
  TTF_Font* f = drawimpl::FontFor(*this);
  return f ? TTF_FontHeight(f) : (Height < 0 ? -Height : Height);
}

int TFont::Ascent() const {
  TTF_Font* f = drawimpl::FontFor(*this);
  return f ? TTF_FontAscent(f) : LineHeight();
}

static std::map<TFontStyles, std::string> g_found;  // file per style, for the current folders

namespace drawimpl {
void ForgetFontChoices();
}

void SetFontFolder(const std::string& folder) {
  drawimpl::ForgetFontChoices();
  g_folder = folder;
  g_found.clear();
  g_bitmapFiles.clear();
}

std::string FontFileFor(const std::string& /*name*/, TFontStyles style) {
  // Every face maps to Liberation Sans.
  style &= fsBold | fsItalic;
  auto known = g_found.find(style);
  if (known != g_found.end()) return known->second;
  std::string& found = g_found[style];
  std::string file = StyleFileName(style);
  const char* debian[] = {"/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/liberation"};
  for (const std::string& dir : FontFolders(debian, 2)) {
    std::string path = dir + "/" + file;
    if (IsFile(path)) return found = path;
  }
  return found = "";
}

std::string FontFileFor(const TFont& font) {
  if (const TStrike* s = StrikeFor(font.Name, font.Style, font.Height))
    return BitmapFile(s->file) + "#" + std::to_string(s->index);
  return FontFileFor(font.Name, font.Style);
}

namespace drawimpl {

namespace {

// Opened fonts by file, em size and drawn styles, and the captions rendered
// with them. Both are emptied together when the fonts grow too many (a
// rendered caption is known by its font's address).
struct Caches {
  std::map<std::tuple<std::string, int, int, int>, TTF_Font*> fonts;
  // TFont (height, style, face) to its opened font; looked up by a string_view
  // of the face without copying it.
  struct FontKeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return std::tuple<int, unsigned, std::string_view>(std::get<0>(a), std::get<1>(a), std::get<2>(a)) <
             std::tuple<int, unsigned, std::string_view>(std::get<0>(b), std::get<1>(b), std::get<2>(b));
    }
  };
  std::map<std::tuple<int, unsigned, std::string>, TTF_Font*, FontKeyLess> byFont;
  struct Last {
    bool valid = false;
    int height = 0;
    unsigned style = 0;
    std::string name;
    TTF_Font* font = nullptr;
  } last;
  struct KeyHash {
    size_t operator()(const std::pair<TTF_Font*, std::string>& k) const {
      return std::hash<std::string>()(k.second) ^ (std::hash<const void*>()(k.first) * 31);
    }
  };
  std::unordered_map<std::pair<TTF_Font*, std::string>, SDL_Surface*, KeyHash> texts;
  std::unordered_map<std::pair<TTF_Font*, std::string>, int, KeyHash> widths;
  size_t textBytes = 0;
  // Bitmap faces drawn bold: opened plain, emboldened glyph by glyph.
  std::unordered_set<TTF_Font*> emboldened;
  std::unordered_set<TTF_Font*> narrowZero;  // the small bitmap face
  SDL_Surface* uncached = nullptr;  // the last caption too big to keep
  unsigned generation = 1;

  void ClearTexts() {
    ++generation;
    for (auto& entry : texts) SDL_FreeSurface(entry.second);
    texts.clear();
    textBytes = 0;
    widths.clear();
  }
  void ClearFonts() {
    ClearTexts();
    byFont.clear();
    last = {};
    emboldened.clear();
    narrowZero.clear();
    for (auto& entry : fonts)
      if (entry.second) TTF_CloseFont(entry.second);
    fonts.clear();
  }
  // At the program's end everything goes, the font library last.
  ~Caches() {
    ClearFonts();
    if (uncached) SDL_FreeSurface(uncached);
    if (TTF_WasInit()) TTF_Quit();
  }
};

Caches& TheCaches() {
  static Caches c;
  return c;
}

constexpr size_t kMaxFonts = 64;
// What the kept captions hold in all, their surfaces' own parts counted.
constexpr size_t kMaxTextBytes = 2u << 20;
constexpr size_t kMaxKeptText = 256u << 10;

}  // namespace

TTF_Font* OpenFontFor(const TFont& font);

unsigned TextCacheGeneration() { return TheCaches().generation; }

void ForgetFontChoices() {
  ++TheCaches().generation;
  TheCaches().byFont.clear();
  TheCaches().last = {};
}

TTF_Font* FontFor(const TFont& font) {
  // The same few fonts are asked for again and again: the last ones answer at once.
  Caches& c = TheCaches();
  if (c.last.valid && c.last.height == font.Height && c.last.style == font.Style && c.last.name == font.Name)
    return c.last.font;
  auto known = c.byFont.find(std::make_tuple(font.Height, font.Style, std::string_view(font.Name)));
  TTF_Font* f;
  if (known != c.byFont.end()) {
    f = known->second;
  } else {
    f = OpenFontFor(font);
    if (c.byFont.size() >= 256) c.byFont.clear();
    c.byFont.emplace(std::make_tuple(font.Height, font.Style, font.Name), f);
  }
  c.last = {true, font.Height, font.Style, font.Name, f};
  return f;
}

TTF_Font* OpenFontFor(const TFont& font) {
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  // Not a style of the font library: bold made as a bitmap face makes it.
  constexpr int kEmboldened = 0x100;
  int extra = 0;
  if (font.Style & fsUnderline) extra |= TTF_STYLE_UNDERLINE;
  if (font.Style & fsStrikeOut) extra |= TTF_STYLE_STRIKETHROUGH;
  std::string file;
  int index = -1, em = 0;
  bool small = false;  // the 8 point face
  if (const TStrike* s = StrikeFor(font.Name, font.Style, font.Height)) {
    small = s == &kStrikes[0];
    // A bitmap face has one size; bold is drawn by emboldening it.
    file = BitmapFile(s->file);
    index = s->index;
    em = s->ascent;
    if (font.Style & fsBold) extra |= kEmboldened;
  } else {
    file = FontFileFor(font.Name, font.Style);
    if (file.empty()) return nullptr;
    em = EmSize(file, font.Height);
  }
  Caches& c = TheCaches();
  auto key = std::make_tuple(file, index, em, extra);
  auto it = c.fonts.find(key);
  if (it != c.fonts.end()) return it->second;
  if (c.fonts.size() >= kMaxFonts) c.ClearFonts();
  TTF_Font* f = index >= 0 ? TTF_OpenFontIndex(file.c_str(), em, index) : TTF_OpenFont(file.c_str(), em);
  if (f) {
    TTF_SetFontStyle(f, extra & ~kEmboldened);
    TTF_SetFontHinting(f, TTF_HINTING_MONO);
    TTF_SetFontKerning(f, 0);
    if (extra & kEmboldened) c.emboldened.insert(f);
    if (small) c.narrowZero.insert(f);
  }
  c.fonts[key] = f;
  return f;
}

namespace {

size_t SeqLen(unsigned char lead) { return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

// The text as the font renderer takes it.
std::string AsUtf8(const TFont& font, const std::string& text) {
  return font.Utf8 ? text : plat::Cp1252ToUtf8(text);
}

// How many characters the text holds.
size_t CharCount(const TFont& font, const std::string& text) {
  if (!font.Utf8) return text.size();
  size_t n = 0;
  for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

}  // namespace

int TextWidth(const TFont& font, const std::string& text) {
  TTF_Font* f = FontFor(font);
  if (!f || text.empty()) return 0;
  Caches& c = TheCaches();
  // UTF-8 texts are few (path fields): they are measured each time, so that
  // the same bytes as Windows-1252 keep their own width.
  auto key = std::make_pair(f, text);
  if (!font.Utf8) {
    auto it = c.widths.find(key);
    if (it != c.widths.end()) return it->second;
  }
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, AsUtf8(font, text).c_str(), &w, &h) != 0) w = 0;
  // An emboldened bitmap glyph is one pixel wider and advances one more.
  else if (c.emboldened.count(f)) w += static_cast<int>(CharCount(font, text));
  if (!font.Utf8 && text.size() <= 256) {
    if (c.widths.size() >= 4096) c.widths.clear();
    c.widths[key] = w;
  }
  return w;
}

namespace {

// The characters of a text with the pixels each advances (0 stands for a
// character outside ASCII).
std::vector<std::pair<unsigned char, int>> Advances(TTF_Font* f, const std::string& utf8) {
  std::vector<std::pair<unsigned char, int>> list;
  for (size_t at = 0; at < utf8.size();) {
    unsigned char lead = static_cast<unsigned char>(utf8[at]);
    size_t len = SeqLen(lead);
    Uint32 ch = len == 1 ? lead : lead & (0x7F >> len);
    for (size_t k = 1; k < len && at + k < utf8.size(); ++k) ch = ch << 6 | (utf8[at + k] & 0x3F);
    at += len;
    int advance = 0;
    if (TTF_GlyphMetrics32(f, ch, nullptr, nullptr, nullptr, nullptr, &advance) != 0) advance = 0;
    list.emplace_back(static_cast<unsigned char>(len == 1 ? lead : 0), advance);
  }
  return list;
}

// The small face's "0" is as wide as its cell allows, so that "00" would
// touch through a one-pixel gap: its middle column goes, and two pixels part
// it from the next glyph.
void NarrowZeros(TTF_Font* f, SDL_Surface* plain, const std::string& text) {
  int x = 0;
  for (auto [c, advance] : Advances(f, text)) {
    if (c == '0' && advance >= 4 && x + advance <= plain->w)
      for (int y = 0; y < plain->h; ++y) {
        Uint8* row = static_cast<Uint8*>(plain->pixels) + y * plain->pitch + x;
        for (int k = advance / 2; k < advance - 1; ++k) row[k] = row[k + 1];
        row[advance - 1] = 0;
      }
    x += advance;
  }
}

// Bold as a bitmap face is drawn: each glyph of the plain text is laid one
// pixel further right than the one before and drawn twice, one pixel apart,
// so it grows by a pixel and its gap to the next stays. Frees the plain text.
SDL_Surface* Embolden(TTF_Font* f, SDL_Surface* plain, const std::string& text) {
  const int n = static_cast<int>(Advances(f, text).size());
  SDL_Surface* bold = SDL_CreateRGBSurfaceWithFormat(0, plain->w + n, plain->h, 8, SDL_PIXELFORMAT_INDEX8);
  if (!bold) {
    SDL_FreeSurface(plain);
    return nullptr;
  }
  if (plain->format->palette && bold->format->palette)
    SDL_SetPaletteColors(bold->format->palette, plain->format->palette->colors, 0,
                         std::min(plain->format->palette->ncolors, 256));
  SDL_FillRect(bold, nullptr, 0);
  int from = 0, to = 0;
  for (auto [c, advance] : Advances(f, text)) {
    for (int y = 0; y < plain->h; ++y) {
      const Uint8* src = static_cast<const Uint8*>(plain->pixels) + y * plain->pitch;
      Uint8* dst = static_cast<Uint8*>(bold->pixels) + y * bold->pitch;
      for (int x = 0; x < advance && from + x < plain->w; ++x)
        if (src[from + x]) dst[to + x] = dst[to + x + 1] = src[from + x];
    }
    from += advance;
    to += advance + 1;
  }
  SDL_FreeSurface(plain);
  return bold;
}

}  // namespace

const SDL_Surface* RenderText(const TFont& font, const std::string& text, bool* kept) {
  if (kept) *kept = false;
  TTF_Font* f = FontFor(font);
  if (!f || text.empty()) return nullptr;
  Caches& c = TheCaches();
  if (c.uncached) {
    SDL_FreeSurface(c.uncached);
    c.uncached = nullptr;
  }
  // Captions are drawn again and again: keep the recent ones.
  auto key = std::make_pair(f, text);
  auto it = font.Utf8 ? c.texts.end() : c.texts.find(key);
  if (it != c.texts.end()) {
    if (kept) *kept = true;
    return it->second;
  }
  SDL_Color ink{0, 0, 0, 255};
  const std::string utf8 = AsUtf8(font, text);
  SDL_Surface* s = TTF_RenderUTF8_Solid(f, utf8.c_str(), ink);
  if (s && c.narrowZero.count(f) && text.find('0') != std::string::npos) NarrowZeros(f, s, utf8);
  if (s && c.emboldened.count(f)) s = Embolden(f, s, utf8);
  if (!s) return nullptr;
  size_t bytes = static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h);
  if (bytes > kMaxKeptText || font.Utf8) {
    c.uncached = s;
    return s;
  }
  // A small caption's palette and surface outweigh its pixels.
  bytes += sizeof(SDL_Surface) + sizeof(SDL_PixelFormat) + text.size() + 64;
  if (s->format->palette) bytes += sizeof(SDL_Palette) + sizeof(SDL_Color) * s->format->palette->ncolors;
  if (c.textBytes + bytes > kMaxTextBytes) c.ClearTexts();
  c.texts[key] = s;
  c.textBytes += bytes;
  if (kept) *kept = true;
  return s;
}

}  // namespace drawimpl
