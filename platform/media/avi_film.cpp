/*
 * Finds the frames of an MJPEG AVI and decodes them one at a time. OpenAviJpegFilm has
 * ReadAviLayout walk the RIFF chunks into a list of frame offsets and times; no picture is decoded
 * in that pass. AviJpegFilm then owns the bytes and the list, and fills pending_ with the next
 * frame when the pacing base class asks for it. A film the reader cannot take gives nullopt or
 * null, so the caller can try another decoder, while a file that cannot be opened throws.
 */
#include "platform/media/avi_film.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "platform/draw/image_library.h"
#include "platform/media/film_pacing.h"

namespace plat {
namespace {

class FileBytes : public TFilmBytes {
 public:
  explicit FileBytes(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    struct stat st;
    // A constructor that throws gets no destructor call, so the descriptor is closed here by hand.
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
      // Opening a directory for reading succeeds and sets no errno, so EISDIR supplies the
      // message. The code is saved before close, which may change errno.
      const int err = fd_ < 0 ? errno : EISDIR;
      if (fd_ >= 0) ::close(fd_);
      throw MediaError("Cannot open film " + path + ": " + std::strerror(err));
    }
    size_ = static_cast<uint64_t>(st.st_size);
  }
  ~FileBytes() override { ::close(fd_); }
  uint64_t Size() const override { return size_; }
  bool Read(uint64_t offset, void* out, size_t n) const override {
    // Written as a subtraction because offset + n could wrap. With 100 bytes, offset 90 and n 20,
    // 20 > 10 refuses the read.
    if (offset > size_ || n > size_ - offset) return false;
    auto* p = static_cast<char*>(out);
    while (n > 0) {
      // pread may return fewer bytes than asked, hence the loop. It takes its own offset, so reads
      // share no file position.
      ssize_t got = ::pread(fd_, p, n, static_cast<off_t>(offset));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;  // the file shrank under us
      p += got;
      offset += static_cast<uint64_t>(got);
      n -= static_cast<size_t>(got);
    }
    return true;
  }

 private:
  int fd_;
  uint64_t size_ = 0;
};

class MemoryBytes : public TFilmBytes {
 public:
  MemoryBytes(const uint8_t* data, size_t size) : bytes_(data, data + size) {}
  uint64_t Size() const override { return bytes_.size(); }
  bool Read(uint64_t offset, void* out, size_t n) const override {
    if (offset > bytes_.size() || n > bytes_.size() - offset) return false;
    if (n > 0) std::memcpy(out, bytes_.data() + offset, n);
    return true;
  }

