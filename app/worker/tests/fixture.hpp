#pragma once
// Test doubles of the worker's surroundings: a poster that runs posted closures on the test
// thread, a UI that records what reached it, a renderer that counts its renders, a probe that
// knows listed files, and a harness that builds a worker state over them.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "velmora/core/log.hpp"
#include "velmora/test_support/files.hpp"
#include "velmora/test_support/queued_poster.hpp"
#include "velmora/engine/engine.hpp"
#include "velmora/models/edits/edits.hpp"
#include "velmora/worker/preview_ui.hpp"
#include "worker_state.hpp"

namespace velmora::worker::testing {

using models::ClipId;
using models::MediaId;
using models::TrackId;

using FakePoster = test_support::QueuedPoster;

class RecordingUi final : public PreviewUi {
 public:
  void apply_projection(ProjectProjection p) override { projections.push_back(std::move(p)); }
  void show_preview_frame(PreviewFrame f) override { frames.push_back(std::move(f)); }
  void show_refreshed_frame(PreviewFrame f, bool leave) override {
    frames.push_back(std::move(f));
    refreshed_leaving_sprites.push_back(leave);
  }
  void show_gesture_frames(GestureFrames g) override { gestures.push_back(std::move(g)); }
  void clear_gesture_sprite_mode() override { ++sprite_clears; }
  void show_export_state(ExportState s) override { export_states.push_back(std::move(s)); }
  void bump_session_epoch() override { ++session_epoch; }
  void show_session_error(std::string m) override { session_errors.push_back(std::move(m)); }
  void bump_keyframe_commit_epoch() override { ++keyframe_epoch; }
  void evict_media_thumbnail(MediaId m) override { evicted.push_back(m); }

  std::vector<ProjectProjection> projections;
  std::vector<PreviewFrame> frames;
  std::vector<bool> refreshed_leaving_sprites;
  std::vector<GestureFrames> gestures;
  int sprite_clears = 0;
  std::vector<ExportState> export_states;
  int session_epoch = 0;
  std::vector<std::string> session_errors;
  int keyframe_epoch = 0;
  std::vector<MediaId> evicted;
};

struct RenderLog {
  std::mutex mutex;
  std::vector<std::int64_t> ticks;  // every sink render, in order
  std::vector<bool> fast;           // its catch-up flag
  int clears = 0;
  std::vector<MediaId> forgotten;
  std::vector<std::pair<MediaId, std::string>> proxies;
  bool fail = false;                // renders fail while set
  std::size_t renders() {
    std::lock_guard lock(mutex);
    return ticks.size();
  }
};

// Renders a frame whose first byte is the tick (mod 256); gesture layers are 4 × 4.
class FakeRenderer final : public engine::Renderer {
 public:
  explicit FakeRenderer(std::shared_ptr<RenderLog> log) : log_(std::move(log)) {}
  void set_use_proxies(bool) override {}
  void clear_caches() override { ++log_->clears; }
  void bind_media_proxy(MediaId m, const std::filesystem::path& p) override { log_->proxies.emplace_back(m, p.string()); }
  void forget_media(MediaId m) override { log_->forgotten.push_back(m); }
  void invalidate_media(MediaId) override {}
  core::Result<core::RgbaImage, engine::RenderError> render_frame(const models::Project&, core::RationalTime at,
                                                                  std::uint32_t w, std::uint32_t h,
                                                                  const engine::RenderOverrides&) override {
    if (log_->fail) return core::err(engine::RenderError{"no device"});
    core::RgbaImage image = core::rgba_image_zeroed(w, h);
    if (!image.pixels.empty()) image.pixels[0] = static_cast<std::uint8_t>(at.value);
    return image;
  }
  std::optional<engine::CanvasSize> measure_generator(const models::Generator&, engine::CanvasSize c,
                                                      std::uint32_t) override {
    return c;
  }
  core::Result<void, engine::RenderError> render_scaled_into_sink(const models::Project&, core::RationalTime at,
                                                                  std::uint32_t w, std::uint32_t h,
                                                                  const engine::RenderOverrides&, bool fast,
                                                                  core::FrameSink& sink) override {
    {
      std::lock_guard lock(log_->mutex);
      log_->ticks.push_back(at.value);
      log_->fast.push_back(fast);
    }
    if (log_->fail) return core::err(engine::RenderError{"no device"});
    auto bytes = sink.allocate(w, h);
    if (!bytes.empty()) bytes[0] = static_cast<std::uint8_t>(at.value);
    return {};
  }
  core::Result<std::optional<engine::GestureLayers>, engine::RenderError> render_gesture_layers(
      const models::Project& project, core::RationalTime, ClipId clip, std::uint32_t, std::uint32_t) override {
    if (models::project_clip_by_id(project, clip) == nullptr) return std::optional<engine::GestureLayers>{};
    return std::optional<engine::GestureLayers>(
        engine::GestureLayers{core::rgba_image_zeroed(4, 4), core::rgba_image_zeroed(4, 4), std::nullopt});
  }

