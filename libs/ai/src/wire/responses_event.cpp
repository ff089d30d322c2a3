// Decoding one Responses stream event payload: the tag is found by walking the text in order,
// then the held members are mapped to the chosen variant's fields.
#include "velmora/ai/wire/responses_event.hpp"

#include <array>
#include <functional>
#include <span>

#include "velmora/core/json_decode.hpp"
#include "wire/raw_json.hpp"

namespace velmora::ai::responses {

namespace {

using core::Decoded;
using core::err;
using core::Json;
using wire_detail::raw_array_elements;
using wire_detail::raw_object_members;
using wire_detail::raw_parse;

struct Variant {
  std::string_view tag;
  std::string_view name;
  std::array<std::string_view, 2> fields;
  std::size_t field_count;
};

// In declaration order; Other is the last variant and has no tag of its own.
constexpr std::array<Variant, 10> kVariants = {{
    {"response.output_text.delta", "OutputTextDelta", {"delta", ""}, 1},
    {"response.reasoning_summary_text.delta", "ReasoningSummaryTextDelta", {"delta", ""}, 1},
    {"response.output_item.added", "OutputItemAdded", {"output_index", "item"}, 2},
    {"response.function_call_arguments.delta", "FunctionCallArgumentsDelta", {"output_index", "delta"}, 2},
    {"response.function_call_arguments.done", "FunctionCallArgumentsDone", {"output_index", "arguments"}, 2},
    {"response.output_item.done", "OutputItemDone", {"output_index", "item"}, 2},
    {"response.completed", "Completed", {"response", ""}, 1},
    {"response.incomplete", "Incomplete", {"response", ""}, 1},
    {"response.failed", "Failed", {"response", ""}, 1},
    {"error", "Error", {"message", ""}, 1},
}};
constexpr std::size_t kOther = kVariants.size();

std::string elements_text(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " element" : " elements");
}

// ---- field conversions ----------------------------------------------------------------------

Decoded<std::string> read_text(std::string_view raw) { return core::read_string(raw_parse(raw)); }

Decoded<std::uint64_t> read_output_index(std::string_view raw) {
  const Json node = raw_parse(raw);
  if (node.is_number_unsigned()) return node.get<std::uint64_t>();
  if (node.is_number_integer()) return err(core::msg_invalid_value(core::json_describe(node), "usize"));
  return err(core::msg_invalid_type(core::json_describe(node), "usize"));
}

// Visits the held members in order: a member naming one of `fields` is converted at once, a
// repeated one is refused; others are dropped. Returns which fields were met.
Decoded<std::vector<bool>> map_members(const std::vector<wire_detail::RawMember>& members,
                                       std::span<const std::string_view> fields,
                                       const std::function<Decoded<bool>(std::size_t, std::string_view)>& convert) {
  std::vector<bool> seen(fields.size(), false);
  for (const auto& m : members) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (fields[i] != m.key) continue;
      if (seen[i]) return err(core::msg_duplicate_field(fields[i]));
      seen[i] = true;
      auto r = convert(i, m.value);
      if (!r) return err(std::move(r).error());
      break;
    }
  }
  return seen;
}

// A nested record with one defaulted text field, in object or array form.
template <class R>
Decoded<R> read_text_record(std::string_view raw, std::string_view field, std::string_view expected,
                            std::string R::*member) {
  R record;
  const auto convert = [&](std::size_t, std::string_view value) -> Decoded<bool> {
    auto text = read_text(value);
    if (!text) return err(std::move(text).error());
    record.*member = std::move(*text);
    return true;
  };
  if (raw.front() == '{') {
    const std::array<std::string_view, 1> fields = {field};
    auto seen = map_members(raw_object_members(raw, 0), fields, convert);
    if (!seen) return err(std::move(seen).error());
    return record;
  }
  if (raw.front() == '[') {
    const auto elements = raw_array_elements(raw);
    if (!elements.empty()) {
      auto r = convert(0, elements[0]);
      if (!r) return err(std::move(r).error());
    }
    if (elements.size() > 1) return err(core::msg_invalid_length(elements.size(), "1 element in sequence"));
    return record;
  }
  return err(core::msg_invalid_type(core::json_describe(raw_parse(raw)), expected));
}

