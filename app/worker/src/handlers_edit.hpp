#pragma once
// The inspector's edit handlers: one command each, applied through the engine as one undo step,
// logged, and published when the project changed. Timing handlers take the worker's linkage
// setting; marker handlers the tick rate.

#include "velmora/core/time.hpp"
#include "velmora/engine/engine.hpp"
#include "velmora/worker/command.hpp"
#include "velmora/worker/preview_ui.hpp"

namespace velmora::worker {

// Clip audio.
void handle_clear_beats(engine::Engine& engine, const PublishContext& ctx, const cmd::ClearBeats& c);
void handle_detect_beats(engine::Engine& engine, const PublishContext& ctx, const cmd::DetectBeats& c);
void handle_set_clip_audio(engine::Engine& engine, const PublishContext& ctx, const cmd::SetClipAudio& c);
void handle_duck_under_voice(engine::Engine& engine, const PublishContext& ctx, const cmd::DuckUnderVoice& c);

// Clip timing; with linkage on each covers the clip's link group.
void handle_set_denoise(engine::Engine& engine, const PublishContext& ctx, const cmd::SetDenoise& c, bool linkage);
void handle_set_clip_pitch(engine::Engine& engine, const PublishContext& ctx, const cmd::SetClipPitch& c, bool linkage);
void handle_set_clip_speed(engine::Engine& engine, const PublishContext& ctx, const cmd::SetClipSpeed& c, bool linkage);
void handle_set_speed_curve(engine::Engine& engine, const PublishContext& ctx, const cmd::SetSpeedCurve& c,
                            bool linkage);
void handle_set_speed_curve_point(engine::Engine& engine, const PublishContext& ctx, const cmd::SetSpeedCurvePoint& c,
                                  bool linkage);

// Markers and tracks.
void handle_add_marker(engine::Engine& engine, const PublishContext& ctx, const cmd::AddMarker& c, core::Rational rate);
void handle_set_marker(engine::Engine& engine, const PublishContext& ctx, const cmd::SetMarker& c, core::Rational rate);
void handle_remove_marker(engine::Engine& engine, const PublishContext& ctx, const cmd::RemoveMarker& c);
void handle_set_track_name(engine::Engine& engine, const PublishContext& ctx, const cmd::SetTrackName& c);
void handle_move_track(engine::Engine& engine, const PublishContext& ctx, const cmd::MoveTrack& c);
void handle_remove_track(engine::Engine& engine, const PublishContext& ctx, const cmd::RemoveTrack& c);

// Effects and transitions.
void handle_add_effect(engine::Engine& engine, const PublishContext& ctx, const cmd::AddEffect& c);
void handle_remove_effect(engine::Engine& engine, const PublishContext& ctx, const cmd::RemoveEffect& c);
void handle_set_effect_param(engine::Engine& engine, const PublishContext& ctx, const cmd::SetEffectParam& c);
void handle_add_transition(engine::Engine& engine, const PublishContext& ctx, const cmd::AddTransition& c);
void handle_remove_transition(engine::Engine& engine, const PublishContext& ctx, const cmd::RemoveTransition& c);
void handle_set_transition(engine::Engine& engine, const PublishContext& ctx, const cmd::SetTransition& c);

// Canvas and looks.
void handle_set_canvas(engine::Engine& engine, const PublishContext& ctx, const cmd::SetCanvas& c);
void handle_set_clip_lut(engine::Engine& engine, const PublishContext& ctx, const cmd::SetClipLut& c);
void handle_set_clip_crop(engine::Engine& engine, const PublishContext& ctx, const cmd::SetClipCrop& c);
void handle_set_clip_adjust(engine::Engine& engine, const PublishContext& ctx, const cmd::SetClipAdjust& c);
void handle_set_clip_filter(engine::Engine& engine, const PublishContext& ctx, const cmd::SetClipFilter& c);
void handle_set_clip_animation(engine::Engine& engine, const PublishContext& ctx, const cmd::SetClipAnimation& c);

// Seconds at the timeline rate num/den as ticks: rounded half away from zero, negative or not
// a number → 0, saturated to 64 bits.
std::int64_t seconds_to_ticks(float seconds, core::Rational rate);

}  // namespace velmora::worker
