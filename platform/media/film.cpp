// Films: the game's own (MJPEG in an AVI) through the small reader of
// avi_film.cpp, any other decoded with FFmpeg into 32-bit frames; FFmpeg also
// writes the game's films.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstring>

#include "platform/media/avi_film.h"
#include "platform/media/film_device.h"
#include "platform/media/film_pacing.h"
#include "platform/media/loaded_library.h"
#include "platform/media/worker_threads.h"

namespace plat {
namespace {

// The film libraries are loaded when the first film opens, not with the
// program: most of a program's start-up is the loader, and most runs show no
// film. Each function is looked up once.
#define ZAL_FILM_FUNCTIONS(X) \
  X(avutil, av_frame_alloc) \
  X(avutil, av_frame_free) \
  X(avutil, av_frame_get_buffer) \
  X(avutil, av_frame_make_writable) \
  X(avutil, av_frame_unref) \
  X(avutil, av_log_set_level) \
  X(avutil, av_strerror) \
  X(avcodec, av_packet_alloc) \
  X(avcodec, av_packet_free) \
  X(avcodec, av_packet_rescale_ts) \
  X(avcodec, av_packet_unref) \
  X(avcodec, avcodec_alloc_context3) \
  X(avcodec, avcodec_find_encoder) \
  X(avcodec, avcodec_flush_buffers) \
  X(avcodec, avcodec_free_context) \
  X(avcodec, avcodec_open2) \
  X(avcodec, avcodec_parameters_from_context) \
  X(avcodec, avcodec_parameters_to_context) \
  X(avcodec, avcodec_receive_frame) \
  X(avcodec, avcodec_receive_packet) \
  X(avcodec, avcodec_send_frame) \
  X(avcodec, avcodec_send_packet) \
  X(avformat, av_find_best_stream) \
  X(avformat, av_interleaved_write_frame) \
  X(avformat, av_read_frame) \
  X(avformat, av_seek_frame) \
  X(avformat, av_write_trailer) \
  X(avformat, avformat_alloc_output_context2) \
  X(avformat, avformat_close_input) \
  X(avformat, avformat_find_stream_info) \
  X(avformat, avformat_free_context) \
  X(avformat, avformat_new_stream) \
  X(avformat, avformat_open_input) \
  X(avformat, avformat_write_header) \
  X(avformat, avio_closep) \
  X(avformat, avio_open) \
  X(swscale, sws_scale) \
  X(swscale, sws_getCachedContext) \
  X(swscale, sws_getContext) \
  X(swscale, sws_freeContext)

// One pointer per listed function, typed from the FFmpeg headers, so calls are checked like direct
// ones. A non-empty Error means the table must not be used.
struct TFilmLibraries {
#define X(lib, name) decltype(&::name) name = nullptr;
  ZAL_FILM_FUNCTIONS(X)
#undef X
  std::string Error;
};

// The major version comes from the headers compiled against, because struct layouts can differ
// between majors: "avutil" with major N asks for libavutil.so.N.
void* OpenLibrary(const char* base, int major, std::string& error) {
  return LoadLibraryNoting(std::string("lib") + base + ".so." + std::to_string(major), "the film library", error);
}

// Loads the libraries on the first call and returns the same table afterwards.
const TFilmLibraries& Av() {
  static const TFilmLibraries libs = [] {
    TFilmLibraries l;
    QuietWorkerThreads();  // the codecs bring the synthesiser's thread runtime
    void* avutil = OpenLibrary("avutil", LIBAVUTIL_VERSION_MAJOR, l.Error);
    void* swscale = OpenLibrary("swscale", LIBSWSCALE_VERSION_MAJOR, l.Error);
    void* avcodec = OpenLibrary("avcodec", LIBAVCODEC_VERSION_MAJOR, l.Error);
    void* avformat = OpenLibrary("avformat", LIBAVFORMAT_VERSION_MAJOR, l.Error);
    // Stops before the lookups when a library did not open, leaving the pointers null and the
    // reason in Error.
    if (!l.Error.empty()) return l;
#define X(lib, name) FindFunction(lib, #name, l.name, "the film libraries lack", l.Error);
    ZAL_FILM_FUNCTIONS(X)
#undef X
    return l;
  }();
  // Thrown outside the initialiser, so a failed load is remembered: later calls throw the same
  // message without loading again.
  if (!libs.Error.empty()) throw MediaError("Films cannot be shown: " + libs.Error);
  return libs;
}

}  // namespace
namespace {

// Also the first use of Av() for both reading and writing, so missing libraries throw before
// anything is allocated. done stays false in that case.
void QuietLibraries() {
  static bool done = false;
  if (!done) Av().av_log_set_level(AV_LOG_ERROR);
  done = true;
}

// Bytes of a 32-bit row with room for the scaler's block reads and writes.
int PaddedPitch(int width) { return (width * 4 + 63) & ~63; }

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  Av().av_strerror(code, text, sizeof text);
  return text;
}

// Decodes any film FFmpeg can read, keeping one converted frame ahead in pending_ for the pacing
// base class.
class FilmDevice : public TPacedFilm {
 public:
  explicit FilmDevice(const std::string& path) {
    QuietLibraries();
    // On failure FFmpeg frees the context and leaves format_ null, so this throw needs no Free.
    int rc = Av().avformat_open_input(&format_, path.c_str(), nullptr, nullptr);
    if (rc < 0) throw MediaError("Cannot open film " + path + ": " + AvError(rc));
    // The destructor does not run when the constructor throws, so the catch releases whatever was
    // opened so far.
    try {
      if ((rc = Av().avformat_find_stream_info(format_, nullptr)) < 0)
        throw MediaError("Cannot read film " + path + ": " + AvError(rc));
      const AVCodec* codec = nullptr;
      // Picks the video stream and hands back a decoder for it; a negative result means there is
      // none.
      stream_ = Av().av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
      if (stream_ < 0 || !codec) throw MediaError("No picture in film " + path);
      AVStream* st = format_->streams[stream_];
      decoder_ = Av().avcodec_alloc_context3(codec);
      // Copies the stream's size and codec data into the decoder, which needs them before it is
      // opened.
      Av().avcodec_parameters_to_context(decoder_, st->codecpar);
      if ((rc = Av().avcodec_open2(decoder_, codec, nullptr)) < 0)
        throw MediaError("Cannot decode film " + path + ": " + AvError(rc));
      // The average rate is preferred, then the stream's guessed rate. 25/1 gives 40 ms a frame;
      // with neither known, 66 ms is used.
      AVRational rate = st->avg_frame_rate.num > 0 ? st->avg_frame_rate : st->r_frame_rate;
      frameMs_ = rate.num > 0 ? std::llround(1000 * av_q2d(av_inv_q(rate))) : 66;
      // Seconds per timestamp tick.
      timeBase_ = av_q2d(st->time_base);
      frame_ = Av().av_frame_alloc();
      packet_ = Av().av_packet_alloc();
      // Reports a film without pictures at opening, and leaves the first frame ready for Play.
      if (!DecodeNext()) throw MediaError("Film " + path + " has no frames");
    } catch (...) {
      Free();
      throw;
    }
  }
  ~FilmDevice() override { Free(); }

