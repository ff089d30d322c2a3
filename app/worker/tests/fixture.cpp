#include "fixture.hpp"

#include <thread>

#include "edit_helpers.hpp"
#include "worker_state.hpp"

namespace velmora::worker::testing {

engine::EngineServices Harness::services() {
  auto log = render_log;
  return engine::EngineServices{
      [log]() -> core::Result<std::unique_ptr<engine::Renderer>, engine::RenderError> {
        return std::unique_ptr<engine::Renderer>(std::make_unique<FakeRenderer>(log));
      },
      nullptr, probe};
}

PublishContext Harness::context() {
  PublishContext ctx;
  ctx.poster = poster;
  ctx.ui = ui;
  ctx.drafts = drafts;
  return ctx;
}

std::unique_ptr<WorkerState> Harness::state() {
  auto s = std::make_unique<WorkerState>(engine::engine_new_untitled(100, services()).value());
  s->ctx = context();
  s->probe = probe;
  s->engine.reset_untitled();
  return s;
}

Scene::Scene(Harness& harness) : owned(harness.state()), s(*owned), h(harness) {
  models::Project project = engine::project_new("scene", 30, 1);
  auto track = [&](models::TrackKind kind, std::string name, bool is_main) {
    models::Track t;
    t.id = models::id_allocate<TrackId>().value();
    t.kind = kind;
    t.name = std::move(name);
    t.main = is_main;
    return models::timeline_add_track(project.timeline, std::move(t));
  };
  main = track(models::TrackKind::Video, "Main", true);
  audio = track(models::TrackKind::Audio, "A1", false);
  s.engine.replace_project(std::move(project));
  media = add_media(1920, 1080, true);
  settle();
}

void Scene::settle() {
  models::Project copy = s.engine.project();
  s.engine.replace_project(std::move(copy));
  s.mark_shown();
}

TrackId Scene::add_track(models::TrackKind kind, std::string name) {
  auto made = s.engine.apply(engine::Action::AddTrack{std::nullopt, std::move(name), false, kind});
  EXPECT_TRUE(made.has_value());
  return TrackId(made.value().change.id);
}

MediaId Scene::add_media(std::uint32_t w, std::uint32_t h_px, bool audio_stream, std::int64_t frames) {
  models::Project copy = s.engine.project();
  models::MediaSource m;
  m.id = models::id_allocate<MediaId>().value();
  m.path = "/media/" + std::to_string(m.id.value) + ".mp4";
  m.width = w;
  m.height = h_px;
  m.frame_rate = core::Rational{30, 1};
  m.duration = core::RationalTime{frames, core::Rational{30, 1}};
  m.has_audio = audio_stream;
  const MediaId id = models::project_insert_media(copy, m);
  s.engine.replace_project(std::move(copy));
  return id;
}

ClipId Scene::clip(TrackId track, std::int64_t start, std::int64_t len, MediaId m) {
  if (m.value == 0) m = media;
  const core::Rational rate{30, 1};
  auto made = s.engine.apply(engine::Action::AddClip{
      track, m, core::TimeRange{core::RationalTime{0, rate}, core::RationalTime{len, rate}}, core::RationalTime{start, rate}});
  EXPECT_TRUE(made.has_value()) << (made ? "" : made.error().display());
  return made ? ClipId(made.value().change.id) : ClipId{};
}

ClipId Scene::text(TrackId track, std::int64_t start, std::int64_t len) {
  models::Generator::Text text;
  text.content = "hello";
  const core::Rational rate{30, 1};
  auto made = s.engine.apply(engine::Action::AddGenerated{
      models::Generator(text), track, core::TimeRange{core::RationalTime{start, rate}, core::RationalTime{len, rate}}});
  EXPECT_TRUE(made.has_value()) << (made ? "" : made.error().display());
  return made ? ClipId(made.value().change.id) : ClipId{};
}

void Scene::link(const std::vector<ClipId>& clips) {
  auto linked = s.engine.apply(engine::Action::LinkClips{clips});
  EXPECT_TRUE(linked.has_value());
}

void Scene::send(PreviewCommand c) {
  preview_dispatch_command(s, std::move(c));
  h.poster->run_all();
}

const models::Clip& Scene::clip_of(ClipId id) {
  const models::Clip* c = models::project_clip_by_id(project(), id);
  EXPECT_NE(c, nullptr) << models::to_string(id);
  static const models::Clip kNone{};
  return c != nullptr ? *c : kNone;
}

std::string id_text(std::uint64_t v) { return std::to_string(v); }

bool wait_for(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

bool logged_prefix(const core::LogCapture& log, core::LogLevel level, std::string_view prefix) {
  for (const auto& r : log.records()) {
    if (r.level == level && r.message.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

std::optional<std::string> logged_field(const core::LogCapture& log, std::string_view message, std::string_view key) {
  std::optional<std::string> found;
  for (const auto& r : log.records()) {
    if (r.message != message) continue;
    for (const auto& [k, v] : r.fields) {
      if (k == key) found = v;
    }
  }
  return found;
}

}  // namespace velmora::worker::testing
