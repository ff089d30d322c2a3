// Fuzzes the Responses stream event decoder with arbitrary payload text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "velmora/ai/wire/responses_event.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto event = velmora::ai::responses::responses_event_from_json(text);
  (void)event;
  return 0;
}
