#pragma once
// One event of a Responses stream, decoded from its JSON payload. The "type" member selects the
// variant; members the client does not use are ignored; unknown types are Other.

#include <cstdint>
#include <string>

#include "velmora/core/json.hpp"
#include "velmora/core/result.hpp"

namespace velmora::ai {

struct ResponsesEvent {
  enum class Kind : std::uint8_t {
    OutputTextDelta,
    ReasoningSummaryTextDelta,
    OutputItemAdded,
    FunctionCallArgumentsDelta,
    FunctionCallArgumentsDone,
    OutputItemDone,
    Completed,
    Incomplete,
    Failed,
    Error,
    Other,
  };
  Kind kind = Kind::Other;
  std::string text;  // delta, arguments or error message
  std::uint64_t output_index = 0;
  core::Json item;      // output item events
  core::Json envelope;  // terminal events: the "response" object (members may be missing)
};

ResponsesEvent::Kind responses_event_tag(const std::string& type);

// Fails with the decoder's message ("missing field `delta`", "invalid type: ...").
core::Result<ResponsesEvent, std::string> responses_event_deserialize(core::Json&& payload);

}  // namespace velmora::ai