template <class R>
Decoded<bool> read_optional_record(std::string_view raw, std::optional<R>& out, std::string_view field,
                                   std::string_view expected, std::string R::*member) {
  if (raw == "null") {
    out.reset();
    return true;
  }
  auto record = read_text_record<R>(raw, field, expected, member);
  if (!record) return err(std::move(record).error());
  out = std::move(*record);
  return true;
}

Decoded<ResponseEnvelope> read_envelope(std::string_view raw) {
  ResponseEnvelope envelope;
  const auto convert = [&](std::size_t i, std::string_view value) -> Decoded<bool> {
    if (i == 0) {
      if (value.front() != '[') return err(core::msg_invalid_type(core::json_describe(raw_parse(value)), "a sequence"));
      envelope.output.clear();
      for (auto element : raw_array_elements(value)) envelope.output.push_back(raw_parse(element));
      return true;
    }
    if (i == 1) {
      return read_optional_record(value, envelope.error, "message", "struct ResponseApiError",
                                  &ResponseApiError::message);
    }
    return read_optional_record(value, envelope.incomplete_details, "reason", "struct IncompleteDetails",
                                &IncompleteDetails::reason);
  };
  static constexpr std::array<std::string_view, 3> kFields = {"output", "error", "incomplete_details"};
  if (raw.front() == '{') {
    auto seen = map_members(raw_object_members(raw, 0), kFields, convert);
    if (!seen) return err(std::move(seen).error());
    return envelope;
  }
  if (raw.front() == '[') {
    const auto elements = raw_array_elements(raw);
    for (std::size_t i = 0; i < elements.size() && i < kFields.size(); ++i) {
      auto r = convert(i, elements[i]);
      if (!r) return err(std::move(r).error());
    }
    if (elements.size() > kFields.size()) {
      return err(core::msg_invalid_length(elements.size(), "3 elements in sequence"));
    }
    return envelope;
  }
  return err(core::msg_invalid_type(core::json_describe(raw_parse(raw)), "struct ResponseEnvelope"));
}

// The event's fields, collected as their raw texts are converted.
struct Fields {
  std::string text;
  std::uint64_t output_index = 0;
  Json item;
  ResponseEnvelope response;
};

Decoded<bool> convert_field(std::string_view name, std::string_view raw, Fields& f) {
  if (name == "output_index") {
    auto v = read_output_index(raw);
    if (!v) return err(std::move(v).error());
    f.output_index = *v;
  } else if (name == "item") {
    f.item = raw_parse(raw);
  } else if (name == "response") {
    auto v = read_envelope(raw);
    if (!v) return err(std::move(v).error());
    f.response = std::move(*v);
  } else {  // delta, arguments, message
    auto v = read_text(raw);
    if (!v) return err(std::move(v).error());
    f.text = std::move(*v);
  }
  return true;
}

ResponsesEvent build(std::size_t variant, Fields&& f) {
  switch (variant) {
    case 0: return {ResponsesEvent::OutputTextDelta{std::move(f.text)}};
    case 1: return {ResponsesEvent::ReasoningSummaryTextDelta{std::move(f.text)}};
    case 2: return {ResponsesEvent::OutputItemAdded{f.output_index, std::move(f.item)}};
    case 3: return {ResponsesEvent::FunctionCallArgumentsDelta{f.output_index, std::move(f.text)}};
    case 4: return {ResponsesEvent::FunctionCallArgumentsDone{f.output_index, std::move(f.text)}};
    case 5: return {ResponsesEvent::OutputItemDone{f.output_index, std::move(f.item)}};
    case 6: return {ResponsesEvent::Completed{std::move(f.response)}};
    case 7: return {ResponsesEvent::Incomplete{std::move(f.response)}};
    case 8: return {ResponsesEvent::Failed{std::move(f.response)}};
    case 9: return {ResponsesEvent::Error{std::move(f.text)}};
    default: return {ResponsesEvent::Other{}};
  }
}