 private:
  std::vector<uint8_t> bytes_;
};

// Puts the first character in the lowest byte, as Le32 does with file bytes, so the two compare
// directly: "LIST" is 0x5453494C both ways.
constexpr uint32_t Tag(const char (&s)[5]) {
  return uint32_t(uint8_t(s[0])) | uint32_t(uint8_t(s[1])) << 8 | uint32_t(uint8_t(s[2])) << 16 |
         uint32_t(uint8_t(s[3])) << 24;
}

uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// Lets a codec tag match in either case: 'mjpg' becomes 'MJPG', and bytes outside a to z stay as
// they are.
uint32_t Upper(uint32_t tag) {
  uint32_t out = 0;
  for (int i = 0; i < 4; ++i) {
    uint8_t c = (tag >> (8 * i)) & 0xFF;
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    out |= uint32_t(c) << (8 * i);
  }
  return out;
}

// A chunk inside [begin, end) of the file: its id, where its data starts and
// how long it is; Whole when the data lies inside the range.
struct TChunk {
  uint32_t Id = 0;
  uint32_t Size = 0;
  uint64_t Data = 0;
  uint64_t End = 0;  // end of the data, clipped to the range
  uint32_t ListType = 0;  // of a LIST
  bool Whole = false;
};

// Visits the chunks of [begin, end) in order until visit returns false or a
// chunk runs past the end (visited, not Whole). False when a visit said stop.
template <class Visit>
bool Walk(const TFilmBytes& f, uint64_t begin, uint64_t end, Visit&& visit) {
  uint64_t pos = begin;
  // Comparing end - pos avoids a wrapping sum; a tail shorter than a chunk header is ignored.
  while (pos < end && end - pos >= 8) {
    uint8_t head[12];
    if (!f.Read(pos, head, 8)) return true;
    TChunk c;
    c.Id = Le32(head);
    c.Size = Le32(head + 4);
    c.Data = pos + 8;
    // The loop condition guarantees c.Data <= end, so this subtraction cannot wrap.
    c.Whole = c.Size <= end - c.Data;
    c.End = c.Whole ? c.Data + c.Size : end;
    if (c.Id == Tag("LIST")) {
      // The list type is the first four bytes of the data, which is why walks into a list start at
      // Data + 4.
      if (c.End - c.Data < 4 || !f.Read(c.Data, head + 8, 4)) return true;
      c.ListType = Le32(head + 8);
    }
    if (!visit(c)) return false;
    if (!c.Whole) return true;
    // Chunks are padded to even lengths: one of 5 bytes with data at 108 ends at 113, and the next
    // header is at 114.
    pos = c.End + (c.Size & 1);
    if (pos > end) return true;
  }
  return true;
}

// Reads the first bytes of a chunk's data (fewer when the chunk is shorter).
size_t ReadHead(const TFilmBytes& f, const TChunk& c, uint8_t* out, size_t n) {
  n = static_cast<size_t>(std::min<uint64_t>(n, c.End - c.Data));
  return f.Read(c.Data, out, n) ? n : 0;
}

// Stream stays -1 until a video stream is found, and ReadHeaders fails if it is still -1 at the
// end.
struct THeaders {
  int Stream = -1;  // number of the video stream
  uint32_t Scale = 0, Rate = 0;
  uint32_t MicroSecPerFrame = 0;
  int32_t Width = 0, Height = 0;
  bool Mjpeg = false;
};

// The header list: the main header and the first video stream's.
bool ReadHeaders(const TFilmBytes& f, const TChunk& hdrl, THeaders& h) {
  int streams = 0;
  bool ok = Walk(f, hdrl.Data + 4, hdrl.End, [&](const TChunk& c) {
    // In this walk false means damaged headers, not merely a stop: it makes ok false and the film
    // is refused.
    if (!c.Whole) return false;
    uint8_t b[56] = {};
    if (c.Id == Tag("avih")) {
      if (ReadHead(f, c, b, sizeof b) < 4) return false;
      h.MicroSecPerFrame = Le32(b);
    } else if (c.Id == Tag("LIST") && c.ListType == Tag("strl")) {
      // Streams of other types are counted too, since frame chunk ids carry the stream's number:
      // with sound first, the video is stream 1 and its frames are "01dc".
      const int number = streams++;
      if (h.Stream >= 0) return true;
      bool video = false;
      THeaders s;
      bool fine = Walk(f, c.Data + 4, c.End, [&](const TChunk& sc) {
        if (!sc.Whole) return false;
        if (sc.Id == Tag("strh")) {
          if (ReadHead(f, sc, b, sizeof b) < 28) return false;
          video = Le32(b) == Tag("vids");
          s.Scale = Le32(b + 20);
          s.Rate = Le32(b + 24);
        } else if (sc.Id == Tag("strf") && video) {
          if (ReadHead(f, sc, b, sizeof b) < 20) return false;
          s.Width = static_cast<int32_t>(Le32(b + 4));
          s.Height = static_cast<int32_t>(Le32(b + 8));
          s.Mjpeg = Upper(Le32(b + 16)) == Tag("MJPG");
        }
        return true;
      });
      if (!fine) return false;
      if (video) {
        s.Stream = number;
        // Assigning s replaces h whole, so the main header's frame time is carried over first.
        s.MicroSecPerFrame = h.MicroSecPerFrame;
        h = s;
      }
    }
    return true;
  });
  return ok && h.Stream >= 0;
}

}  // namespace

std::unique_ptr<TFilmBytes> FilmFileBytes(const std::string& path) { return std::make_unique<FileBytes>(path); }

std::unique_ptr<TFilmBytes> FilmMemoryBytes(const uint8_t* data, size_t size) {
  return std::make_unique<MemoryBytes>(data, size);
}

