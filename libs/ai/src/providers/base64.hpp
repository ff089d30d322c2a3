#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" fill, no line breaks), appended to a string.

#include <cstddef>
#include <cstdint>
#include <string>

namespace velmora::ai {

void base64_append(std::string& out, const std::uint8_t* data, std::size_t size);

}  // namespace velmora::ai
