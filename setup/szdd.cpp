// LZSS compression and expansion of the classic set-up file format.
#include "setup/szdd.h"

#include <array>
#include <cstring>
#include <vector>

namespace lz {

namespace {

// Packs bytes into a header and groups of one flag byte with up to eight items, and unpacks them
// again. A set flag bit marks a literal byte, a clear one a two-byte reference into a ring of the
// last 4096 bytes. Compress finds references through hash chains; Expand rebuilds the ring as it
// writes. Both count ring positions from kStart, or references would point to the wrong bytes.
constexpr unsigned char kMagic[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
constexpr int kWindow = 4096;
constexpr int kStart = kWindow - 16;
// A reference takes two bytes, so three is the shortest match that saves space; its four length
// bits store 3 to 18 as 0 to 15.
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 18;
// References reach back less than a whole window, so the byte read is never
// one the copy itself has just overwritten.
constexpr size_t kMaxDistance = kWindow - 1;
constexpr int kHashBits = 15;
constexpr int kChainDepth = 48;

// Needs three readable bytes and gives an index below 32768. Different bytes can share an index,
// so Compress still compares the data.
uint32_t hash3(const unsigned char* p) {
  return ((uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]) * 2654435761u) >> (32 - kHashBits);
}

}  // namespace

bool IsCompressed(std::string_view bytes) {
  return bytes.size() >= sizeof kMagic && std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0;
}

// The length is stored low byte first: 10 27 00 00 in hex means 10000. Expand checks it against
// the data.
std::optional<uint32_t> ExpandedLength(std::string_view bytes) {
  if (bytes.size() < kHeaderSize || !IsCompressed(bytes)) return std::nullopt;
  const auto* h = reinterpret_cast<const unsigned char*>(bytes.data());
  return uint32_t(h[10]) | uint32_t(h[11]) << 8 | uint32_t(h[12]) << 16 | uint32_t(h[13]) << 24;
}

std::string Compress(std::string_view data, char missing) {
  std::string out(reinterpret_cast<const char*>(kMagic), sizeof kMagic);
  out += 'A';
  out += missing;
  uint32_t n = static_cast<uint32_t>(data.size());
  for (int i = 0; i < 4; ++i) out += static_cast<char>((n >> (8 * i)) & 0xFF);

  const auto* d = reinterpret_cast<const unsigned char*>(data.data());
  const size_t size = data.size();
  // head holds the newest position for each hash and prev the one before it; -1 ends a chain.
  std::vector<int64_t> head(size_t(1) << kHashBits, -1);
  std::vector<int64_t> prev(size, -1);
  auto insert = [&](size_t i) {
    if (i + kMinMatch > size) return;
    uint32_t h = hash3(d + i);
    prev[i] = head[h];
    head[h] = static_cast<int64_t>(i);
  };

  size_t flagAt = 0;
  int item = 8;
  size_t i = 0;
  while (i < size) {
    if (item == 8) {
      flagAt = out.size();
      out += '\0';
      item = 0;
    }
    size_t bestLen = 0, bestFrom = 0;
    if (i + kMinMatch <= size) {
      int depth = kChainDepth;
      size_t limit = std::min<size_t>(kMaxMatch, size - i);
      for (int64_t j = head[hash3(d + i)]; j >= 0 && depth-- > 0; j = prev[static_cast<size_t>(j)]) {
        size_t from = static_cast<size_t>(j);
        // Chains only lead further back, so all later candidates are too far away as well.
        if (i - from > kMaxDistance) break;
        size_t len = 0;
        while (len < limit && d[from + len] == d[i + len]) ++len;
        if (len > bestLen) {
          bestLen = len;
          bestFrom = from;
          if (len == limit) break;
        }
      }
    }
    if (bestLen >= static_cast<size_t>(kMinMatch)) {
      // A match at data position 0 with length 5 has ring position 4080 (FF0 hex) and is written
      // as F0 F2: low eight bits, then the high four bits beside length minus 3.
      unsigned pos = static_cast<unsigned>((kStart + bestFrom) & (kWindow - 1));
      out += static_cast<char>(pos & 0xFF);
      out += static_cast<char>(((pos >> 4) & 0xF0) | (bestLen - kMinMatch));
      // Positions inside the match are entered too, so later matches can start there.
      for (size_t k = 0; k < bestLen; ++k) insert(i + k);
      i += bestLen;
    } else {
      out[flagAt] = static_cast<char>(static_cast<unsigned char>(out[flagAt]) | (1u << item));
      out += static_cast<char>(d[i]);
      insert(i);
      ++i;
    }
    ++item;
  }
  return out;
}

bool Expand(std::string_view compressed, std::string& out, std::string& error) {
  out.clear();
  if (!IsCompressed(compressed)) {
    error = "not a compressed file";
    return false;
  }
  std::optional<uint32_t> length = ExpandedLength(compressed);
  if (!length) {
    error = "the header is cut short";
    return false;
  }
  if (compressed[8] != 'A') {
    error = "unknown compression mode";
    return false;
  }
  // Every flag byte with eight references gives at most 8 x 18 bytes.
  const size_t end = compressed.size();
  // Tested before the resize, so a huge length with little data behind it reserves no memory.
  const size_t bound = (end - kHeaderSize) / 17 * 144 + 144;
  if (*length > bound) {
    error = "the compressed data is shorter than its length";
    return false;
  }
  out.resize(*length);
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  const size_t total = *length;
  size_t n = 0;
  std::array<unsigned char, kWindow> window;
  window.fill(' ');
  unsigned wpos = kStart;
  const auto* p = reinterpret_cast<const unsigned char*>(compressed.data());
  size_t at = kHeaderSize;
  while (at < end && n < total) {
    unsigned flags = p[at++];
    for (int bit = 0; bit < 8 && at < end && n < total; ++bit) {
      if (flags & (1u << bit)) {
        o[n++] = window[wpos] = p[at++];
        wpos = (wpos + 1) & (kWindow - 1);
        continue;
      }
      if (at + 2 > end) {
        out.clear();
        error = "the compressed data ends inside a reference";
        return false;
      }
      unsigned b1 = p[at], b2 = p[at + 1];
      at += 2;
      unsigned pos = b1 | ((b2 & 0xF0u) << 4);
      unsigned len = (b2 & 0x0Fu) + kMinMatch;
      if (n + len > total) {
        out.clear();
        error = "the compressed data runs past its length";
        return false;
      }
      for (unsigned k = 0; k < len; ++k) {
        // Must go byte by byte: a reference may reach into its own output, as when distance 1
        // repeats one byte.
        o[n++] = window[wpos] = window[(pos + k) & (kWindow - 1)];
        wpos = (wpos + 1) & (kWindow - 1);
      }
    }
  }
  if (n != total) {
    out.clear();
    error = "the compressed data is shorter than its length";
    return false;
  }
  // Success needs both the full length and no bytes left over.
  if (at != end) {
    out.clear();
    error = "the compressed data runs past its length";
    return false;
  }
  return true;
}

namespace {

// Compressed bytes in blocks, one at a time.
class TBlockReader {
 public:
  explicit TBlockReader(const TRead& read) : read_(read) {}
  // The next byte, or -1 at the end (failed() tells a read error).
  int Next() {
    if (at_ == have_) {
      if (failed_) return -1;
      long n = read_(buf_.data(), buf_.size());
      if (n < 0) failed_ = true;
      if (n <= 0) return -1;
      have_ = static_cast<size_t>(n);
      at_ = 0;
    }
    return static_cast<unsigned char>(buf_[at_++]);
  }
  bool failed() const { return failed_; }

