// Decoding Responses stream event payloads: tags, fields, nested envelopes and the exact
// messages, with positions only on errors found while the text itself is read.
#include <gtest/gtest.h>

#include <string>

#include "velmora/ai/wire/responses_event.hpp"

namespace velmora::ai::responses {
namespace {

using core::Json;

TEST(ResponsesEvent, DecodesEachVariantAndIgnoresUnknownMembers) {
  auto e = responses_event_from_json(R"({"type":"response.output_text.delta","delta":"Hi","extra":{"x":[1,2]},"n":null})");
  ASSERT_TRUE(e.has_value()) << e.error();
  EXPECT_EQ(std::get<ResponsesEvent::OutputTextDelta>(e->value).delta, "Hi");

  // "type" may stand anywhere among the members.
  e = responses_event_from_json(R"({"delta":"why","type":"response.reasoning_summary_text.delta"})");
  ASSERT_TRUE(e.has_value()) << e.error();
  EXPECT_EQ(std::get<ResponsesEvent::ReasoningSummaryTextDelta>(e->value).delta, "why");

  e = responses_event_from_json(R"({"type":"response.output_item.added","output_index":0,"item":null})");
  ASSERT_TRUE(e.has_value()) << e.error();
  EXPECT_EQ(std::get<ResponsesEvent::OutputItemAdded>(e->value).output_index, 0u);
  EXPECT_TRUE(std::get<ResponsesEvent::OutputItemAdded>(e->value).item.is_null());

  e = responses_event_from_json(
      R"({"type":"response.output_item.done","output_index":18446744073709551615,"item":{"type":"message","b":[true]}})");
  ASSERT_TRUE(e.has_value()) << e.error();
  EXPECT_EQ(std::get<ResponsesEvent::OutputItemDone>(e->value).output_index, 18446744073709551615u);
  EXPECT_EQ(std::get<ResponsesEvent::OutputItemDone>(e->value).item, Json::parse(R"({"type":"message","b":[true]})"));

  e = responses_event_from_json(R"({"type":"response.function_call_arguments.delta","output_index":2,"delta":"{\"a\""})");
  ASSERT_TRUE(e.has_value()) << e.error();
  EXPECT_EQ(std::get<ResponsesEvent::FunctionCallArgumentsDelta>(e->value).delta, "{\"a\"");

  e = responses_event_from_json(R"({"type":"response.function_call_arguments.done","output_index":2,"arguments":"{}"})");
  ASSERT_TRUE(e.has_value()) << e.error();
  EXPECT_EQ(std::get<ResponsesEvent::FunctionCallArgumentsDone>(e->value).arguments, "{}");

  e = responses_event_from_json(R"({"type":"error","message":"rate limited","code":42})");
  ASSERT_TRUE(e.has_value()) << e.error();
  EXPECT_EQ(std::get<ResponsesEvent::Error>(e->value).message, "rate limited");

  // Unknown tags, even a case variant of a known one, are Other whatever the other members hold.
  for (const char* text : {R"({"type":"response.created","response":null})",
                           R"({"type":"Response.Completed","delta":5})", R"(["response.in_progress"])"}) {
    e = responses_event_from_json(text);
    ASSERT_TRUE(e.has_value()) << text << ": " << e.error();
    EXPECT_TRUE(std::holds_alternative<ResponsesEvent::Other>(e->value));
  }
}

TEST(ResponsesEvent, EnvelopesTakeDefaultsAndKeepTheirErrors) {
  auto e = responses_event_from_json(R"({"type":"response.completed","response":{}})");
  ASSERT_TRUE(e.has_value()) << e.error();
  EXPECT_EQ(std::get<ResponsesEvent::Completed>(e->value).response, ResponseEnvelope{});

  e = responses_event_from_json(
      R"({"type":"response.failed","response":{"error":{"code":"x"},"output":[{"a":1},2],"id":"r1"}})");
  ASSERT_TRUE(e.has_value()) << e.error();
  const auto& failed = std::get<ResponsesEvent::Failed>(e->value).response;
  ASSERT_TRUE(failed.error.has_value());
  EXPECT_EQ(failed.error->message, "");
  ASSERT_EQ(failed.output.size(), 2u);
  EXPECT_EQ(failed.output[1], Json(2));

  e = responses_event_from_json(
      R"({"type":"response.incomplete","response":{"incomplete_details":{"reason":"max_output_tokens"},"error":null}})");
  ASSERT_TRUE(e.has_value()) << e.error();
  const auto& incomplete = std::get<ResponsesEvent::Incomplete>(e->value).response;
  EXPECT_FALSE(incomplete.error.has_value());
  ASSERT_TRUE(incomplete.incomplete_details.has_value());
  EXPECT_EQ(incomplete.incomplete_details->reason, "max_output_tokens");

  e = responses_event_from_json(R"({"type":"response.incomplete","response":{"incomplete_details":null}})");
  ASSERT_TRUE(e.has_value()) << e.error();
  EXPECT_FALSE(std::get<ResponsesEvent::Incomplete>(e->value).response.incomplete_details.has_value());

  // Array forms of the nested records.
  e = responses_event_from_json(R"({"type":"response.failed","response":[[], ["boom"]]})");
  ASSERT_TRUE(e.has_value()) << e.error();
  EXPECT_EQ(std::get<ResponsesEvent::Failed>(e->value).response.error->message, "boom");
}

TEST(ResponsesEvent, ArrayFormTakesTheTagFirst) {
  auto e = responses_event_from_json(R"(["response.output_item.added", 3, {"type": "function_call"}])");
  ASSERT_TRUE(e.has_value()) << e.error();
  EXPECT_EQ(std::get<ResponsesEvent::OutputItemAdded>(e->value).output_index, 3u);
  e = responses_event_from_json(R"(["error", "bad"])");
  ASSERT_TRUE(e.has_value()) << e.error();
  EXPECT_EQ(std::get<ResponsesEvent::Error>(e->value).message, "bad");
}

struct Case {
  const char* text;
  const char* expected;
};

TEST(ResponsesEvent, RefusalsTable) {
  const Case cases[] = {
      // Mapping errors: no position.
      {R"({"type":"response.output_text.delta"})", "missing field `delta`"},
      {R"({"type":"error","msg":"x"})", "missing field `message`"},
      {R"({"type":"response.output_item.added","item":1})", "missing field `output_index`"},
      {R"({"type":"response.output_item.added","output_index":-1,"item":1})",
       "invalid value: integer `-1`, expected usize"},
      {R"({"type":"response.output_item.added","output_index":1.5,"item":1})",
       "invalid type: floating point `1.5`, expected usize"},
      {R"({"type":"response.output_text.delta","delta":null})", "invalid type: null, expected a string"},
      {R"({"type":"response.output_text.delta","delta":"a","delta":"b"})", "duplicate field `delta`"},
      {R"({"type":"response.output_text.delta","delta":5,"delta":"b"})", "invalid type: integer `5`, expected a string"},
      {R"({"type":"response.completed","response":null})", "invalid type: null, expected struct ResponseEnvelope"},
      {R"({"type":"response.completed","response":{"output":null}})", "invalid type: null, expected a sequence"},
      {R"({"type":"response.completed","response":{"output":[],"output":[]}})", "duplicate field `output`"},
      {R"({"type":"response.completed","response":{"error":"x"}})",
       "invalid type: string \"x\", expected struct ResponseApiError"},
      {R"({"type":"response.completed","response":{"error":{"message":null}}})", "invalid type: null, expected a string"},
      {R"({"type":"response.completed","response":{"error":{"message":"a","message":"b"}}})",
       "duplicate field `message`"},
      {R"({"type":"response.incomplete","response":{"incomplete_details":{"reason":null}}})",
       "invalid type: null, expected a string"},
      {R"({"type":"response.incomplete","response":{"incomplete_details":7}})",
       "invalid type: integer `7`, expected struct IncompleteDetails"},
      {R"({"type":"response.completed","response":[[],null,null,1]})", "invalid length 4, expected 3 elements in sequence"},
      {R"({"type":"response.failed","response":{"error":["a","b"]}})", "invalid length 2, expected 1 element in sequence"},
      {R"(["response.output_text.delta"])",
       "invalid length 0, expected struct variant ResponsesEvent::OutputTextDelta with 1 element"},
      {R"(["response.output_item.done", 1])",
       "invalid length 1, expected struct variant ResponsesEvent::OutputItemDone with 2 elements"},
      {R"(["response.output_text.delta", "a", "b"])", "invalid length 2, expected 1 element in sequence"},
      {R"(["response.function_call_arguments.done", 1, "{}", 3])", "invalid length 3, expected 2 elements in sequence"},
      {R"(["response.created", 1])", "invalid length 1, expected 0 elements in sequence"},
      // Errors found while the text is read: with position.
      {R"({"type":"error","message":"a","type":"error"})", "duplicate field `type` at line 1 column 36"},
      {R"({"type":5})", "invalid type: integer `5`, expected variant identifier at line 1 column 9"},
      {"{\n  \"delta\": \"x\"\n}", "missing field `type` at line 3 column 1"},
      {"[]", "missing field `type` at line 1 column 2"},
      {"[null]", "invalid type: null, expected variant identifier at line 1 column 5"},
      {"\"text\"", "invalid type: string \"text\", expected internally tagged enum ResponsesEvent at line 1 column 6"},
      {"12", "invalid type: integer `12`, expected internally tagged enum ResponsesEvent at line 1 column 2"},
  };
  for (const auto& c : cases) {
    auto e = responses_event_from_json(c.text);
    ASSERT_FALSE(e.has_value()) << c.text;
    EXPECT_EQ(e.error(), c.expected) << c.text;
  }
}

TEST(ResponsesEvent, TextErrorsCarryTheReadersPosition) {
  // Trailing whitespace is fine; a second value is not.
  EXPECT_TRUE(responses_event_from_json("{\"type\":\"error\",\"message\":\"m\"} \r\n\t").has_value());
  auto e = responses_event_from_json(R"({"type":"error","message":"m"} {"type":"error"})");
  ASSERT_FALSE(e.has_value());
  EXPECT_EQ(e.error(), "trailing characters at line 1 column 32");

  e = responses_event_from_json("{\"type\":\"error\",\n\"message\": }");
  ASSERT_FALSE(e.has_value());
  EXPECT_NE(e.error().find(" at line 2 column "), std::string::npos) << e.error();

  // Nesting beyond the reader's depth limit is refused, not recursed into.
  const std::string deep = R"({"type":"response.output_item.added","output_index":0,"item":)" + std::string(200, '[') +
                           std::string(200, ']') + "}";
  e = responses_event_from_json(deep);
  ASSERT_FALSE(e.has_value());
  EXPECT_EQ(e.error().rfind("recursion limit exceeded at line 1 column ", 0), 0u) << e.error();
}

}  // namespace
}  // namespace velmora::ai::responses
