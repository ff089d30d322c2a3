#pragma once
// Small UTF-8 text helpers shared by the agent loop, the providers and the agent folder reader.

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::ai::utf8 {

// Removes Unicode white space at both ends / at the start / at the end. The input is UTF-8.
std::string_view trim(std::string_view s) noexcept;
std::string_view trim_start(std::string_view s) noexcept;
std::string_view trim_end(std::string_view s) noexcept;

// The longest prefix of at most `max_bytes` bytes that ends at a character boundary.
std::string_view cut_at_char_boundary(std::string_view s, std::size_t max_bytes) noexcept;

// Decodes the character starting at s[i] (valid UTF-8 assumed); sets `len` to its byte length.
char32_t decode_at(std::string_view s, std::size_t i, std::size_t& len) noexcept;

// Number of Unicode scalar values.
std::size_t char_count(std::string_view s) noexcept;

// Lower-cases ASCII letters A to Z only.
std::string ascii_lower(std::string_view s);

}  // namespace velmora::ai::utf8
