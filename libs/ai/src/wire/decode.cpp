// The tool-call decoder: tool name to record reader, and the frame around its messages.
#include "velmora/ai/wire/decode.hpp"

#include <utility>

#include "wire/record_table.hpp"

namespace velmora::ai {

namespace {

using wire_detail::Decoded;
using wire_detail::Json;
using wire_detail::RecordInfo;

template <class R>
Decoded<WireCommand> decode_as(Json&& arguments) {
  auto record = wire_detail::read_record_value<R>(std::move(arguments));
  if (!record) return core::err(std::move(record).error());
  return WireCommand(std::in_place_type<R>, std::move(*record));
}

template <class R>
void visit_ids_of(R& record, const wire_detail::IdVisitor& visit) {
  for (const auto& f : RecordInfo<R>::fields) {
    if (f.has_id) f.visit_ids(record, f.id_kind, visit);
  }
}

using Decoder = Decoded<WireCommand> (*)(Json&&);

template <std::size_t... I>
constexpr std::array<Decoder, sizeof...(I)> make_decoders(std::index_sequence<I...>) {
  return {&decode_as<std::variant_alternative_t<I, WireCommand>>...};
}

constexpr auto kDecoders = make_decoders(std::make_index_sequence<kWireCommandCount>{});

std::string joined_tool_names() {
  std::string out;
  for (std::size_t i = 0; i < WIRE_TOOL_NAMES.size(); ++i) {
    if (i > 0) out += ", ";
    out += WIRE_TOOL_NAMES[i];
  }
  return out;
}

}  // namespace

std::string wire_arguments_error_message(std::string_view tool, std::string_view error) {
  std::string out = "invalid arguments for " + std::string(tool) + ": " + std::string(error);
  if (tool == "add_generated" || tool == "set_generator") {
    out += " (";
    out += GENERATOR_HINT;
    out += ")";
  }
  return out;
}

core::Result<WireCommand, std::string> wire_command_from_tool_call(std::string_view name, core::Json arguments) {
  for (std::size_t i = 0; i < WIRE_TOOL_NAMES.size(); ++i) {
    if (WIRE_TOOL_NAMES[i] != name) continue;
    auto command = kDecoders[i](std::move(arguments));
    if (!command) return core::err(wire_arguments_error_message(name, command.error()));
    return std::move(*command);
  }
  return core::err("unknown tool '" + std::string(name) + "'; available tools: " + joined_tool_names());
}

void wire_command_visit_ids(WireCommand& command, const std::function<void(WireIdKind, std::uint64_t&)>& visit) {
  std::visit([&](auto& record) { visit_ids_of(record, visit); }, command);
}

}  // namespace velmora::ai
