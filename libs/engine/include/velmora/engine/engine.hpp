#pragma once
// The Engine: the one object through which an open project changes. It owns the project, the
// undo history, the preview renderer, the path the project is bound to and the live preview
// overrides, and counts revisions: the project is unsaved exactly while revision() differs from
// saved_revision(). An engine is used from the thread that owns it only.
//
//   auto engine = engine_new_untitled(100, services).value();
//   auto event = engine.apply(Action::AddMarker{tick, "intro", {}});
//   engine_undo(engine);

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "velmora/core/image.hpp"
#include "velmora/engine/action.hpp"
#include "velmora/engine/error.hpp"
#include "velmora/engine/events.hpp"
#include "velmora/engine/history.hpp"
#include "velmora/engine/services.hpp"
#include "velmora/models/project.hpp"

namespace velmora::engine {

// A new project: current schema stamp, fresh id, the name, empty metadata and media pool, and an
// empty timeline at num/den with the default canvas.
models::Project project_new(std::string name, std::int32_t num, std::int32_t den);

class Engine {
 public:
  Engine(models::Project project, std::unique_ptr<Renderer> renderer, EngineServices services,
         std::size_t history_limit);
  Engine(Engine&&) noexcept = default;
  Engine& operator=(Engine&&) noexcept = default;
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Carries out one action: the export itself, everything else through the dispatch; records
  // the undo step and keeps the counters and the renderer's caches in step.
  EngineResult<EngineEvent> apply(Action action);

  const models::Project& project() const noexcept { return project_; }
  std::uint64_t revision() const noexcept { return revision_; }
  std::uint64_t saved_revision() const noexcept { return saved_revision_; }
  bool is_dirty() const noexcept { return revision_ != saved_revision_; }
  const std::optional<std::filesystem::path>& bound_path() const noexcept { return bound_path_; }
  const History& history() const noexcept { return history_; }
  std::size_t requested_history_limit() const noexcept { return requested_limit_; }

  // Written directly by the preview worker during a drag; never recorded.
  TransformOverride& transform_override() noexcept { return transform_override_; }
  const std::optional<LookOverride>& look_override() const noexcept { return look_override_; }
  const std::optional<GeneratorOverride>& generator_override() const noexcept { return generator_override_; }
  Renderer& renderer() noexcept { return *renderer_; }

 private:
  friend void engine_replace_project(Engine&, models::Project);
  friend void engine_set_project_rules(Engine&, std::string);
  friend void engine_set_look_override(Engine&, std::optional<LookOverride>);
  friend void engine_set_preview_override(Engine&, std::optional<GeneratorOverride>);
  friend void engine_begin_history_group(Engine&);
  friend void engine_commit_history_group(Engine&);
  friend void engine_rollback_history_group(Engine&);
  friend bool engine_undo(Engine&);
  friend bool engine_redo(Engine&);
  friend EngineResult<core::RgbaImage> engine_render_frame(Engine&, core::RationalTime, std::uint32_t,
                                                          std::uint32_t);
  friend EngineResult<void> engine_render_into(Engine&, core::RationalTime, bool, core::FrameSink&);
  friend EngineResult<void> engine_render_scaled_into(Engine&, core::RationalTime, std::uint32_t, std::uint32_t,
                                                      bool, core::FrameSink&);
  friend EngineResult<std::optional<GestureLayers>> engine_render_gesture_layers(Engine&, core::RationalTime,
                                                                                 models::ClipId, std::uint32_t,
                                                                                 std::uint32_t);

  EditContext context() { return EditContext{project_, bound_path_, history_}; }
  RenderOverrides overrides() const;
  void add_main_track_if_missing();

  TransformOverride transform_override_;
  std::unique_ptr<Renderer> renderer_;
  EngineServices services_;
  models::Project project_;
  History history_;
  std::optional<std::filesystem::path> bound_path_;
  std::optional<LookOverride> look_override_;
  std::optional<GeneratorOverride> generator_override_;
  std::size_t requested_limit_ = 0;
  std::uint64_t revision_ = 0;
  std::uint64_t saved_revision_ = 0;
};

// An engine over a new project "untitled" at 24/1; fails with EngineError::Render when the
// renderer cannot be created.
EngineResult<Engine> engine_new_untitled(std::size_t history_limit, EngineServices services);
// Installs a new "untitled" project with one Video track "Main".
void engine_reset_untitled(Engine& engine);
// Drops the project for another: history, bound path and overrides cleared, renderer caches
// dropped, and the engine clean at a new revision.
void engine_replace_project(Engine& engine, models::Project project);

// Live state without history. Only a changed rule text raises the revision.
void engine_set_project_rules(Engine& engine, std::string rules);
void engine_set_look_override(Engine& engine, std::optional<LookOverride> look);
void engine_set_preview_override(Engine& engine, std::optional<GeneratorOverride> preview);
void engine_bind_media_proxy(Engine& engine, models::MediaId media, const std::filesystem::path& proxy);
void engine_forget_media(Engine& engine, models::MediaId media);

// Rendering with the live overrides; renderer failures become EngineError::Render.
EngineResult<core::RgbaImage> engine_render_frame(Engine& engine, core::RationalTime at, std::uint32_t width,
                                                 std::uint32_t height);
// Into the caller's sink, with the live overrides; `fast_frames` goes to the renderer untouched.
EngineResult<void> engine_render_into(Engine& engine, core::RationalTime at, bool fast_frames,
                                      core::FrameSink& sink);
EngineResult<void> engine_render_scaled_into(Engine& engine, core::RationalTime at, std::uint32_t width,
                                             std::uint32_t height, bool fast_frames, core::FrameSink& sink);
// The layers a transform gesture composes for the dragged clip; the live overrides are not applied.
EngineResult<std::optional<GestureLayers>> engine_render_gesture_layers(Engine& engine, core::RationalTime at,
                                                                        models::ClipId clip, std::uint32_t width,
                                                                        std::uint32_t height);
std::optional<CanvasSize> engine_measure_generator(Engine& engine, const models::Generator& generator,
                                                   std::uint32_t value);

// History groups and undo/redo. A group makes several applies one undo entry; rollback reverts
// the group's steps newest first. Undo and redo return whether a step was applied; a failing
// step clears the whole history.
void engine_begin_history_group(Engine& engine);
void engine_commit_history_group(Engine& engine);
void engine_rollback_history_group(Engine& engine);
bool engine_undo(Engine& engine);
bool engine_redo(Engine& engine);

}  // namespace velmora::engine
