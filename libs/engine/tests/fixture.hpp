#pragma once
// Shared test fixtures: doubles for the renderer, exporter and probe, and a small project with a
// Video track, an Audio track and one 100-second video with sound at 30/1.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "velmora/engine/engine.hpp"
#include "velmora/models/edits/edits.hpp"
#include "velmora/models/persist/project_file.hpp"
#include "velmora/models/timeline.hpp"

namespace velmora::engine::testing {

using core::Rational;
using core::RationalTime;
using core::TimeRange;
using models::ClipId;
using models::MediaId;
using models::TrackId;

inline constexpr Rational kRate{30, 1};
inline RationalTime t(std::int64_t v) { return RationalTime{v, kRate}; }
inline TimeRange range(std::int64_t start, std::int64_t duration) { return TimeRange{t(start), t(duration)}; }

struct RendererLog {
  std::vector<bool> use_proxies;  // every set_use_proxies call
  int clears = 0;
  std::vector<MediaId> invalidated;
  std::vector<MediaId> forgotten;
  std::vector<std::pair<MediaId, std::string>> proxies;
  std::uint64_t last_override_clip = 0;
  std::vector<bool> sink_fast_frames;  // every sink render's option
  std::pair<std::uint32_t, std::uint32_t> last_scaled_size{0, 0};
};

class FakeRenderer final : public Renderer {
 public:
  explicit FakeRenderer(std::shared_ptr<RendererLog> log) : log_(std::move(log)) {}
  void set_use_proxies(bool use) override { log_->use_proxies.push_back(use); }
  void clear_caches() override { ++log_->clears; }
  void bind_media_proxy(MediaId m, const std::filesystem::path& p) override { log_->proxies.emplace_back(m, p.string()); }
  void forget_media(MediaId m) override { log_->forgotten.push_back(m); }
  void invalidate_media(MediaId m) override { log_->invalidated.push_back(m); }
  core::Result<core::RgbaImage, RenderError> render_frame(const models::Project&, RationalTime, std::uint32_t w,
                                                          std::uint32_t h, const RenderOverrides& o) override {
    log_->last_override_clip = o.transform.clip;
    core::RgbaImage image;
    image.width = w;
    image.height = h;
    return image;
  }
  std::optional<CanvasSize> measure_generator(const models::Generator&, CanvasSize canvas, std::uint32_t) override {
    return canvas;
  }
  // Draws a 2x2 frame; gesture layers are left to the base class, which refuses.
  core::Result<void, RenderError> render_into_sink(const models::Project&, RationalTime, const RenderOverrides& o,
                                                   bool fast_frames, core::FrameSink& sink) override {
    log_->last_override_clip = o.transform.clip;
    log_->sink_fast_frames.push_back(fast_frames);
    sink.allocate(2, 2);
    return {};
  }
  core::Result<void, RenderError> render_scaled_into_sink(const models::Project&, RationalTime, std::uint32_t w,
                                                          std::uint32_t h, const RenderOverrides& o, bool fast_frames,
                                                          core::FrameSink& sink) override {
    log_->last_override_clip = o.transform.clip;
    log_->sink_fast_frames.push_back(fast_frames);
    log_->last_scaled_size = {w, h};
    sink.allocate(w, h);
    return {};
  }

 private:
  std::shared_ptr<RendererLog> log_;
};

class FakeExporter final : public Exporter {
 public:
  core::Result<std::uint64_t, RenderError> result = std::uint64_t{0};
  std::shared_ptr<RendererLog> log;
  std::size_t proxy_calls_at_export = 0;
  core::Result<std::uint64_t, RenderError> export_project(Renderer&, const models::Project&,
                                                          const std::filesystem::path&) override {
    proxy_calls_at_export = log ? log->use_proxies.size() : 0;
    return result;
  }
};

class FakeProbe final : public MediaProbe {
 public:
  std::map<std::string, MediaProbeInfo> files;
  int calls = 0;
  core::Result<MediaProbeInfo, core::DecodeError> probe(const std::filesystem::path& path) override {
    ++calls;
    auto it = files.find(path.string());
    if (it == files.end()) return core::err(core::DecodeError::open(path.string()));
    return it->second;
  }
};

struct Harness {
  std::shared_ptr<RendererLog> renderer_log = std::make_shared<RendererLog>();
  std::shared_ptr<FakeExporter> exporter = std::make_shared<FakeExporter>();
  std::shared_ptr<FakeProbe> probe = std::make_shared<FakeProbe>();

