#pragma once
// Decoding one tool call of the language model into a WireCommand.
//
// The decoder checks form only: the tool name must be one of the 47 edit tools, byte for byte,
// and the arguments must have the shape of that tool's record, as a JSON object (keys naming
// fields; other keys ignored, except by duplicate_clip) or as a JSON array (fields by
// position). Whether ids exist and values are in range is the validator's business.
//
// Failures are message texts written for the model:
//   unknown tool '<name>'; available tools: add_track, add_clip, ..., set_canvas
//   invalid arguments for <tool>: <reader message>[ (<GENERATOR_HINT>)]
// where the hint follows every refusal of add_generated and set_generator.

#include <functional>
#include <string>
#include <string_view>

#include "velmora/ai/wire/commands.hpp"
#include "velmora/core/json.hpp"
#include "velmora/core/result.hpp"

namespace velmora::ai {

inline constexpr std::string_view GENERATOR_HINT =
    "'generator' must be a tagged object: {\"type\": \"text\", \"content\": \"Hello\"} or "
    "{\"type\": \"solid\", \"rgba\": [0, 0, 0, 255]} or "
    "{\"type\": \"shape\", \"shape\": \"ellipse\", \"rgba\": [255, 0, 0, 255]}";

// Takes the arguments over (the caller passes its own copy). Pure; logs nothing.
core::Result<WireCommand, std::string> wire_command_from_tool_call(std::string_view name,
                                                                   core::Json arguments);

// "invalid arguments for <tool>: <error>" plus the generator hint for the two generator tools.
std::string wire_arguments_error_message(std::string_view tool, std::string_view error);

// The kind of object an id field of a command names.
enum class WireIdKind : std::uint8_t { Clip, Track, Media, Marker };

// Calls `visit` once for every id a command carries, in field order (each element of an id
// list in list order), with the kind of object the field names. The visitor may rewrite the id
// in place; plan replay uses this to map sandbox ids onto the open project's ids.
void wire_command_visit_ids(WireCommand& command,
                            const std::function<void(WireIdKind, std::uint64_t&)>& visit);

}  // namespace velmora::ai