std::optional<TAviLayout> ReadAviLayout(const TFilmBytes& f) {
  uint8_t head[12];
  if (!f.Read(0, head, sizeof head) || Le32(head) != Tag("RIFF") || Le32(head + 8) != Tag("AVI ")) return std::nullopt;
  // The range ends at the declared RIFF size or the real file end, whichever is nearer. The 64-bit
  // sum keeps a size near 4 GB from wrapping.
  const uint64_t end = std::min<uint64_t>(f.Size(), 8 + uint64_t{Le32(head + 4)});
  THeaders h;
  bool haveHeaders = false;
  TChunk movi;
  Walk(f, 12, end, [&](const TChunk& c) {
    if (c.Id != Tag("LIST")) return true;
    // The header list must be whole, but a movi list that runs past the end is accepted, and its
    // leading frames are used.
    if (c.ListType == Tag("hdrl") && !haveHeaders) haveHeaders = c.Whole && ReadHeaders(f, c, h);
    if (c.ListType == Tag("movi") && movi.Id == 0) movi = c;
    return !(movi.Id && haveHeaders);
  });
  if (!haveHeaders || !movi.Id || !h.Mjpeg) return std::nullopt;
  TAviLayout out;
  // Widened before abs, because the lowest 32-bit value has no positive counterpart in 32 bits.
  const int64_t height = std::abs(int64_t{h.Height});  // negative: rows from the top
  if (h.Width < 1 || h.Width > kMaxFilmSide || height < 1 || height > kMaxFilmSide) return std::nullopt;
  out.Width = h.Width;
  out.Height = static_cast<int>(height);
  // The stream's Scale / Rate is preferred: 1 / 25 gives 0.04 s. If either is zero, the main
  // header's microseconds serve: 40000 also gives 0.04 s.
  double frameSeconds = h.Scale > 0 && h.Rate > 0 ? double(h.Scale) / h.Rate : h.MicroSecPerFrame / 1e6;
  if (!(frameSeconds >= 0.001 && frameSeconds <= 60)) return std::nullopt;
  // Only this duration is rounded to whole milliseconds; frame times come from the unrounded
  // value. At 1001 / 30000, frame 3000 falls at 100100 ms, where multiplying the rounded 33 would
  // give 99000.
  out.FrameMs = std::llround(frameSeconds * 1000);

  // Frames are the video stream's chunks NNdc / NNdb, also inside 'rec ' lists.
  const char digits[2] = {char('0' + h.Stream / 10 % 10), char('0' + h.Stream % 10)};
  auto isFrame = [&](uint32_t id) {
    const uint8_t c2 = (id >> 16) & 0xFF, c3 = id >> 24;
    return uint8_t(id & 0xFF) == digits[0] && uint8_t((id >> 8) & 0xFF) == digits[1] && c2 == 'd' &&
           (c3 == 'c' || c3 == 'b');
  };
  uint64_t count = 0;  // frame chunks so far, empty ones too: they hold the picture before
  bool refused = false, cut = false;
  // A std::function, so that the visitor can call itself for the chunks in a 'rec ' list.
  std::function<bool(const TChunk&)> visit;
  visit = [&](const TChunk& c) {
    if (!c.Whole) {
      cut = true;
      return false;
    }
    if (c.Id == Tag("LIST") && c.ListType == Tag("rec ")) {
      // A stop inside the list makes this false, which ends the outer walk too.
      return Walk(f, c.Data + 4, c.End, [&](const TChunk& r) {
        if (r.Id == Tag("LIST")) return true;  // one level only
        return visit(r);
      }) && !cut;
    }
    if (!isFrame(c.Id)) return true;
    // Breaking a limit drops the whole film, unlike a cut chunk, which keeps the frames before it.
    if (c.Size > kMaxFilmFrameBytes || count >= kMaxFilmFrames) {
      refused = true;
      return false;
    }
    // An empty chunk adds no frame but still takes up time: at 40 ms a frame, sizes 900, 0, 800
    // give frames at 0 and 80 ms.
    if (c.Size > 0) out.Frames.push_back({c.Data, c.Size, std::llround(double(count) * frameSeconds * 1000)});
    ++count;
    return true;
  };
  Walk(f, movi.Data + 4, movi.End, visit);
  if (refused || out.Frames.empty()) return std::nullopt;
  // Empty chunks at the start would delay the first picture, so times are shifted to begin at 0.
  const int64_t first = out.Frames.front().TimeMs;
  for (TAviFrame& fr : out.Frames) fr.TimeMs -= first;
  return out;
}

bool JpegSize(const uint8_t* p, size_t n, int& width, int& height) {
  if (n < 4 || p[0] != 0xFF || p[1] != 0xD8) return false;
  size_t i = 2;
  // Each step below leaves i <= n, so n - i cannot wrap.
  while (n - i >= 4) {
    if (p[i] != 0xFF) return false;
    const uint8_t m = p[i + 1];
    if (m == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    if (m == 0x01 || (m >= 0xD0 && m <= 0xD8)) {  // markers without a length
      i += 2;
      continue;
    }
    if (m == 0xD9 || m == 0xDA) return false;  // the picture ends or starts before a frame header
    // The big-endian length counts its own two bytes, so less than 2 is invalid.
    const size_t len = size_t{p[i + 2]} << 8 | p[i + 3];
    if (len < 2 || len > n - i - 2) return false;
    // C0 to CF start a frame header, except C4, C8 and CC, which mark other segments.
    if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
      // Seven bytes reach to p[i + 8], the last one read: length 2, precision 1, height 2, width
      // 2. Height bytes 01 E0 give 480.
      if (len < 7) return false;
      height = p[i + 5] << 8 | p[i + 6];
      width = p[i + 7] << 8 | p[i + 8];
      return true;
    }
    i += 2 + len;
  }
  return false;
}

