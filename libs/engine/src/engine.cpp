#include "velmora/engine/engine.hpp"

#include "arms.hpp"
#include "texts.hpp"

#include "velmora/core/format.hpp"
#include "velmora/core/log.hpp"
#include "velmora/models/persist/schema.hpp"
#include "velmora/models/timeline.hpp"

namespace velmora::engine {

namespace {

// Used when the program wires no probe: every import is refused as unreadable.
class NoProbe final : public MediaProbe {
 public:
  core::Result<MediaProbeInfo, core::DecodeError> probe(const std::filesystem::path& path) override {
    return core::err(core::DecodeError::unsupported("no media probe for " + path.string()));
  }
};

models::Track main_track() {
  models::Track track;
  auto id = models::id_allocate<models::TrackId>();
  // Exhausting 2^64 track ids is not reachable in practice; it would be a broken invariant.
  if (!id) core::fatal(texts::kTargetEngine, id.error().display());
  track.id = id.value();
  track.kind = models::TrackKind::Video;
  track.name = std::string(texts::kMainTrackName);
  track.enabled = true;
  return track;
}

}  // namespace

models::Project project_new(std::string name, std::int32_t num, std::int32_t den) {
  models::Project project;
  project.schema = models::project_schema_current();
  auto id = models::id_allocate<models::ProjectId>();
  if (!id) core::fatal(texts::kTargetEngine, id.error().display());
  project.id = id.value();
  project.name = std::move(name);
  project.timeline = models::timeline_new(num, den);
  return project;
}

Engine::Engine(models::Project project, std::unique_ptr<Renderer> renderer, EngineServices services,
               std::size_t history_limit)
    : renderer_(std::move(renderer)),
      services_(std::move(services)),
      project_(std::move(project)),
      history_(history_limit),
      requested_limit_(history_limit) {}

EngineResult<Engine> engine_new_untitled(std::size_t history_limit, EngineServices services) {
  models::Project project = project_new(std::string(texts::kUntitled), 24, 1);
  if (!services.make_renderer) return core::err(RenderError{"no renderer"});
  auto renderer = services.make_renderer();
  if (!renderer) return core::err(std::move(renderer).error());
  return Engine(std::move(project), std::move(renderer).value(), std::move(services), history_limit);
}

void Engine::add_main_track_if_missing() {
  if (!models::timeline_has_main_track(project_.timeline)) models::timeline_add_track(project_.timeline, main_track());
}

EngineResult<EngineEvent> Engine::apply(Action action) {
  if (auto* exp = std::get_if<Action::Export>(&action.value)) {
    renderer_->set_use_proxies(false);
    core::Result<std::uint64_t, RenderError> frames =
        services_.exporter ? services_.exporter->export_project(*renderer_, project_, exp->path)
                           : core::Result<std::uint64_t, RenderError>(core::err(RenderError{"no exporter"}));
    renderer_->set_use_proxies(true);
    if (!frames) return core::err(std::move(frames).error());
    return EngineEvent::exported(frames.value());
  }

  static NoProbe no_probe;
  MediaProbe& probe = services_.probe ? *services_.probe : no_probe;
  EditContext ctx = context();
  auto dispatched = engine_dispatch(std::move(action), ctx, probe);
  if (!dispatched) {
    // An edit that failed halfway and could not be taken back still changed the project.
    if (ctx.partial_change) ++revision_;
    return core::err(std::move(dispatched).error());
  }
  DispatchOutcome outcome = std::move(dispatched).value();
  switch (outcome.event.kind) {
    case EngineEventKind::Edited:
    case EngineEventKind::Imported:
    case EngineEventKind::RemovedMedia:
      ++revision_;
      break;
    case EngineEventKind::Relinked:
      renderer_->invalidate_media(outcome.event.media);
      ++revision_;
      break;
    case EngineEventKind::AppliedTemplate:
      renderer_->clear_caches();
      ++revision_;
      break;
    case EngineEventKind::Saved:
      saved_revision_ = revision_;
      break;
    case EngineEventKind::Opened:
    case EngineEventKind::Loaded:
      add_main_track_if_missing();
      renderer_->clear_caches();
      ++revision_;
      saved_revision_ = revision_;
      break;
    case EngineEventKind::SavedTemplate:
    case EngineEventKind::Exported:
      break;
  }
  if (outcome.step) history_.record(std::move(outcome.step));
  return outcome.event;
}

void Engine::replace_project(models::Project project) {
  project_ = std::move(project);
  history_.clear();
  bound_path_.reset();
  transform_override_ = TransformOverride{};
  generator_override_.reset();
  look_override_.reset();
  renderer_->clear_caches();
  ++revision_;
  saved_revision_ = revision_;
}

void Engine::reset_untitled() {
  models::Project project = project_new(std::string(texts::kUntitled), 24, 1);
  models::timeline_add_track(project.timeline, main_track());
  replace_project(std::move(project));
}

void Engine::set_project_rules(std::string rules) {
  if (project_.metadata.agent_rules == rules) return;
  project_.metadata.agent_rules = std::move(rules);
  ++revision_;
}

void Engine::set_look_override(std::optional<LookOverride> look) { look_override_ = std::move(look); }

void Engine::set_preview_override(std::optional<GeneratorOverride> preview) {
  generator_override_ = std::move(preview);
}

void Engine::bind_media_proxy(models::MediaId media, const std::filesystem::path& proxy) {
  renderer().bind_media_proxy(media, proxy);
}

void Engine::forget_media(models::MediaId media) { renderer().forget_media(media); }

RenderOverrides Engine::overrides() const {
  RenderOverrides o;
  o.transform = transform_override_;
  if (generator_override_) {
    o.generator_clip = generator_override_->clip;
    o.generator = &generator_override_->generator;
  }
  if (look_override_) {
    o.look_clip = look_override_->clip;
    o.filter = look_override_->filter ? &*look_override_->filter : nullptr;
    o.adjust = &look_override_->adjust;
  }
  return o;
}

EngineResult<core::RgbaImage> Engine::render_frame(core::RationalTime at, std::uint32_t width,
                                                   std::uint32_t height) {
  auto image = renderer_->render_frame(project_, at, width, height, overrides());
  if (!image) return core::err(std::move(image).error());
  return std::move(image).value();
}

EngineResult<void> Engine::render_into(core::RationalTime at, bool fast_frames, core::FrameSink& sink) {
  auto done = renderer_->render_into_sink(project_, at, overrides(), fast_frames, sink);
  if (!done) return core::err(std::move(done).error());
  return {};
}

EngineResult<void> Engine::render_scaled_into(core::RationalTime at, std::uint32_t width, std::uint32_t height,
                                              bool fast_frames, core::FrameSink& sink) {
  auto done = renderer_->render_scaled_into_sink(project_, at, width, height, overrides(),
                                                        fast_frames, sink);
  if (!done) return core::err(std::move(done).error());
  return {};
}

EngineResult<std::optional<GestureLayers>> Engine::render_gesture_layers(core::RationalTime at, models::ClipId clip,
                                                                         std::uint32_t width,
                                                                         std::uint32_t height) {
  auto layers = renderer_->render_gesture_layers(project_, at, clip, width, height);
  if (!layers) return core::err(std::move(layers).error());
  return std::move(layers).value();
}

std::optional<CanvasSize> Engine::measure_generator(const models::Generator& generator, std::uint32_t value) {
  return renderer().measure_generator(generator, resolve_canvas_aspect(project()), value);
}

// --- history ---

void Engine::begin_history_group() { history_.begin_group(); }

void Engine::commit_history_group() { history_.commit_group(); }

void Engine::rollback_history_group() {
  auto group = history_.take_group();
  if (!group || group->empty()) return;
  ++revision_;
  EditContext ctx = context();
  while (!group->empty()) {
    StepPtr step = std::move(group->back());
    group->pop_back();
    if (!apply_step(std::move(step), ctx)) {
      core::log_error(texts::kTargetEngine, texts::kGroupRollbackFailed);
      return;
    }
  }
}

namespace {

bool undo_or_redo(History& history, EditContext ctx, bool undo, std::uint64_t& revision) {
  StepPtr step = undo ? history.pop_undo() : history.pop_redo();
  if (!step) return false;
  auto inverse = apply_step(std::move(step), ctx);
  ++revision;
  if (inverse) {
    if (undo) {
      history.push_redo(std::move(inverse).value());
    } else {
      history.push_undo(std::move(inverse).value());
    }
    return true;
  }
  const std::string message = core::fill(undo ? texts::kUndoFailed : texts::kRedoFailed, {inverse.error().display()});
  core::log_error(texts::kTargetEngine, message);
  history.clear();
  return false;
}

}  // namespace

bool Engine::undo() {
  return undo_or_redo(history_, context(), true, revision_);
}

bool Engine::redo() {
  return undo_or_redo(history_, context(), false, revision_);
}

}  // namespace velmora::engine
