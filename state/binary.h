#pragma once
// Field types of the game's record files: little-endian integers, IEEE singles,
// short strings and arrays indexed from 1, all without padding (alignment 1),
// so a record's bytes are its file image on any host.
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

// A little-endian integer stored as bytes. Arithmetic wraps around like the
// fixed-width field it is.
template <class T>
class LittleEndian {
 public:
  LittleEndian() = default;
  constexpr LittleEndian(T v) { set(v); }  // NOLINT: stands in for the plain field
  constexpr operator T() const { return get(); }
  constexpr LittleEndian& operator=(T v) {
    set(v);
    return *this;
  }
  constexpr LittleEndian& operator+=(long long d) { return *this = wrap(get() + d); }
  constexpr LittleEndian& operator-=(long long d) { return *this = wrap(get() - d); }
  constexpr LittleEndian& operator++() { return *this += 1; }
  constexpr LittleEndian& operator--() { return *this -= 1; }
  constexpr T operator++(int) {
    T old = get();
    *this += 1;
    return old;
  }
  constexpr T operator--(int) {
    T old = get();
    *this -= 1;
    return old;
  }

 private:
  using U = std::make_unsigned_t<T>;
  static constexpr T wrap(long long v) { return static_cast<T>(static_cast<U>(v)); }
  constexpr T get() const {
    U u = 0;
    for (size_t i = 0; i < sizeof(T); ++i) u = static_cast<U>(u | (static_cast<U>(b_[i]) << (8 * i)));
    return static_cast<T>(u);
  }
  constexpr void set(T v) {
    U u = static_cast<U>(v);
    for (size_t i = 0; i < sizeof(T); ++i) b_[i] = static_cast<uint8_t>(u >> (8 * i));
  }
  uint8_t b_[sizeof(T)];
};

using Int16 = LittleEndian<int16_t>;  // "word": signed 16 bits
using Int32 = LittleEndian<int32_t>;

// IEEE 754 single, little-endian.
class Single {
 public:
  Single() = default;
  Single(float f) { *this = f; }  // NOLINT
  operator float() const {
    uint32_t u = static_cast<uint32_t>(bits_);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
  }
  Single& operator=(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    bits_ = static_cast<int32_t>(u);
    return *this;
  }

 private:
  Int32 bits_;
};

// A short string: length byte, then N character bytes (Windows-1252).
// Bytes behind the length are kept as they are, as the file holds them.
template <size_t N>
struct PStr {
  uint8_t Len;
  char Chars[N];

  static constexpr size_t Capacity = N;
  // The value; a length byte above N counts as N.
  std::string str() const { return std::string(Chars, Len <= N ? Len : N); }
  operator std::string() const { return str(); }  // NOLINT
  size_t size() const { return Len <= N ? Len : N; }
  bool empty() const { return size() == 0; }
  // Stores text cut to N characters; the bytes behind it stay as they were.
  PStr& operator=(std::string_view s) {
    size_t n = s.size() < N ? s.size() : N;
    std::memcpy(Chars, s.data(), n);
    Len = static_cast<uint8_t>(n);
    return *this;
  }
  PStr& operator=(const std::string& s) { return *this = std::string_view(s); }
  PStr& operator=(const char* s) { return *this = std::string_view(s); }
  template <size_t M>
  PStr& operator=(const PStr<M>& o) {
    return *this = std::string_view(o.Chars, o.size());
  }
  bool operator==(std::string_view s) const { return std::string_view(Chars, size()) == s; }
  template <size_t M>
  bool operator==(const PStr<M>& o) const {
    return *this == std::string_view(o.Chars, o.size());
  }
  bool valid() const { return Len <= N; }
};

// An array indexed Lo..Hi, checked: an index outside throws std::out_of_range.
template <class T, int Lo, int Hi>
struct Arr {
  T Items[Hi - Lo + 1];

  static constexpr int Low = Lo;
  static constexpr int High = Hi;
  static constexpr int Count = Hi - Lo + 1;
  T& operator[](int i) {
    check(i);
    return Items[i - Lo];
  }
  const T& operator[](int i) const {
    check(i);
    return Items[i - Lo];
  }
  T* begin() { return Items; }
  T* end() { return Items + Count; }
  const T* begin() const { return Items; }
  const T* end() const { return Items + Count; }

 private:
  static void check(int i) {
    if (i < Lo || i > Hi)
      throw std::out_of_range("index " + std::to_string(i) + " outside " + std::to_string(Lo) +
                              ".." + std::to_string(Hi));
  }
};
