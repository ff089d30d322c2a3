#pragma once
// The Engine: the one object through which an open project changes. It owns the project, the
// undo history, the preview renderer, the path the project is bound to and the live preview
// overrides, and counts revisions: the project is unsaved exactly while revision() differs from
// saved_revision(). An engine is used from the thread that owns it only (the preview worker's).
//
//   // The program wires the real services once: render::engine_services().
//   auto engine = engine_new_untitled(100, render::engine_services()).value();
//   auto added = engine.apply(Action::AddMarker{tick, "intro", {}});  // one undo step
//   if (!added) show(added.error().display());
//   engine.begin_history_group();                                   // several applies, one step
//   engine.apply(...);
//   engine.apply(...);
//   engine.commit_history_group();
//   engine.undo();
//   core::RgbaFrameSink sink;
//   engine.render_into(at, /*fast_frames=*/true, sink);              // the preview frame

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

  // Drops the project for another: history, bound path and overrides cleared, renderer caches
  // dropped, and the engine clean at a new revision.
  void replace_project(models::Project project);
  // Installs a new "untitled" project with one Video track "Main".
  void reset_untitled();

  // Live state without history. Only a changed rule text raises the revision.
  void set_project_rules(std::string rules);
  void set_look_override(std::optional<LookOverride> look);
  void set_preview_override(std::optional<GeneratorOverride> preview);
  void bind_media_proxy(models::MediaId media, const std::filesystem::path& proxy);
  void forget_media(models::MediaId media);

  // Rendering with the live overrides; renderer failures become EngineError::Render.
  EngineResult<core::RgbaImage> render_frame(core::RationalTime at, std::uint32_t width, std::uint32_t height);
  // Into the caller's sink, with the live overrides; `fast_frames` goes to the renderer untouched.
  EngineResult<void> render_into(core::RationalTime at, bool fast_frames, core::FrameSink& sink);
  EngineResult<void> render_scaled_into(core::RationalTime at, std::uint32_t width, std::uint32_t height,
                                        bool fast_frames, core::FrameSink& sink);
  // The layers a transform gesture composes for the dragged clip; the live overrides are not
  // applied.
  EngineResult<std::optional<GestureLayers>> render_gesture_layers(core::RationalTime at, models::ClipId clip,
                                                                   std::uint32_t width, std::uint32_t height);
  std::optional<CanvasSize> measure_generator(const models::Generator& generator, std::uint32_t value);

  // History groups and undo/redo. A group makes several applies one undo entry; rollback reverts
  // the group's steps newest first. Undo and redo return whether a step was applied; a failing
  // step clears the whole history.
  void begin_history_group();
  void commit_history_group();
  void rollback_history_group();
  bool undo();
  bool redo();

 private:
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

}  // namespace velmora::engine