 private:
  const TRead& read_;
  std::array<char, 1 << 16> buf_;
  size_t at_ = 0, have_ = 0;
  bool failed_ = false;
};

}  // namespace

bool ExpandStream(std::string_view header, uint64_t size, const TRead& read, const TWrite& write,
                  std::string& error) {
  error.clear();
  if (!IsCompressed(header)) {
    error = "not a compressed file";
    return false;
  }
  std::optional<uint32_t> length = ExpandedLength(header);
  if (!length) {
    error = "the header is cut short";
    return false;
  }
  if (header[8] != 'A') {
    error = "unknown compression mode";
    return false;
  }
  const uint64_t bound = (size - kHeaderSize) / 17 * 144 + 144;
  if (*length > bound) {
    error = "the compressed data is shorter than its length";
    return false;
  }
  TBlockReader in(read);
  std::vector<char> out;
  out.reserve(1 << 16);
  auto flush = [&] {
    bool ok = out.empty() || write(out.data(), out.size());
    out.clear();
    return ok;
  };
  const size_t total = *length;
  size_t n = 0;
  std::array<unsigned char, kWindow> window;
  window.fill(' ');
  unsigned wpos = kStart;
  auto put = [&](unsigned char c) {
    out.push_back(static_cast<char>(c));
    window[wpos] = c;
    wpos = (wpos + 1) & (kWindow - 1);
    ++n;
    return out.size() < (1u << 16) || flush();
  };
  int flags = 0;
  while (n < total && (flags = in.Next()) >= 0) {
    for (int bit = 0; bit < 8 && n < total; ++bit) {
      int b1 = in.Next();
      if (b1 < 0) break;
      if (flags & (1 << bit)) {
        if (!put(static_cast<unsigned char>(b1))) return false;
        continue;
      }
      int b2 = in.Next();
      if (b2 < 0) {
        if (in.failed()) return false;
        error = "the compressed data ends inside a reference";
        return false;
      }
      unsigned pos = static_cast<unsigned>(b1) | ((static_cast<unsigned>(b2) & 0xF0u) << 4);
      unsigned len = (static_cast<unsigned>(b2) & 0x0Fu) + kMinMatch;
      if (n + len > total) {
        error = "the compressed data runs past its length";
        return false;
      }
      for (unsigned k = 0; k < len; ++k)
        if (!put(window[(pos + k) & (kWindow - 1)])) return false;
    }
    if (in.failed()) return false;
  }
  if (in.failed()) return false;
  if (n != total) {
    error = "the compressed data is shorter than its length";
    return false;
  }
  if (in.Next() >= 0) {
    error = "the compressed data runs past its length";
    return false;
  }
  if (in.failed()) return false;
  return flush();
}

}  // namespace lz
