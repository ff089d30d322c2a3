// Files into the project: imported into the pool, and with a drop target also placed as clips
// (the whole drop one undo step).

#include <algorithm>

#include "edit_helpers.hpp"
#include "velmora/core/format.hpp"
#include "handler_util.hpp"
#include "handlers_timeline.hpp"
#include "publish.hpp"
#include "text_util.hpp"
#include "texts_timeline.hpp"
#include "velmora/core/log.hpp"

namespace velmora::worker {

namespace {

constexpr std::string_view T = texts::kTargetImportDrop;

struct Placement {
  models::MediaId media;
  core::TimeRange source;
  std::int64_t length = 0;
};

bool is_audio_only(const models::MediaSource& m) { return m.width == 0 && m.has_audio; }

std::optional<models::TrackId> placement_track(engine::Engine& engine, models::TrackKind kind, std::int64_t row) {
  const models::Timeline& timeline = engine.project().timeline;
  const auto count = static_cast<std::int64_t>(timeline.order.size());
  if (row >= 0 && row < count) {
    const models::TrackId id = timeline.order[static_cast<std::size_t>(count - 1 - row)];
    const models::Track* track = models::timeline_track_by_id(timeline, id);
    if (track != nullptr && track->kind == kind && !track->locked) return id;
  }
  if (kind == models::TrackKind::Video) {
    const auto main = main_track_id(timeline);
    if (main && models::timeline_track_by_id(timeline, *main)->clips.empty()) return main;
  }
  auto made = add_track_of_kind(engine, kind, row);
  if (!made) {
    core::log_error(T, core::fill(texts::kDropTrackFailed, {models::track_kind_name(kind), made.error()}));
    return std::nullopt;
  }
  return made.value();
}

// Ripple: the drop snaps to the clip boundary nearest the midpoints, and the items follow each
// other from there. Otherwise each item takes the first gap at or after the running position.
std::vector<std::int64_t> placement_starts(const models::Track& track, const std::vector<Placement>& items,
                                           std::int64_t tick, bool ripple) {
  std::vector<std::pair<std::int64_t, std::int64_t>> spans;
  for (const models::Clip* c : models::track_clips_sorted(track)) {
    spans.emplace_back(c->timeline.start.value, c->timeline.start.value + c->timeline.duration.value);
  }
  std::vector<std::int64_t> starts;
  std::int64_t c = std::max<std::int64_t>(tick, 0);
  if (ripple) {
    std::int64_t at = 0;
    if (!spans.empty()) {
      const auto snap = std::find_if(spans.begin(), spans.end(),
                                     [&](const auto& s) { return s.first + (s.second - s.first) / 2 > c; });
      at = snap != spans.end() ? snap->first
                               : std::max_element(spans.begin(), spans.end(), [](const auto& a, const auto& b) {
                                   return a.second < b.second;
                                 })->second;
    }
    for (const Placement& item : items) {
      starts.push_back(at);
      at += std::max<std::int64_t>(item.length, 1);
    }
    return starts;
  }
  for (const Placement& item : items) {
    const std::int64_t d = std::max<std::int64_t>(item.length, 1);
    for (const auto& s : spans) {
      if (s.first >= c + d) break;
      c = std::max(c, s.second);
    }
    starts.push_back(c);
    c += d;
  }
  return starts;
}

void place_dropped_files(engine::Engine& engine, const std::vector<Placement>& items, models::TrackKind kind,
                                std::int64_t row, std::int64_t tick, bool ripple_allowed) {
  if (items.empty()) return;
  const auto track_id = placement_track(engine, kind, row);
  if (!track_id) return;
  const models::Timeline& timeline = engine.project().timeline;
  const bool ripple = kind == models::TrackKind::Video && ripple_allowed && main_track_id(timeline) == *track_id;
  const std::vector<std::int64_t> starts =
      placement_starts(*models::timeline_track_by_id(timeline, *track_id), items, tick, ripple);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Placement& item = items[i];
    const core::RationalTime at = timeline_tick(engine.project(), starts[i]);
    engine::Action action = ripple ? engine::Action(engine::Action::RippleInsert{*track_id, item.media, item.source, at})
                                   : engine::Action(engine::Action::AddClip{*track_id, item.media, item.source, at});
    auto r = apply_expecting(engine, std::move(action), engine::EditChangeKind::Created);
    if (r.applied()) {
      core::log_info(T, texts::kPlacedFile,
                     {{"clip", r.event.change.id}, {"lane", track_id->value}, {"media", item.media.value},
                      {"start", starts[i]}, {"insert", ripple}});
    } else if (r.kind == ApplyOutcome::Kind::Unexpected) {
      core::log_error(T, core::fill(texts::kUnexpectedPlacement, {r.text}), {{"media", item.media.value}});
    } else {
      core::log_error(T, core::fill(texts::kPlacementFailed, {r.text}),
                      {{"media", item.media.value}, {"lane", track_id->value}, {"start", starts[i]}});
    }
  }
}

}  // namespace

