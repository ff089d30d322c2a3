#pragma once
// The data payload of one Responses API stream event, decoded from its JSON text.
//
// The payload is an object tagged by its "type" member (or an array whose first element is the
// tag). Unknown tags decode to Other; members a record does not name are skipped. Errors met
// while the text itself is read (malformed JSON, anything about "type", a payload that is
// neither object nor array, text after the value) end with " at line L column C"; errors met
// while members are mapped to fields (missing, repeated or mistyped fields, array lengths) carry
// no position. Members are read in text order, so a repeated member is reported, never merged.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "velmora/core/json.hpp"
#include "velmora/core/result.hpp"

namespace velmora::ai::responses {

struct ResponseApiError {
  std::string message;  // empty when the member is absent
  friend bool operator==(const ResponseApiError&, const ResponseApiError&) = default;
};

struct IncompleteDetails {
  std::string reason;  // empty when the member is absent
  friend bool operator==(const IncompleteDetails&, const IncompleteDetails&) = default;
};

// The final state of a response; an empty object is a valid envelope.
struct ResponseEnvelope {
  std::vector<core::Json> output;
  std::optional<ResponseApiError> error;
  std::optional<IncompleteDetails> incomplete_details;
  friend bool operator==(const ResponseEnvelope&, const ResponseEnvelope&) = default;
};

struct ResponsesEvent {
  struct OutputTextDelta {  // "response.output_text.delta"
    std::string delta;
  };
  struct ReasoningSummaryTextDelta {  // "response.reasoning_summary_text.delta"
    std::string delta;
  };
  struct OutputItemAdded {  // "response.output_item.added"
    std::uint64_t output_index = 0;
    core::Json item;
  };
  struct FunctionCallArgumentsDelta {  // "response.function_call_arguments.delta"
    std::uint64_t output_index = 0;
    std::string delta;
  };
  struct FunctionCallArgumentsDone {  // "response.function_call_arguments.done"
    std::uint64_t output_index = 0;
    std::string arguments;
  };
  struct OutputItemDone {  // "response.output_item.done"
    std::uint64_t output_index = 0;
    core::Json item;
  };
  struct Completed {  // "response.completed"
    ResponseEnvelope response;
  };
  struct Incomplete {  // "response.incomplete"
    ResponseEnvelope response;
  };
  struct Failed {  // "response.failed"
    ResponseEnvelope response;
  };
  struct Error {  // "error"
    std::string message;
  };
  struct Other {};  // any other "type"

  std::variant<OutputTextDelta, ReasoningSummaryTextDelta, OutputItemAdded, FunctionCallArgumentsDelta,
               FunctionCallArgumentsDone, OutputItemDone, Completed, Incomplete, Failed, Error, Other>
      value;
};

// Decodes exactly one payload; only whitespace may follow it. Nesting deeper than 127 levels is
// refused. Pure; keeps no state between calls.
core::Result<ResponsesEvent, std::string> responses_event_from_json(std::string_view text);

}  // namespace velmora::ai::responses
