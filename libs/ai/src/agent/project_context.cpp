#include "velmora/ai/agent/project_context.hpp"

namespace velmora::ai {

using core::Json;

namespace {

template <class T>
void put_if(Json& obj, const char* key, const std::optional<T>& v) {
  if (v) obj[key] = *v;
}
void put_true(Json& obj, const char* key, bool v) {
  if (v) obj[key] = true;
}

Json bytes_array(const std::uint8_t* b, std::size_t n) {
  Json out = Json::array();
  for (std::size_t i = 0; i < n; ++i) out.push_back(std::uint64_t{b[i]});
  return out;
}

void put_content(Json& clip, const ClipContent& c) {
  switch (c.kind) {
    case ClipContent::Kind::Media:
      clip["content"] = "media";
      clip["media"] = c.media;
      clip["file"] = c.file;
      clip["source_start_seconds"] = c.source_start_seconds;
      clip["source_duration_seconds"] = c.source_duration_seconds;
      break;
    case ClipContent::Kind::Text:
      clip["content"] = "text";
      clip["text"] = c.text;
      break;
    case ClipContent::Kind::Solid:
      clip["content"] = "solid";
      clip["rgba"] = bytes_array(c.rgba, 4);
      break;
    case ClipContent::Kind::Shape:
      clip["content"] = "shape";
      clip["shape"] = c.shape;
      clip["rgba"] = bytes_array(c.rgba, 4);
      clip["width"] = c.width;
      clip["height"] = c.height;
      break;
    case ClipContent::Kind::Other:
      clip["content"] = "other";
      clip["kind"] = c.other_kind;
      break;
  }
}

Json clip_json(const ClipContext& c) {
  Json o{{"id", c.id},
         {"start_seconds", c.start_seconds},
         {"duration_seconds", c.duration_seconds},
         {"start_frames", c.start_frames},
         {"duration_frames", c.duration_frames}};
  put_content(o, c.content);
  put_if(o, "link", c.link);
  put_if(o, "speed", c.speed);
  put_true(o, "reversed", c.reversed);
  put_true(o, "speed_ramp", c.speed_ramp);
  put_true(o, "pitch_follows_speed", c.pitch_follows_speed);
  put_if(o, "volume", c.volume);
  put_if(o, "fade_in", c.fade_in);
  put_if(o, "fade_out", c.fade_out);
  put_if(o, "crop", c.crop);
  put_true(o, "flip_h", c.flip_h);
  put_true(o, "flip_v", c.flip_v);
  if (!c.effects.empty()) {
    Json effects = Json::array();
    for (const EffectContext& e : c.effects) {
      Json eo{{"effect", e.effect}};
      if (!e.params.empty()) {
        Json params = Json::object();
        for (const auto& [name, value] : e.params) params[name] = value;
        eo["params"] = std::move(params);
      }
      effects.push_back(std::move(eo));
    }
    o["effects"] = std::move(effects);
  }
  put_if(o, "transition", c.transition);
  put_if(o, "mask", c.mask);
  put_if(o, "filter", c.filter);
  put_if(o, "animation_in", c.animation_in);
  put_if(o, "animation_out", c.animation_out);
  put_if(o, "animation_combo", c.animation_combo);
  put_if(o, "audio_role", c.audio_role);
  return o;
}

}  // namespace

Json editor_context_json(const EditorContext& editor) {
  Json o{{"selected_clips", editor.selected_clips}, {"playhead_seconds", editor.playhead_seconds}};
  put_if(o, "in_point_seconds", editor.in_point_seconds);
  put_if(o, "out_point_seconds", editor.out_point_seconds);
  return o;
}

Json project_context_json(const ProjectContext& p) {
  Json tracks = Json::array();
  for (const TrackContext& t : p.tracks) {
    Json clips = Json::array();
    for (const ClipContext& c : t.clips) clips.push_back(clip_json(c));
    Json to{{"id", t.id},         {"kind", t.kind},     {"name", t.name},
            {"enabled", t.enabled}, {"muted", t.muted}, {"locked", t.locked},
            {"clips", std::move(clips)}};
    put_true(to, "main", t.main);
    tracks.push_back(std::move(to));
  }
  Json media = Json::array();
  for (const MediaContext& m : p.media) {
    media.push_back(Json{{"id", m.id},
                         {"file", m.file},
                         {"duration_seconds", m.duration_seconds},
                         {"width", m.width},
                         {"height", m.height},
                         {"fps", m.fps},
                         {"has_audio", m.has_audio}});
  }
  Json o{{"name", p.name},
         {"frame_rate_fps", p.frame_rate_fps},
         {"duration_seconds", p.duration_seconds},
         {"tracks", std::move(tracks)},
         {"media", std::move(media)}};
  if (!p.markers.empty()) {
    Json markers = Json::array();
    for (const MarkerContext& m : p.markers) {
      Json mo{{"id", m.id}, {"at_seconds", m.at_seconds}, {"at_frames", m.at_frames}, {"color", m.color}};
      if (!m.name.empty()) mo["name"] = m.name;
      markers.push_back(std::move(mo));
    }
    o["markers"] = std::move(markers);
  }
  if (p.canvas) {
    o["canvas"] = Json{{"aspect", p.canvas->aspect}, {"background", bytes_array(p.canvas->background, 3)}};
  }
  return o;
}

Json project_state_document(const ProjectContext& project, const EditorContext& editor) {
  return Json{{"editor", editor_context_json(editor)}, {"project", project_context_json(project)}};
}

}  // namespace velmora::ai
