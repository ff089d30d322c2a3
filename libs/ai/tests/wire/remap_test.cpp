// Rewriting sandbox ids of recorded commands during plan replay.
#include <gtest/gtest.h>

#include "velmora/ai/wire/remap.hpp"
#include "velmora/ai/wire/decode.hpp"
#include "velmora/core/json.hpp"
#include "wire/samples.hpp"

namespace velmora::ai {
namespace {

WireCommand decoded(std::string_view tool, std::string_view args) {
  auto r = wire_command_from_tool_call(tool, *core::json_parse(args));
  EXPECT_TRUE(r.has_value()) << tool;
  return r ? *r : WireCommand{};
}

TEST(RemapSandboxIds, RewritesMappedIdsByKindOnly) {
  SandboxIdMaps maps;
  maps.clips = {{7, 70}, {2, 20}};
  maps.tracks = {{3, 30}};
  maps.markers = {{4, 40}};

  struct Row {
    std::string_view tool;
    std::string_view before;
    std::string_view after;
  };
  const Row rows[] = {
      // A media id is never rewritten, even when a clip of the same number is mapped.
      {"add_clip", R"({"track": 3, "media": 7, "source_start": 0, "source_duration": 1, "start": 0})",
       R"({"track": 30, "media": 7, "source_start": 0, "source_duration": 1, "start": 0})"},
      {"ripple_insert", R"({"track": 3, "media": 2, "source_start": 0, "source_duration": 1, "at": 0})",
       R"({"track": 30, "media": 2, "source_start": 0, "source_duration": 1, "at": 0})"},
      {"duplicate_clip", R"({"clip": 7, "to_track": 3, "start": 1})", R"({"clip": 70, "to_track": 30, "start": 1})"},
      {"extract_audio", R"({"clip": 2, "track": 9})", R"({"clip": 20, "track": 9})"},
      {"link_clips", R"({"clips": [7, 5, 2]})", R"({"clips": [70, 5, 20]})"},
      {"set_marker", R"({"marker": 4, "name": "x"})", R"({"marker": 40, "name": "x"})"},
      {"split_clip", R"({"clip": 3, "at": 1})", R"({"clip": 3, "at": 1})"},  // 3 is only a track here
      {"set_canvas", R"({"aspect": "1:1"})", R"({"aspect": "1:1"})"},
  };
  for (const auto& row : rows) {
    WireCommand command = decoded(row.tool, row.before);
    remap_sandbox_ids(command, maps);
    EXPECT_TRUE(command == decoded(row.tool, row.after)) << row.tool;
  }
}

TEST(RemapSandboxIds, EmptyMapsLeaveEveryCommandAsRecorded) {
  for (std::size_t i = 0; i < WIRE_TOOL_NAMES.size(); ++i) {
    const WireCommand recorded = decoded(WIRE_TOOL_NAMES[i], test::kSampleArguments[i]);
    WireCommand command = recorded;
    remap_sandbox_ids(command, SandboxIdMaps{});
    EXPECT_TRUE(command == recorded) << WIRE_TOOL_NAMES[i];
  }
}

}  // namespace
}  // namespace velmora::ai
