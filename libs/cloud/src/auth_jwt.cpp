// The expiry of a session token: its JWT payload's "exp", read without checking the signature
// (the service checks it; the client only wants to know when to refresh).

#include <array>
#include <optional>

#include "json_read.hpp"
#include "velmora/cloud/auth.hpp"

namespace velmora::cloud {

namespace {

constexpr std::uint64_t kDefaultLifetime = 900;

int base64url_value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

// Unpadded base64url; a final group of one character, padding or any other character is invalid.
std::optional<std::string> base64url_decode(std::string_view text) {
  if (text.size() % 4 == 1) return std::nullopt;
  std::string out;
  std::uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    const int v = base64url_value(c);
    if (v < 0) return std::nullopt;
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xFFU);
    }
  }
  return out;
}

}  // namespace

std::uint64_t session_token_lifetime(std::string_view token, std::int64_t now_unix) {
  const std::size_t first = token.find('.');
  if (first == std::string_view::npos) return kDefaultLifetime;
  std::string_view payload = token.substr(first + 1);
  payload = payload.substr(0, payload.find('.'));
  auto bytes = base64url_decode(payload);
  if (!bytes) return kDefaultLifetime;
  auto value = json::parse_strict(*bytes);
  if (!value) return kDefaultLifetime;
  std::uint64_t exp = 0;
  const std::array fields{json::u64("exp", exp, true)};
  if (!core::read_record(std::move(*value), "Claims", fields)) return kDefaultLifetime;
  if (now_unix < 0) return kDefaultLifetime;
  const auto now = static_cast<std::uint64_t>(now_unix);
  return exp > now ? exp - now : 0;
}

}  // namespace velmora::cloud