namespace {

class AviJpegFilm : public TPacedFilm {
 public:
  AviJpegFilm(std::unique_ptr<TFilmBytes> bytes, TAviLayout layout, const drawimpl::TImageLibrary& img)
      : bytes_(std::move(bytes)), layout_(std::move(layout)), img_(img) {
    frameMs_ = layout_.FrameMs;
  }
  // Fills pending_ before the first Play, and shows early whether the frames can be decoded.
  bool Start() { return DecodeNext(); }

 private:
  void Seek0() override { next_ = 0; }

  bool DecodeNext() override {
    // Running out of frames leaves failed_ alone, so Step can tell a normal end from a bad frame.
    havePending_ = false;
    if (next_ >= layout_.Frames.size()) return false;
    const TAviFrame& f = layout_.Frames[next_];
    if (!Decode(f)) {
      failed_ = true;
      return false;
    }
    pending_.Index = static_cast<int>(next_++);
    pendingTime_ = f.TimeMs;
    havePending_ = true;
    return true;
  }

  // The frame's JPEG into pending_: only one of the film's own size.
  bool Decode(const TAviFrame& f) {
    data_.resize(f.Size);
    int w = 0, h = 0;
    // The JPEG's own header is checked before decoding, so a frame claiming another size costs no
    // decoding.
    if (!bytes_->Read(f.Offset, data_.data(), data_.size()) || !JpegSize(data_.data(), data_.size(), w, h) ||
        w != layout_.Width || h != layout_.Height)
      return false;
    // The stream reads straight from data_, which must not be resized until it is closed. The int
    // cast fits because the reader limits f.Size.
    SDL_RWops* rw = SDL_RWFromConstMem(data_.data(), static_cast<int>(data_.size()));
    if (!rw) return false;
    SDL_Surface* s = img_.LoadJpgRW(rw);
    SDL_RWclose(rw);
    // The copy loops below run over w by h, so the decoded surface must really have that size.
    if (s && (s->w != w || s->h != h)) {
      SDL_FreeSurface(s);
      return false;
    }
    // RGB24 is copied directly; other formats are converted first. A failed conversion leaves s
    // null for the check below.
    if (s && s->format->format != SDL_PIXELFORMAT_RGB24) {
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(s);
      s = argb;
    }
    if (!s) return false;
    pending_.Width = w;
    pending_.Height = h;
    pending_.Pixels.resize(static_cast<size_t>(w) * h);
    const bool rgb = s->format->format == SDL_PIXELFORMAT_RGB24;
    for (int y = 0; y < h; ++y) {
      // Rows are found by pitch, which may be larger than the pixels of a row need.
      const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
      uint32_t* out = pending_.Pixels.data() + static_cast<size_t>(y) * w;
      if (rgb) {
        // Bytes 12 34 56 become 0xFF123456, opaque ARGB.
        for (int x = 0; x < w; ++x, row += 3) out[x] = 0xFF000000u | uint32_t{row[0]} << 16 | uint32_t{row[1]} << 8 | row[2];
      } else {
        std::memcpy(out, row, static_cast<size_t>(w) * 4);
        for (int x = 0; x < w; ++x) out[x] |= 0xFF000000u;
      }
    }
    SDL_FreeSurface(s);
    return true;
  }

  std::unique_ptr<TFilmBytes> bytes_;
  TAviLayout layout_;
  const drawimpl::TImageLibrary& img_;
  std::vector<uint8_t> data_;
  size_t next_ = 0;
};

}  // namespace

// Takes the bytes over even when it returns null, so a caller trying another reader must open the
// film again.
std::unique_ptr<TMediaDevice> OpenAviJpegFilm(std::unique_ptr<TFilmBytes> bytes) {
  std::optional<TAviLayout> layout = ReadAviLayout(*bytes);
  if (!layout) return nullptr;
  const drawimpl::TImageLibrary* img = drawimpl::ImageLibrary();
  if (!img || !img->LoadJpgRW) return nullptr;
  auto film = std::make_unique<AviJpegFilm>(std::move(bytes), std::move(*layout), *img);
  // A bad first frame refuses the film here; a bad later one ends playing with a failure instead.
  if (!film->Start()) return nullptr;
  return film;
}

}  // namespace plat
