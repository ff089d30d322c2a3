// Fuzzes the tool-call decoder: the first byte picks a tool (or a name that is no tool), the rest
// is the argument text. Every call must end in a command of that tool or a framed message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "velmora/ai/wire/decode.hpp"
#include "velmora/core/json.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t pick = data[0] % (velmora::ai::WIRE_TOOL_NAMES.size() + 1);
  const std::string_view name =
      pick < velmora::ai::WIRE_TOOL_NAMES.size() ? velmora::ai::WIRE_TOOL_NAMES[pick] : std::string_view("no_tool");
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  auto arguments = velmora::core::json_parse(text);
  if (!arguments) return 0;
  auto command = velmora::ai::wire_command_from_tool_call(name, std::move(*arguments));
  if (command.has_value()) {
    if (command->index() != pick) std::abort();
    velmora::ai::wire_command_visit_ids(*command, [](velmora::ai::WireIdKind, std::uint64_t& id) { ++id; });
  } else if (command.error().rfind(pick < velmora::ai::WIRE_TOOL_NAMES.size() ? "invalid arguments for " : "unknown tool ",
                                   0) != 0) {
    std::abort();
  }
  return 0;
}