 private:
  // The flush drops frames buffered before the seek and lets a drained decoder accept packets
  // again. Zeroing decoded_ makes DecodeNext measure firstTime_ anew.
  void Seek0() override {
    Av().av_seek_frame(format_, stream_, 0, AVSEEK_FLAG_BACKWARD);
    Av().avcodec_flush_buffers(decoder_);
    decoded_ = 0;
    draining_ = false;
  }

  bool DecodeNext() override {
    havePending_ = false;
    for (;;) {
      // Asks for a frame before feeding a packet, since one packet may yield several frames or
      // none yet.
      int rc = Av().avcodec_receive_frame(decoder_, frame_);
      if (rc == 0) break;
      // The end of the film returns false without setting failed_, so Step can finish normally.
      if (rc == AVERROR_EOF) return false;
      if (rc != AVERROR(EAGAIN)) return Fail();
      if (draining_) return false;
      rc = Av().av_read_frame(format_, packet_);
      if (rc < 0) {
        // No more packets: the null packet makes the decoder give out the frames it still holds,
        // which the next rounds collect.
        draining_ = true;
        Av().avcodec_send_packet(decoder_, nullptr);
        continue;
      }
      // Packets of other streams, such as sound, are passed over; rc then keeps the successful
      // read's value.
      if (packet_->stream_index == stream_) rc = Av().avcodec_send_packet(decoder_, packet_);
      // Released on each round, skipped packets included, or their buffers would leak.
      Av().av_packet_unref(packet_);
      if (rc < 0 && rc != AVERROR(EAGAIN)) return Fail();
    }
    int64_t pts = frame_->best_effort_timestamp;
    // Without a timestamp the time is counted: the third frame, decoded_ 2, at 40 ms a frame falls
    // at 80.
    pendingTime_ = pts == AV_NOPTS_VALUE ? decoded_ * frameMs_ : std::llround(pts * timeBase_ * 1000);
    if (decoded_ == 0) firstTime_ = pendingTime_;
    // Times count from the first frame: timestamps of 200 and 240 ms become 0 and 40.
    pendingTime_ -= firstTime_;
    if (!Convert()) return Fail();
    pending_.Index = decoded_++;
    Av().av_frame_unref(frame_);
    havePending_ = true;
    return true;
  }

