#pragma once
// The classic LZ file format of the set-up disks: a 14-byte header ("SZDD",
// four fixed bytes, the mode 'A', the last character of the real name or 0,
// the expanded length as 32 bits, little-endian), then LZSS data: a flag byte
// for each eight items, bit 1 a literal byte, bit 0 a two-byte reference into
// a 4096-byte window (12-bit position, 4-bit length minus 3) that starts
// filled with blanks and is written from position 4080.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lz {

constexpr size_t kHeaderSize = 14;

// True when the bytes start with the format's magic.
bool IsCompressed(std::string_view bytes);
// The header's expanded length, or nothing for bytes without a whole header.
std::optional<uint32_t> ExpandedLength(std::string_view bytes);

// The compressed form of data; missing is the name character the compressed
// name replaced by "_" (0 when none).
std::string Compress(std::string_view data, char missing = 0);

// Expands a whole compressed file into out. False with a reason in error when
// the header is not this format's or the data ends before (or runs past) the
// length the header gives.
bool Expand(std::string_view compressed, std::string& out, std::string& error);

// The same, read and written in blocks so that a file of any size needs
// little memory: read(buf, cap) gives the next bytes of the compressed file
// after its header (0 at the end, below 0 on a read error), write(data, n)
// takes expanded bytes (false stops). header is the file's first kHeaderSize
// bytes and size its whole size. On a failed read or write, error is left
// empty for the caller to say why.
using TRead = std::function<long(char* buf, size_t cap)>;
using TWrite = std::function<bool(const char* data, size_t n)>;
bool ExpandStream(std::string_view header, uint64_t size, const TRead& read, const TWrite& write,
                  std::string& error);

}  // namespace lz
