// Any byte string: the parser returns a value or a syntax error, and a value survives a round
// trip through the writer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "velmora/core/json.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = velmora::core::json_parse(text);
  if (!parsed) return 0;
  auto again = velmora::core::json_parse(velmora::core::json_write_compact(*parsed));
  if (!again) std::abort();
  return 0;
}