  bool Fail() {
    failed_ = true;
    return false;
  }

  bool Convert() {
    int w = frame_->width, h = frame_->height;
    // Reuses the scaler while size and format stay the same and replaces it when they change, so a
    // film may switch format midway.
    scaler_ = Av().sws_getCachedContext(scaler_, w, h, static_cast<AVPixelFormat>(frame_->format), w, h,
                                   AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler_) return false;
    pending_.Width = w;
    pending_.Height = h;
    // The scaler writes whole blocks past a row's end: convert into padded rows first.
    const int pitch = PaddedPitch(w);
    // Room for one row more than the picture, for writes past the last row. A width of 100 takes
    // 400 bytes, padded to 448.
    scratch_.resize(static_cast<size_t>(pitch) * (h + 1));
    uint8_t* planes[1] = {scratch_.data()};
    int pitches[1] = {pitch};
    Av().sws_scale(scaler_, frame_->data, frame_->linesize, 0, h, planes, pitches);
    // Pixels has no padding, so only width * 4 bytes of each scratch row are copied.
    pending_.Pixels.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      std::memcpy(pending_.Pixels.data() + static_cast<size_t>(y) * w, scratch_.data() + static_cast<size_t>(y) * pitch,
                  static_cast<size_t>(w) * 4);
    return true;
  }

  // Also called on a half-built object: these FFmpeg functions accept null, so members not yet set
  // do no harm.
  void Free() {
    Av().sws_freeContext(scaler_);
    Av().av_packet_free(&packet_);
    Av().av_frame_free(&frame_);
    Av().avcodec_free_context(&decoder_);
    Av().avformat_close_input(&format_);
  }

  AVFormatContext* format_ = nullptr;
  AVCodecContext* decoder_ = nullptr;
  SwsContext* scaler_ = nullptr;
  std::vector<uint8_t> scratch_;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
  int stream_ = -1;
  double timeBase_ = 0;
  int64_t firstTime_ = 0;
  int decoded_ = 0;
  bool draining_ = false;
};

}  // namespace

std::unique_ptr<TMediaDevice> OpenFfmpegFilm(const std::string& path) {
  return std::make_unique<FilmDevice>(path);
}

// A file that cannot be opened throws from FilmFileBytes, so FFmpeg is tried only when the small
// reader refuses the film.
std::unique_ptr<TMediaDevice> OpenFilm(const std::string& path) {
  if (auto film = OpenAviJpegFilm(FilmFileBytes(path))) return film;
  return OpenFfmpegFilm(path);
}

