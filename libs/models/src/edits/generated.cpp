#include "velmora/models/edits/generated.hpp"

#include <utility>

#include "edits/messages.hpp"
#include "edits/support.hpp"
#include "velmora/models/catalogue.hpp"
#include "velmora/models/edits/media.hpp"

namespace velmora::models {

using namespace edits_detail;

ModelResult<void> generator_apply_text_effect_preset(Generator& generator) {
  auto* text = generator.as<Generator::Text>();
  if (text == nullptr || !text->style.effect_preset) return {};
  const TextEffectDef* def = text_effect_def_by_id(*text->style.effect_preset);
  if (def == nullptr) return err(invalid(msg::unknown_text_effect(*text->style.effect_preset)));
  text->style.shadow = def->shadow;
  text->style.stroke = def->stroke;
  text->style.background = def->background;
  return {};
}

ModelResult<ClipId> project_add_generated_clip(Project& project, TrackId track, Generator generator,
                                               const core::TimeRange& range) {
  const core::Rational rate = project.timeline.frame_rate;
  if (range.start.rate != rate) return err(ModelError::rate_mismatch(rate, range.start.rate));
  if (range.duration.value < 1) return err(ModelError::InvalidTimeRange{});
  if (ModelResult<void> ok = generator_apply_text_effect_preset(generator); !ok) return err(std::move(ok).error());
  if (ModelResult<void> ok = generator_validate(generator); !ok) return err(std::move(ok).error());
  if (ModelResult<std::int64_t> end = range_end_ticks(range); !end) return err(std::move(end).error());
  ModelResult<ClipId> id = id_allocate<ClipId>();
  if (!id) return id;
  return timeline_insert_clip(project.timeline, track, clip_new(*id, std::move(generator), range));
}

ModelResult<void> project_set_generator(Project& project, ClipId id, Generator generator) {
  ModelResult<ClipPlace> place = locate_clip(project, id);
  if (!place) return err(std::move(place).error());
  const TrackKind kind = place->track->kind;
  if (place->clip->content.is_media()) return err(ModelError::TrackCannotHoldClip{place->track_id, kind});
  if (ModelResult<void> ok = generator_apply_text_effect_preset(generator); !ok) return ok;
  if (ModelResult<void> ok = generator_validate(generator); !ok) return ok;
  ClipSource content(std::move(generator));
  if (!track_kind_accepts(kind, content)) return err(ModelError::TrackCannotHoldClip{place->track_id, kind});
  place->clip->content = std::move(content);
  return {};
}

}  // namespace velmora::models
