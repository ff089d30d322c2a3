// Building the edit-tool list (done once per agent run) and decoding single tool calls.
#include <benchmark/benchmark.h>

#include "velmora/ai/schema/tool_spec.hpp"
#include "velmora/ai/wire/decode.hpp"
#include "velmora/ai/wire/responses_event.hpp"
#include "velmora/core/json.hpp"

namespace {

void BM_WireToolSpecs(benchmark::State& state) {
  for (auto _ : state) {
    auto specs = velmora::ai::wire_tool_specs();
    benchmark::DoNotOptimize(specs);
  }
}
BENCHMARK(BM_WireToolSpecs);

void BM_DecodeToolCall(benchmark::State& state, const char* tool, const char* text) {
  const auto arguments = velmora::core::json_parse(text);
  for (auto _ : state) {
    auto command = velmora::ai::wire_command_from_tool_call(tool, *arguments);
    benchmark::DoNotOptimize(command);
  }
}
BENCHMARK_CAPTURE(BM_DecodeToolCall, split_clip, "split_clip", R"({"clip": 7, "at": 2.5})");
BENCHMARK_CAPTURE(BM_DecodeToolCall, add_generated_shape, "add_generated",
                  R"({"track": 5, "generator": {"type": "shape", "shape": "ellipse", "rgba": [255, 0, 0, 255],
                      "width": 320}, "start": 0, "duration": 2})");
BENCHMARK_CAPTURE(BM_DecodeToolCall, link_clips_64, "link_clips",
                  R"({"clips": [1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,
                      33,34,35,36,37,38,39,40,41,42,43,44,45,46,47,48,49,50,51,52,53,54,55,56,57,58,59,60,61,62,63,64]})");
BENCHMARK_CAPTURE(BM_DecodeToolCall, refused_unknown_tool, "functions.split_clip", R"({"clip": 7, "at": 2.5})");

void BM_ResponsesEvent(benchmark::State& state) {
  const char* text = R"({"type":"response.output_text.delta","item_id":"msg_1","output_index":0,"content_index":0,"delta":"Hello there"})";
  for (auto _ : state) {
    auto event = velmora::ai::responses::responses_event_from_json(text);
    benchmark::DoNotOptimize(event);
  }
}
BENCHMARK(BM_ResponsesEvent);

}  // namespace