// Encodes the frames in order as an MJPEG AVI. They must all have the first one's size; a
// different one throws partway, after the file has been started.
void WriteAviFilm(const std::string& path, const std::vector<TVideoFrame>& frames, int fps) {
  QuietLibraries();
  if (frames.empty() || fps <= 0) throw MediaError("A film needs frames and a frame rate");
  const int w = frames[0].Width, h = frames[0].Height;
  AVFormatContext* out = nullptr;
  AVCodecContext* enc = nullptr;
  SwsContext* scaler = nullptr;
  AVFrame* picture = nullptr;
  AVPacket* packet = nullptr;
  // Captures the pointers by reference, so it frees whatever exists when it is called. The file is
  // closed before the context that holds it is freed.
  auto cleanup = [&] {
    Av().sws_freeContext(scaler);
    Av().av_packet_free(&packet);
    Av().av_frame_free(&picture);
    Av().avcodec_free_context(&enc);
    if (out && out->pb) Av().avio_closep(&out->pb);
    Av().avformat_free_context(out);
  };
  // Every step that returns a code goes through here: zero and above passes, a negative code
  // cleans up and throws.
  auto check = [&](int rc, const char* what) {
    if (rc >= 0) return;
    cleanup();
    throw MediaError(std::string("Cannot write film ") + path + " (" + what + "): " + AvError(rc));
  };
  check(Av().avformat_alloc_output_context2(&out, nullptr, "avi", path.c_str()), "format");
  out->flags |= AVFMT_FLAG_BITEXACT;  // no library version in the file: same frames, same bytes
  const AVCodec* codec = Av().avcodec_find_encoder(AV_CODEC_ID_MJPEG);
  check(codec ? 0 : AVERROR_ENCODER_NOT_FOUND, "encoder");
  AVStream* stream = Av().avformat_new_stream(out, nullptr);
  enc = Av().avcodec_alloc_context3(codec);
  enc->width = w;
  enc->height = h;
  // One tick is one frame, so a frame's index serves as its timestamp: at 25 fps, pts 50 is two
  // seconds.
  enc->time_base = AVRational{1, fps};
  enc->framerate = AVRational{fps, 1};
  enc->pix_fmt = AV_PIX_FMT_YUVJ420P;
  enc->flags |= AV_CODEC_FLAG_QSCALE | AV_CODEC_FLAG_BITEXACT;
  // With the QSCALE flag this asks for constant quality instead of a bit rate.
  enc->global_quality = FF_QP2LAMBDA * 2;
  check(Av().avcodec_open2(enc, codec, nullptr), "encoder");
  check(Av().avcodec_parameters_from_context(stream->codecpar, enc), "stream");
  stream->time_base = enc->time_base;
  check(Av().avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE), "file");
  check(Av().avformat_write_header(out, nullptr), "header");
  scaler = Av().sws_getContext(w, h, AV_PIX_FMT_BGRA, w, h, AV_PIX_FMT_YUVJ420P, SWS_BILINEAR, nullptr,
                          nullptr, nullptr);
  picture = Av().av_frame_alloc();
  packet = Av().av_packet_alloc();
  picture->format = enc->pix_fmt;
  picture->width = w;
  picture->height = h;
  // Allocates by the format, width and height, which must be set first.
  check(Av().av_frame_get_buffer(picture, 0), "frame");
  int pitch[1] = {PaddedPitch(w)};
  std::vector<uint8_t> source(static_cast<size_t>(pitch[0]) * (h + 1));
  const uint8_t* src[1] = {source.data()};
  auto drain = [&] {
    // Takes the packets the encoder has ready; it stops when the encoder wants more input or has
    // ended.
    while (Av().avcodec_receive_packet(enc, packet) == 0) {
      // Writing the header may change the stream's time base, so timestamps are converted from the
      // encoder's.
      Av().av_packet_rescale_ts(packet, enc->time_base, stream->time_base);
      packet->stream_index = stream->index;
      // The muxer takes over the packet's data and leaves the packet blank for the next round.
      check(Av().av_interleaved_write_frame(out, packet), "write");
    }
  };
  for (size_t i = 0; i < frames.size(); ++i) {
    const TVideoFrame& f = frames[i];
    // The pixel count is checked as well as the sides, because the row copies below rely on it.
    check(f.Width == w && f.Height == h && f.Pixels.size() == static_cast<size_t>(w) * h ? 0 : AVERROR(EINVAL),
          "frame size");
    // The encoder may still hold the previous picture's buffer; this gives picture a buffer of its
    // own before it is overwritten.
    check(Av().av_frame_make_writable(picture), "frame");
    for (int y = 0; y < h; ++y)  // padded rows: the scaler reads whole blocks past a row's end
      std::memcpy(source.data() + static_cast<size_t>(y) * pitch[0], f.Pixels.data() + static_cast<size_t>(y) * w,
                  static_cast<size_t>(w) * 4);
    Av().sws_scale(scaler, src, pitch, 0, h, picture->data, picture->linesize);
    picture->pts = static_cast<int64_t>(i);
    check(Av().avcodec_send_frame(enc, picture), "encode");
    drain();
  }
  // A null frame marks the end, so the last drain gets any packets still held back. It must come
  // before the trailer.
  check(Av().avcodec_send_frame(enc, nullptr), "encode");
  drain();
  check(Av().av_write_trailer(out), "trailer");
  cleanup();
}

}  // namespace plat