// The tag's variant: a string matching one of the tags whole, else Other.
Decoded<std::size_t> variant_of(std::string_view raw) {
  const Json tag = raw_parse(raw);
  if (!tag.is_string()) return err(core::msg_invalid_type(core::json_describe(tag), "variant identifier"));
  for (std::size_t i = 0; i < kVariants.size(); ++i) {
    if (kVariants[i].tag == tag.get_ref<const std::string&>()) return i;
  }
  return kOther;
}

Decoded<ResponsesEvent> from_object(std::string_view text, std::string_view value, std::size_t start,
                                    std::size_t end) {
  const auto members = raw_object_members(value, start);
  std::optional<std::size_t> variant;
  std::vector<wire_detail::RawMember> held;
  for (const auto& m : members) {
    if (m.key != "type") {
      held.push_back(m);
      continue;
    }
    if (variant) return err(core::msg_duplicate_field("type") + wire_detail::raw_position_suffix(text, m.key_end - 1));
    auto v = variant_of(m.value);
    if (!v) return err(std::move(v).error() + wire_detail::raw_position_suffix(text, m.value_end - 1));
    variant = *v;
  }
  if (!variant) return err(core::msg_missing_field("type") + wire_detail::raw_position_suffix(text, end - 1));
  if (*variant == kOther) return ResponsesEvent{ResponsesEvent::Other{}};
  const Variant& v = kVariants[*variant];
  const std::span<const std::string_view> fields(v.fields.data(), v.field_count);
  Fields f;
  auto seen = map_members(held, fields, [&](std::size_t i, std::string_view raw) {
    return convert_field(fields[i], raw, f);
  });
  if (!seen) return err(std::move(seen).error());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (!(*seen)[i]) return err(core::msg_missing_field(fields[i]));
  }
  return build(*variant, std::move(f));
}

Decoded<ResponsesEvent> from_array(std::string_view text, std::string_view value, std::size_t end) {
  const auto elements = raw_array_elements(value);
  if (elements.empty()) return err(core::msg_missing_field("type") + wire_detail::raw_position_suffix(text, end - 1));
  auto variant = variant_of(elements[0]);
  if (!variant) {
    const auto tag_end = static_cast<std::size_t>(elements[0].data() + elements[0].size() - text.data());
    return err(std::move(variant).error() + wire_detail::raw_position_suffix(text, tag_end - 1));
  }
  const std::size_t given = elements.size() - 1;
  if (*variant == kOther) {
    if (given > 0) return err(core::msg_invalid_length(given, "0 elements in sequence"));
    return ResponsesEvent{ResponsesEvent::Other{}};
  }
  const Variant& v = kVariants[*variant];
  Fields f;
  for (std::size_t i = 0; i < v.field_count; ++i) {
    if (i >= given) {
      return err(core::msg_invalid_length(
          given, "struct variant ResponsesEvent::" + std::string(v.name) + " with " + elements_text(v.field_count)));
    }
    auto r = convert_field(v.fields[i], elements[i + 1], f);
    if (!r) return err(std::move(r).error());
  }
  if (given > v.field_count) {
    return err(core::msg_invalid_length(given, elements_text(v.field_count) + " in sequence"));
  }
  return build(*variant, std::move(f));
}

}  // namespace

core::Result<ResponsesEvent, std::string> responses_event_from_json(std::string_view text) {
  core::JsonParseOptions options;
  options.allow_trailing = true;
  auto parsed = core::json_parse(text, options);
  if (!parsed) return err(parsed.error().display());

  const std::size_t start = wire_detail::raw_skip_ws(text, 0);
  const std::size_t end = wire_detail::raw_value_end(text, start);
  const std::string_view value = text.substr(start, end - start);
  Decoded<ResponsesEvent> event = [&]() -> Decoded<ResponsesEvent> {
    if (value.front() == '{') return from_object(text, value, start, end);
    if (value.front() == '[') return from_array(text, value, end);
    return err(core::msg_invalid_type(core::json_describe(*parsed), "internally tagged enum ResponsesEvent") +
               wire_detail::raw_position_suffix(text, end - 1));
  }();
  if (!event) return event;
  if (wire_detail::raw_skip_ws(text, end) != text.size()) {
    auto strict = core::json_parse(text);
    if (!strict) return err(strict.error().display());
  }
  return event;
}

}  // namespace velmora::ai::responses
