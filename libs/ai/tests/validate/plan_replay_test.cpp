// A plan recorded in a sandbox engine replays onto the editor's engine: ids of objects the plan
// created are rewritten to the editor's own before each command is validated and applied.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fixture.hpp"
#include "velmora/ai/validate/validate.hpp"
#include "velmora/ai/wire/decode.hpp"
#include "velmora/ai/wire/remap.hpp"
#include "velmora/core/json.hpp"
#include "velmora/engine/engine.hpp"

namespace velmora::ai {
namespace {

class QuietRenderer final : public engine::Renderer {
 public:
  void set_use_proxies(bool) override {}
  void clear_caches() override {}
  void bind_media_proxy(models::MediaId, const std::filesystem::path&) override {}
  void forget_media(models::MediaId) override {}
  void invalidate_media(models::MediaId) override {}
  core::Result<core::RgbaImage, engine::RenderError> render_frame(const models::Project&, core::RationalTime,
                                                                  std::uint32_t, std::uint32_t,
                                                                  const engine::RenderOverrides&) override {
    return core::RgbaImage{};
  }
  std::optional<engine::CanvasSize> measure_generator(const models::Generator&, engine::CanvasSize canvas,
                                                      std::uint32_t) override {
    return canvas;
  }
};

engine::Engine make_engine() {
  // The fixture picks its own small ids; keep freshly drawn ids clear of them.
  models::id_observe(models::ClipId(1000));
  models::id_observe(models::TrackId(1000));
  models::id_observe(models::MarkerId(1000));
  return engine::Engine(testing::fixture_project(), std::make_unique<QuietRenderer>(), engine::EngineServices{}, 100);
}

struct Step {
  WireCommand command;
  engine::EditChangeKind created = engine::EditChangeKind::UpdatedProject;
  std::uint64_t id = 0;
};

bool is_creation(engine::EditChangeKind kind) {
  return kind == engine::EditChangeKind::Created || kind == engine::EditChangeKind::CreatedTrack ||
         kind == engine::EditChangeKind::CreatedMarker;
}

// Decodes, validates and applies one command in the sandbox, recording what it created.
Step sandbox_step(engine::Engine& sandbox, std::string_view tool, const std::string& args) {
  auto command = wire_command_from_tool_call(tool, *core::json_parse(args));
  EXPECT_TRUE(command.has_value()) << args;
  auto action = validate_wire_command(*command, sandbox.project());
  EXPECT_TRUE(action.has_value()) << tool << ": " << action.error();
  auto event = sandbox.apply(std::move(*action));
  EXPECT_TRUE(event.has_value()) << tool;
  Step step{*command};
  if (is_creation(event->change.kind)) {
    step.created = event->change.kind;
    step.id = event->change.id;
  }
  return step;
}

TEST(PlanReplay, CreatedObjectsAreNamedByTheEditorsIds) {
  engine::Engine sandbox = make_engine();
  engine::Engine editor = make_engine();
  // The editor has drawn ids the sandbox never saw, so the plan's new objects get other ids there.
  ASSERT_TRUE(editor.apply(engine::Action::AddMarker{testing::at_ticks(0), "elsewhere", std::nullopt}).has_value());
  ASSERT_TRUE(editor.apply(engine::Action::AddTrack{std::nullopt, "other", false, models::TrackKind::Audio}).has_value());

  std::vector<Step> plan;
  plan.push_back(sandbox_step(sandbox, "add_track", R"({"kind": "video", "name": "B-roll"})"));
  const std::string track = std::to_string(plan.back().id);
  plan.push_back(sandbox_step(sandbox, "add_clip",
                              R"({"track": )" + track + R"(, "media": 1, "source_start": 0, "source_duration": 2, "start": 0})"));
  const std::string left = std::to_string(plan.back().id);
  plan.push_back(sandbox_step(sandbox, "split_clip", R"({"clip": )" + left + R"(, "at": 1})"));
  const std::string right = std::to_string(plan.back().id);
  plan.push_back(sandbox_step(sandbox, "set_clip_speed", R"({"clip": )" + right + R"(, "speed": 2})"));
  plan.push_back(sandbox_step(sandbox, "link_clips", R"({"clips": [)" + left + R"(, 11]})"));
  plan.push_back(sandbox_step(sandbox, "add_marker", R"({"at": 2})"));
  plan.push_back(sandbox_step(sandbox, "set_marker", R"({"marker": )" + std::to_string(plan.back().id) + R"(, "name": "Cut"})"));

  SandboxIdMaps maps;
  std::vector<std::uint64_t> editor_ids;
  for (Step& step : plan) {
    remap_sandbox_ids(step.command, maps);
    auto action = validate_wire_command(step.command, editor.project());
    ASSERT_TRUE(action.has_value()) << wire_tool_name(step.command) << ": " << action.error();
    auto event = editor.apply(std::move(*action));
    ASSERT_TRUE(event.has_value()) << wire_tool_name(step.command);
    if (step.created == engine::EditChangeKind::UpdatedProject || event->change.kind != step.created) continue;
    editor_ids.push_back(event->change.id);
    auto& map = step.created == engine::EditChangeKind::Created        ? maps.clips
                : step.created == engine::EditChangeKind::CreatedTrack ? maps.tracks
                                                                       : maps.markers;
    map[step.id] = event->change.id;
  }

  ASSERT_EQ(editor_ids.size(), 4u);
  EXPECT_NE(maps.tracks.at(plan[0].id), plan[0].id);
  const models::Timeline& timeline = editor.project().timeline;
  const models::ClipId editor_left(maps.clips.at(plan[1].id));
  const models::ClipId editor_right(maps.clips.at(plan[2].id));
  EXPECT_EQ(models::timeline_track_id_of_clip(timeline, editor_left), models::TrackId(maps.tracks.at(plan[0].id)));
  const models::Clip* right_half = models::timeline_clip_by_id(timeline, editor_right);
  ASSERT_NE(right_half, nullptr);
  EXPECT_EQ(right_half->speed, (core::Rational{2, 1}));
  const models::Clip* linked = models::timeline_clip_by_id(timeline, editor_left);
  ASSERT_NE(linked, nullptr);
  ASSERT_TRUE(linked->link.has_value());
  EXPECT_EQ(models::timeline_clip_by_id(timeline, models::ClipId(11))->link, linked->link);
  const models::Marker* marker = models::timeline_marker_by_id(timeline, models::MarkerId(maps.markers.at(plan[5].id)));
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->name, "Cut");
}

}  // namespace
}  // namespace velmora::ai
