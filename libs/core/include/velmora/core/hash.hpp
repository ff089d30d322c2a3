#pragma once
// FNV-1a, 64-bit (the published offset basis and prime): the stable, seedless hash that names
// files by their source (proxy files, cached downloads) and versions a media file for the
// picture caches. Not for anything that must resist a chosen collision.
//
//   Fnv1a64 h;
//   h.add(path_text);
//   h.add_u64_le(size);
//   std::uint64_t key = h.value();

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::core {

class Fnv1a64 {
 public:
  static constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325ULL;
  static constexpr std::uint64_t kPrime = 0x100000001b3ULL;

  constexpr void add(std::string_view bytes) noexcept {
    for (const char c : bytes) {
      state_ ^= static_cast<std::uint8_t>(c);
      state_ *= kPrime;
    }
  }
  // The eight bytes of `v`, least significant first.
  constexpr void add_u64_le(std::uint64_t v) noexcept {
    for (int i = 0; i < 8; ++i) {
      state_ ^= (v >> (8 * i)) & 0xFFU;
      state_ *= kPrime;
    }
  }
  constexpr std::uint64_t value() const noexcept { return state_; }

 private:
  std::uint64_t state_ = kOffsetBasis;
};

constexpr std::uint64_t fnv1a_64(std::string_view bytes) noexcept {
  Fnv1a64 h;
  h.add(bytes);
  return h.value();
}

// Sixteen lowercase hexadecimal digits, zero-padded.
inline std::string hex16(std::uint64_t v) {
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, v >>= 4) out[static_cast<std::size_t>(i)] = "0123456789abcdef"[v & 0xFU];
  return out;
}

}  // namespace velmora::core