ImportResult import_media_into_pool(engine::Engine& engine, const std::filesystem::path& path,
                                    const PublishContext* ctx) {
  const std::string shown = path_text(path);
  auto applied = engine.apply(engine::Action::ImportMedia{path});
  if (!applied) {
    std::string message = core::fill(texts::kImportFailedFor, {shown, applied.error().display()});
    core::log_error(T, message);
    return core::err(std::move(message));
  }
  const engine::EngineEvent& event = applied.value();
  if (event.kind != engine::EngineEventKind::Imported) {
    std::string message = core::fill(texts::kUnexpectedImport, {shown, event.debug()});
    core::log_error(T, message);
    return core::err(std::move(message));
  }
  core::log_info(T, texts::kImportedIntoPool,
                 {{"media", event.media.value}, {"path", shown}, {"pool", engine.project().media.size()}});
  const models::MediaSource* media = models::project_media_by_id(engine.project(), event.media);
  if (media == nullptr) return core::err(core::fill(texts::kImportMissing, {shown, std::to_string(event.media.value)}));
  ImportedMedia imported{media->path, event.media};
  if (ctx != nullptr) {
    enqueue_media_background_work(*media, *ctx);
    publish_project_projection(engine, *ctx);
  }
  return imported;
}

void drop_import_files(engine::Engine& engine, const PublishContext& ctx, const cmd::DropImportFiles& c, bool magnet) {
  if (!c.target) {
    for (const auto& path : c.files) (void)import_media_into_pool(engine, path, &ctx);
    return;
  }
  engine.begin_history_group();
  std::vector<Placement> video;
  std::vector<Placement> audio;
  std::vector<models::MediaId> imported;
  const core::Rational rate = engine.project().timeline.frame_rate;
  for (const auto& path : c.files) {
    auto r = apply_expecting(engine, engine::Action::ImportMedia{path});
    if (r.kind == ApplyOutcome::Kind::Failed) {
      core::log_error(T, core::fill(texts::kDropImportFailed, {r.text}), {{"path", path_text(path)}});
      continue;
    }
    if (r.event.kind != engine::EngineEventKind::Imported) {
      core::log_error(T, core::fill(texts::kUnexpectedDropImport, {r.event.debug()}), {{"path", path_text(path)}});
      continue;
    }
    const models::MediaSource* media = models::project_media_by_id(engine.project(), r.event.media);
    if (media == nullptr) continue;
    Placement item{media->id, core::TimeRange{core::RationalTime{0, media->duration.rate}, media->duration},
                   media_length_ticks(*media, rate)};
    (is_audio_only(*media) ? audio : video).push_back(item);
    imported.push_back(media->id);
  }
  const std::size_t placed = video.size() + audio.size();
  place_dropped_files(engine, video, models::TrackKind::Video, c.target->row, c.target->tick, magnet);
  place_dropped_files(engine, audio, models::TrackKind::Audio, c.target->row, c.target->tick, false);
  engine.commit_history_group();
  core::log_info(T, texts::kPlacedDrop,
                 {{"files", c.files.size()}, {"placed", placed}, {"drop_row", c.target->row}, {"drop_tick", c.target->tick}});
  for (const models::MediaId id : imported) {
    if (const models::MediaSource* media = models::project_media_by_id(engine.project(), id)) {
      enqueue_media_background_work(*media, ctx);
    }
  }
  publish_project_projection(engine, ctx);
}

}  // namespace velmora::worker
