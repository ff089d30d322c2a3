#pragma once
// The compound and project arms called by the dispatch.

#include <vector>

#include "steps.hpp"
#include "velmora/engine/action.hpp"
#include "velmora/engine/events.hpp"
#include "velmora/engine/services.hpp"

namespace velmora::engine {

EngineResult<ArmOutcome> arm_ripple_insert(EditContext& ctx, models::TrackId track, models::MediaId media,
                                           const core::TimeRange& source, core::RationalTime at);
EngineResult<ArmOutcome> arm_freeze_frame(EditContext& ctx, models::ClipId clip, core::RationalTime at,
                                          core::RationalTime duration);
EngineResult<ArmOutcome> arm_extract_audio(EditContext& ctx, models::ClipId clip,
                                           std::optional<models::TrackId> track);
EngineResult<StepPtr> arm_link_clips(EditContext& ctx, const std::vector<models::ClipId>& clips);
EngineResult<StepPtr> arm_unlink_clips(EditContext& ctx, const std::vector<models::ClipId>& clips);

// A project action's outcome: its event and an optional step.
struct ProjectOutcome {
  EngineEvent event;
  StepPtr step;
};

EngineResult<ProjectOutcome> arm_import_media(EditContext& ctx, MediaProbe& probe, const std::filesystem::path& path);
EngineResult<ProjectOutcome> arm_save_project(EditContext& ctx, std::filesystem::path path);
EngineResult<ProjectOutcome> arm_open_project(EditContext& ctx, std::filesystem::path path, bool check_media);
EngineResult<ProjectOutcome> arm_relink_media(EditContext& ctx, MediaProbe& probe, models::MediaId media,
                                              const std::filesystem::path& path);
EngineResult<ProjectOutcome> arm_save_template(EditContext& ctx, models::TemplateMeta meta,
                                               const std::filesystem::path& path);
EngineResult<ProjectOutcome> arm_apply_template(EditContext& ctx, MediaProbe& probe, const std::filesystem::path& path,
                                                std::vector<TemplatePick> picks);

// Routes one action (never the export) to its arm.
struct DispatchOutcome {
  EngineEvent event;
  StepPtr step;
};
EngineResult<DispatchOutcome> engine_dispatch(Action action, EditContext& ctx, MediaProbe& probe);

}  // namespace velmora::engine
