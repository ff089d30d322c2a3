// Field tables of the project, its media pool and its timeline.

#include "persist/records.hpp"

namespace velmora::models::persist {

std::span<const Field<ProjectSchema>> RecordTable<ProjectSchema>::fields() {
  static const Field<ProjectSchema> rows[] = {
      req<&ProjectSchema::version>("version"),
      req<&ProjectSchema::kind>("kind"),
      opt<&ProjectSchema::extensions>("extensions", Emit::UnlessDefault),
  };
  return rows;
}

std::span<const Field<ProjectMetadata>> RecordTable<ProjectMetadata>::fields() {
  static const Field<ProjectMetadata> rows[] = {
      opt<&ProjectMetadata::description>("description", Emit::UnlessDefault),
      opt<&ProjectMetadata::author>("author", Emit::UnlessAbsent),
      opt<&ProjectMetadata::agent_rules>("agent_rules", Emit::UnlessDefault),
  };
  return rows;
}

std::span<const Field<MediaSource>> RecordTable<MediaSource>::fields() {
  static const Field<MediaSource> rows[] = {
      req<&MediaSource::id>("id"),
      req<&MediaSource::path, PathCodec>("path"),
      req<&MediaSource::width>("width"),
      req<&MediaSource::height>("height"),
      req<&MediaSource::frame_rate>("frame_rate"),
      req<&MediaSource::duration>("duration"),
      req<&MediaSource::has_audio>("has_audio"),
      opt<&MediaSource::is_image>("is_image", Emit::UnlessDefault),
  };
  return rows;
}

std::span<const Field<Project>> RecordTable<Project>::fields() {
  static const Field<Project> rows[] = {
      req<&Project::schema, SchemaReprCodec>("schema", "schema_version"),
      req<&Project::id>("id"),
      req<&Project::name>("name"),
      req<&Project::metadata>("metadata"),
      req<&Project::media>("media"),
      req<&Project::timeline>("timeline"),
  };
  return rows;
}

std::span<const Field<Timeline>> RecordTable<Timeline>::fields() {
  static const Field<Timeline> rows[] = {
      req<&Timeline::frame_rate>("frame_rate"),
      req<&Timeline::tracks>("tracks"),
      req<&Timeline::order>("order"),
      req<&Timeline::clip_index>("clip_index"),
      opt<&Timeline::markers>("markers", Emit::UnlessDefault),
      opt<&Timeline::canvas>("canvas", Emit::UnlessDefault),
  };
  return rows;
}

std::span<const Field<CanvasSettings>> RecordTable<CanvasSettings>::fields() {
  static const Field<CanvasSettings> rows[] = {
      opt<&CanvasSettings::aspect>("aspect", Emit::UnlessDefault),
      opt<&CanvasSettings::background>("background", Emit::UnlessDefault),
  };
  return rows;
}

std::span<const Field<Track>> RecordTable<Track>::fields() {
  static const Field<Track> rows[] = {
      req<&Track::id>("id"),
      req<&Track::kind>("kind"),
      req<&Track::name>("name"),
      req<&Track::enabled>("enabled"),
      req<&Track::muted>("muted"),
      opt<&Track::locked>("locked", Emit::Always),
      opt<&Track::pinned>("pinned", Emit::Always),
      opt<&Track::main>("main", Emit::Always),
      opt<&Track::duck_source>("duck_source", Emit::Always),
      req<&Track::clips>("clips"),
      opt<&Track::transitions>("transitions", Emit::UnlessDefault),
  };
  return rows;
}

std::span<const Field<Transition>> RecordTable<Transition>::fields() {
  static const Field<Transition> rows[] = {
      req<&Transition::left>("left"),
      req<&Transition::right>("right"),
      req<&Transition::transition_id>("transition_id"),
      req<&Transition::duration>("duration"),
  };
  return rows;
}

std::span<const Field<Marker>> RecordTable<Marker>::fields() {
  static const Field<Marker> rows[] = {
      req<&Marker::id>("id"),
      req<&Marker::tick>("tick"),
      req<&Marker::name>("name"),
      req<&Marker::color>("color"),
  };
  return rows;
}

}  // namespace velmora::models::persist
