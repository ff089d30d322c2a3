#include "providers/base64.hpp"

namespace velmora::ai {

void base64_append(std::string& out, const std::uint8_t* data, std::size_t size) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  const std::size_t start = out.size();
  out.resize(start + (size + 2) / 3 * 4);
  char* o = out.data() + start;
  std::size_t i = 0;
  for (; i + 3 <= size; i += 3) {
    const std::uint32_t v = (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8) |
                            std::uint32_t{data[i + 2]};
    *o++ = kAlphabet[(v >> 18) & 63U];
    *o++ = kAlphabet[(v >> 12) & 63U];
    *o++ = kAlphabet[(v >> 6) & 63U];
    *o++ = kAlphabet[v & 63U];
  }
  const std::size_t rest = size - i;
  if (rest == 1) {
    const std::uint32_t v = std::uint32_t{data[i]} << 16;
    *o++ = kAlphabet[(v >> 18) & 63U];
    *o++ = kAlphabet[(v >> 12) & 63U];
    *o++ = '=';
    *o++ = '=';
  } else if (rest == 2) {
    const std::uint32_t v = (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8);
    *o++ = kAlphabet[(v >> 18) & 63U];
    *o++ = kAlphabet[(v >> 12) & 63U];
    *o++ = kAlphabet[(v >> 6) & 63U];
    *o++ = '=';
  }
}

}  // namespace velmora::ai