 private:
  std::shared_ptr<RenderLog> log_;
};

class FakeProbe final : public engine::MediaProbe {
 public:
  std::map<std::string, engine::MediaProbeInfo> files;
  core::Result<engine::MediaProbeInfo, core::DecodeError> probe(const std::filesystem::path& path) override {
    auto it = files.find(path.string());
    if (it == files.end()) return core::err(core::DecodeError::open(path.string()));
    return it->second;
  }
};

class FakeDrafts final : public DraftStore {
 public:
  core::Result<std::filesystem::path, std::string> create_draft_folder() override {
    if (!draft_path) return core::err(std::string("disk full"));
    return *draft_path;
  }
  void update_draft_meta(const std::filesystem::path& file, const std::string& name) override {
    std::lock_guard lock(mutex);
    metas.emplace_back(file, name);
  }
  std::size_t saves() {
    std::lock_guard lock(mutex);
    return metas.size();
  }
  std::optional<std::filesystem::path> draft_path;
  std::mutex mutex;  // saves happen on the worker thread
  std::vector<std::pair<std::filesystem::path, std::string>> metas;
};

struct Harness {
  std::shared_ptr<RenderLog> render_log = std::make_shared<RenderLog>();
  std::shared_ptr<FakeProbe> probe = std::make_shared<FakeProbe>();
  std::shared_ptr<FakePoster> poster = std::make_shared<FakePoster>();
  std::shared_ptr<RecordingUi> ui = std::make_shared<RecordingUi>();
  std::shared_ptr<FakeDrafts> drafts = std::make_shared<FakeDrafts>();

  engine::EngineServices services();
  PublishContext context();
  // A worker state over the doubles, its project reset to "untitled" with the track "Main".
  std::unique_ptr<WorkerState> state();
};

// A project scene inside a worker state: 30/1, the main Video track "Main", an Audio track and a
// 100-second video with sound.
struct Scene {
  explicit Scene(Harness& h);
  std::unique_ptr<WorkerState> owned;
  WorkerState& s;
  TrackId main;
  TrackId audio;
  MediaId media;

  engine::Engine& engine() { return s.engine; }
  const models::Project& project() { return s.engine.project(); }
  TrackId add_track(models::TrackKind kind, std::string name);
  MediaId add_media(std::uint32_t w, std::uint32_t h, bool audio_stream, std::int64_t frames = 3000);
  ClipId clip(TrackId track, std::int64_t start, std::int64_t len, MediaId m = MediaId{});
  ClipId text(TrackId track, std::int64_t start, std::int64_t len);
  void link(const std::vector<ClipId>& clips);
  // Makes the current project the clean, history-free starting point.
  void settle();
  // Dispatches one command (as the loop would outside a drain), then runs the UI's closures.
  void send(PreviewCommand c);
  const models::Clip& clip_of(ClipId id);
  std::int64_t start_of(ClipId id) { return clip_of(id).timeline.start.value; }
  std::int64_t length_of(ClipId id) { return clip_of(id).timeline.duration.value; }
  const models::Track* track(TrackId id) { return models::timeline_track_by_id(project().timeline, id); }

  Harness& h;
};

std::string id_text(std::uint64_t v);

// Polls `done` every 5 ms for up to `limit`; whether it came true.
bool wait_for(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::milliseconds(5000));

// Whether an event of the level starts with `prefix`.
bool logged_prefix(const core::LogCapture& log, core::LogLevel level, std::string_view prefix);
// The value of the field `key` in the last event with this message.
std::optional<std::string> logged_field(const core::LogCapture& log, std::string_view message, std::string_view key);

}  // namespace velmora::worker::testing
