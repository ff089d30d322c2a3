#include "handler_util.hpp"

#include "velmora/core/format.hpp"
#include "id_text.hpp"
#include "texts_edit.hpp"
#include "velmora/core/log.hpp"

namespace velmora::worker {

namespace {

template <class IdT>
struct IdWords;
template <>
struct IdWords<models::ClipId> {
  static constexpr std::string_view pattern = texts::kUnparsableClip;
  static constexpr std::string_view field = "clip";
};
template <>
struct IdWords<models::MarkerId> {
  static constexpr std::string_view pattern = texts::kUnparsableMarker;
  static constexpr std::string_view field = "marker";
};
template <>
struct IdWords<models::TrackId> {
  static constexpr std::string_view pattern = texts::kUnparsableTrack;
  static constexpr std::string_view field = "track";
};
template <>
struct IdWords<models::MediaId> {
  static constexpr std::string_view pattern = texts::kUnparsableMedia;
  static constexpr std::string_view field = "media";
};

}  // namespace

template <class IdT>
std::optional<IdT> parse_or_log(std::string_view target, std::string_view word, std::string_view text) {
  auto id = parse_id<IdT>(text);
  if (!id) core::log_error(target, core::fill(IdWords<IdT>::pattern, {word}), {{IdWords<IdT>::field, text}});
  return id;
}

template std::optional<models::ClipId> parse_or_log<models::ClipId>(std::string_view, std::string_view, std::string_view);
template std::optional<models::MarkerId> parse_or_log<models::MarkerId>(std::string_view, std::string_view,
                                                                        std::string_view);
template std::optional<models::TrackId> parse_or_log<models::TrackId>(std::string_view, std::string_view,
                                                                      std::string_view);
template std::optional<models::MediaId> parse_or_log<models::MediaId>(std::string_view, std::string_view,
                                                                      std::string_view);

ApplyOutcome apply_expecting(engine::Engine& engine, engine::Action action,
                             std::optional<engine::EditChangeKind> expect) {
  auto applied = engine.apply(std::move(action));
  if (!applied) return ApplyOutcome{ApplyOutcome::Kind::Failed, applied.error().display(), {}};
  const engine::EngineEvent& e = applied.value();
  if (expect && (e.kind != engine::EngineEventKind::Edited || e.change.kind != *expect)) {
    return ApplyOutcome{ApplyOutcome::Kind::Unexpected, e.debug(), e};
  }
  return ApplyOutcome{ApplyOutcome::Kind::Applied, {}, e};
}

std::optional<GroupFailure> apply_to_each(engine::Engine& engine, const std::vector<models::ClipId>& targets,
                                          const std::function<engine::Action(models::ClipId)>& make) {
  engine.begin_history_group();
  for (const models::ClipId target : targets) {
    auto applied = engine.apply(make(target));
    if (!applied) {
      engine.rollback_history_group();
      return GroupFailure{target, applied.error().display()};
    }
  }
  engine.commit_history_group();
  return std::nullopt;
}

}  // namespace velmora::worker
