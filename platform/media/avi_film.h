#pragma once
// Films of the game's own form, MJPEG frames in an AVI, read without FFmpeg:
// a small RIFF reader finds the frames, SDL_image decodes each one's JPEG
// (internal to the media library; tests and the fuzz target use it too).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/media_backend.h"

namespace plat {

// What a film is read from: a file, or bytes in memory.
class TFilmBytes {
 public:
  virtual ~TFilmBytes() = default;
  virtual uint64_t Size() const = 0;
  // Reads n bytes at offset; false when they are not all there.
  virtual bool Read(uint64_t offset, void* out, size_t n) const = 0;
};

// Throws MediaError when the file cannot be opened.
std::unique_ptr<TFilmBytes> FilmFileBytes(const std::string& path);
// A copy of the bytes.
std::unique_ptr<TFilmBytes> FilmMemoryBytes(const uint8_t* data, size_t size);

// The reader refuses anything larger.
inline constexpr int kMaxFilmSide = 4096;
inline constexpr size_t kMaxFilmFrames = 1 << 16;
inline constexpr uint32_t kMaxFilmFrameBytes = 16 << 20;

// Where one frame's JPEG lies in the file, and when it shows.
struct TAviFrame {
  uint64_t Offset = 0;
  uint32_t Size = 0;
  int64_t TimeMs = 0;  // from the first frame
};

struct TAviLayout {
  int Width = 0;
  int Height = 0;
  int64_t FrameMs = 0;  // how long a frame shows
  std::vector<TAviFrame> Frames;
};

// The frames of an AVI whose video stream is MJPEG. Empty for any other film,
// for headers that do not fit in the file, absurd sizes or rates, and a film
// without a whole frame. A file cut short keeps its whole frames.
std::optional<TAviLayout> ReadAviLayout(const TFilmBytes& bytes);

// The width and height in a JPEG's frame header; false without one.
bool JpegSize(const uint8_t* data, size_t size, int& width, int& height);

// A film device over an MJPEG AVI, its first frame decoded; null when the
// reader refuses the film (then FFmpeg may read it).
std::unique_ptr<TMediaDevice> OpenAviJpegFilm(std::unique_ptr<TFilmBytes> bytes);

}  // namespace plat