  EngineServices services() {
    exporter->log = renderer_log;
    auto log = renderer_log;
    return EngineServices{
        [log]() -> core::Result<std::unique_ptr<Renderer>, RenderError> {
          return std::unique_ptr<Renderer>(std::make_unique<FakeRenderer>(log));
        },
        exporter, probe};
  }
  Engine make(std::size_t limit = 100) { return engine_new_untitled(limit, services()).value(); }
};

// A project at 30/1 with tracks "V1" (Video, main) and "A1" (Audio) and one video with sound.
struct Scene {
  models::Project project = project_new("scene", 30, 1);
  TrackId video;
  TrackId audio;
  MediaId media;

  Scene() {
    video = add_track(models::TrackKind::Video, "V1");
    audio = add_track(models::TrackKind::Audio, "A1");
    media = add_media(1920, 1080, true, false);
  }
  TrackId add_track(models::TrackKind kind, std::string name) {
    models::Track track;
    track.id = models::id_allocate<TrackId>().value();
    track.kind = kind;
    track.name = std::move(name);
    return models::timeline_add_track(project.timeline, std::move(track));
  }
  MediaId add_media(std::uint32_t w, std::uint32_t h, bool audio_stream, bool image) {
    models::MediaSource m;
    m.id = models::id_allocate<MediaId>().value();
    m.path = "/media/" + std::to_string(m.id.value) + ".mp4";
    m.width = w;
    m.height = h;
    m.frame_rate = kRate;
    m.duration = t(3000);
    m.has_audio = audio_stream;
    m.is_image = image;
    return models::project_insert_media(project, m);
  }
  // A media clip showing source [src, src + len) at timeline `start`.
  ClipId clip(TrackId track, std::int64_t start, std::int64_t len, std::int64_t src = 0) {
    return clip_of(track, media, start, len, src);
  }
  ClipId clip_of(TrackId track, MediaId m, std::int64_t start, std::int64_t len, std::int64_t src = 0) {
    auto id = models::project_insert_media_clip(project, track, m, range(src, len), t(start));
    EXPECT_TRUE(id.has_value()) << id.error().display();
    return id.value();
  }
  ClipId text(TrackId track, std::int64_t start, std::int64_t len) {
    models::Generator::Text text;
    text.content = "hello";
    auto id = models::project_add_generated_clip(project, track, models::Generator(text), range(start, len));
    EXPECT_TRUE(id.has_value()) << id.error().display();
    return id.value();
  }
};

// The project's saved document text: equal texts mean equal projects.
inline std::string bytes(const models::Project& project) {
  auto text = models::project_document_text(project);
  EXPECT_TRUE(text.has_value());
  return text.has_value() ? text.value() : std::string();
}

inline const models::Clip& clip_of(const Engine& e, ClipId id) {
  const models::Clip* c = models::project_clip_by_id(e.project(), id);
  EXPECT_NE(c, nullptr) << models::to_string(id);
  static const models::Clip kNone{};
  return c != nullptr ? *c : kNone;
}

inline std::int64_t start_of(const Engine& e, ClipId id) { return clip_of(e, id).timeline.start.value; }

inline std::string error_text(const EngineResult<EngineEvent>& r) {
  return r.has_value() ? std::string("<ok: ") + r.value().debug() + ">" : r.error().display();
}

}  // namespace velmora::engine::testing
