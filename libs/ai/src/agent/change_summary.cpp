// One-line summaries of accepted edit commands.

#include "velmora/ai/agent/change_summary.hpp"

#include <locale>
#include <type_traits>

#include "agent/text_util.hpp"
#include "velmora/ai/agent/loop_helpers.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/utf8.hpp"

namespace velmora::ai {

namespace {

// Renderings of values in the texts.
std::string id(std::uint64_t v) { return std::to_string(v); }
std::string time(double s) { return core::fmt_fixed(s, 2) + "s"; }
std::string signed_time(double s) { return core::fmt_fixed(s, 2, true) + "s"; }
std::string percent(double v) { return core::fmt_fixed(v * 100.0, 0); }
std::string whole(double v) { return core::fmt_fixed(v, 0); }
std::string two(double v) { return core::fmt_fixed(v, 2); }
std::string shortest(double v) { return core::fmt_shortest(v); }
std::string colour(const WireRgba& c) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "#";
  for (std::uint8_t b : c) {
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 15]);
  }
  return out;
}

std::string_view word(WireTrackKind v) {
  static constexpr std::string_view k[] = {"video", "audio", "text", "sticker"};
  return k[static_cast<std::size_t>(v)];
}
std::string_view word(WireClipParam v) {
  static constexpr std::string_view k[] = {"position", "scale", "rotation", "opacity", "volume"};
  return k[static_cast<std::size_t>(v)];
}
std::string_view word(WireMaskKind v) {
  static constexpr std::string_view k[] = {"linear", "mirror", "circle", "rectangle", "heart", "star"};
  return k[static_cast<std::size_t>(v)];
}
std::string_view word(WireStabilizeLevel v) {
  static constexpr std::string_view k[] = {"recommended", "smooth", "max smooth"};
  return k[static_cast<std::size_t>(v)];
}
std::string_view word(WireAnimationSlot v) {
  static constexpr std::string_view k[] = {"in", "out", "combo"};
  return k[static_cast<std::size_t>(v)];
}
std::string_view word(WireAudioRole v) {
  static constexpr std::string_view k[] = {"music", "sfx", "voiceover", "extracted"};
  return k[static_cast<std::size_t>(v)];
}
std::string_view word(WireMarkerColor v) {
  static constexpr std::string_view k[] = {"teal", "blue", "purple", "pink", "red", "orange", "yellow", "green"};
  return k[static_cast<std::size_t>(v)];
}
std::string_view word(WireShape v) {
  static constexpr std::string_view k[] = {"rectangle", "ellipse"};
  return k[static_cast<std::size_t>(v)];
}

// Unicode lower-case mapping, character by character, through the C library's UTF-8 tables
// (ASCII only when no UTF-8 locale is installed).
std::string lower(std::string_view s) {
  static const std::locale* utf8 = [] () -> const std::locale* {
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
      try {
        return new std::locale(name);
      } catch (const std::runtime_error&) {
      }
    }
    return nullptr;
  }();
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    std::size_t len = 1;
    char32_t c = utf8::decode_at(s, i, len);
    if (c < 0x80) {
      if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    } else if (utf8 != nullptr) {
      c = static_cast<char32_t>(std::use_facet<std::ctype<wchar_t>>(*utf8).tolower(static_cast<wchar_t>(c)));
    }
    core::utf8_append(out, c);
    i += len;
  }
  return out;
}

std::string join(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) {
    if (!out.empty()) out.append(", ");
    out.append(p);
  }
  return out;
}

std::string ids(const std::vector<std::uint64_t>& v) {
  std::vector<std::string> parts;
  for (std::uint64_t x : v) parts.push_back(id(x));
  return join(parts);
}

std::string generator(const WireGenerator& g) {
  if (const auto* t = std::get_if<WireGenerator::Text>(&g.value)) return "text '" + t->content + "'";
  if (const auto* s = std::get_if<WireGenerator::Solid>(&g.value)) return "solid " + colour(s->rgba);
  const auto& sh = std::get<WireGenerator::Shape>(g.value);
  std::string out = std::string(word(sh.shape)) + " " + colour(sh.rgba);
  if (sh.width && sh.height) {
    out += " " + whole(static_cast<double>(*sh.width)) + "\xC3\x97" +
           whole(static_cast<double>(*sh.height)) + " ref px";
  }
  return out;
}

std::string param_value(WireClipParam p, const std::optional<double>& value,
                        const std::optional<WirePoint>& position) {
  switch (p) {
    case WireClipParam::Position:
      return position ? "[" + two((*position)[0]) + ", " + two((*position)[1]) + "]" : "?";
    case WireClipParam::Rotation:
      return value ? whole(*value) + "\xC2\xB0" : "?";
    default:
      return value ? percent(*value) + "%" : "?";
  }
}

// "<frame> <phrases>" or "<frame> <fallback>".
std::string phrased(const std::string& frame, const std::vector<std::string>& phrases,
                    std::string_view fallback) {
  return frame + (phrases.empty() ? std::string(fallback) : join(phrases));
}

struct Summarize {
  std::string operator()(const AddTrack& c) const {
    return lower("added " + std::string(word(c.kind)) + " track '" + c.name + "'");
  }
  std::string operator()(const AddClip& c) const {
    return "placed media " + id(c.media) + " (" + time(c.source_start) + "\xE2\x80\x93" +
           time(c.source_start + c.source_duration) + " of source) at " + time(c.start) +
           " on track " + id(c.track);
  }
  std::string operator()(const ExtractAudio& c) const {
    return "extracted audio from clip " + id(c.clip) + " onto track " + id(c.track);
  }
  std::string operator()(const DuplicateClip& c) const {
    return "duplicated clip " + id(c.clip) + " onto track " + id(c.to_track) + " at " + time(c.start);
  }
  std::string operator()(const AddGenerated& c) const {
    return "added " + generator(c.generator) + " at " + time(c.start) + " for " + time(c.duration) +
           " on track " + id(c.track);
  }
  std::string operator()(const SetGenerator& c) const {
    return "changed clip " + id(c.clip) + " to " + generator(c.generator);
  }
  std::string operator()(const SetClipTransform& c) const {
    std::vector<std::string> p;
    if (c.position_x || c.position_y) p.push_back("position");
    if (c.scale) p.push_back("scale " + percent(*c.scale) + "%");
    if (c.rotation) p.push_back("rotation " + whole(*c.rotation) + "\xC2\xB0");
    if (c.opacity) p.push_back("opacity " + percent(*c.opacity) + "%");
    return "set clip " + id(c.clip) + " " + join(p);
  }
  std::string operator()(const SetClipCrop& c) const {
    std::vector<std::string> sides;
    if (c.left) sides.push_back("left " + percent(*c.left) + "%");
    if (c.top) sides.push_back("top " + percent(*c.top) + "%");
    if (c.right) sides.push_back("right " + percent(*c.right) + "%");
    if (c.bottom) sides.push_back("bottom " + percent(*c.bottom) + "%");
    std::vector<std::string> p;
    if (!sides.empty()) p.push_back("cropped " + join(sides));
    if (c.flip_h) p.push_back(*c.flip_h ? "flipped horizontally" : "unflipped horizontally");
    if (c.flip_v) p.push_back(*c.flip_v ? "flipped vertically" : "unflipped vertically");
    return phrased("set clip " + id(c.clip) + " ", p, "framing unchanged");
  }
  std::string operator()(const AddEffect& c) const {
    return "added " + c.effect + " effect to clip " + id(c.clip);
  }
  std::string operator()(const RemoveEffect& c) const {
    return "removed effect " + std::to_string(c.index) + " from clip " + id(c.clip);
  }
  std::string operator()(const MoveEffect& c) const {
    return "moved effect " + std::to_string(c.from_index) + " to " + std::to_string(c.to_index) +
           " on clip " + id(c.clip);
  }
  std::string operator()(const SetEffectParam& c) const {
    return "set clip " + id(c.clip) + " effect " + std::to_string(c.index) + " " + c.param + " = " +
           shortest(c.value);
  }
  std::string operator()(const AddTransition& c) const {
    return "added " + c.transition + " transition after clip " + id(c.clip);
  }
  std::string operator()(const RemoveTransition& c) const {
    return "removed transition after clip " + id(c.clip);
  }
  std::string operator()(const SetTransition& c) const {
    return "set transition after clip " + id(c.clip) + " to " + shortest(c.seconds) + "s";
  }
  std::string operator()(const SetParamKeyframe& c) const {
    return "keyframed clip " + id(c.clip) + " " + std::string(word(c.param)) + " = " +
           param_value(c.param, c.value, c.position) + " at " + time(c.at);
  }
  std::string operator()(const RemoveParamKeyframe& c) const {
    return "removed clip " + id(c.clip) + " " + std::string(word(c.param)) + " keyframe at " + time(c.at);
  }
  std::string operator()(const SetParamConstant& c) const {
    return "set clip " + id(c.clip) + " " + std::string(word(c.param)) + " to " +
           param_value(c.param, c.value, c.position) + " (animation cleared)";
  }
  std::string operator()(const SetClipSpeed& c) const {
    std::vector<std::string> p;
    if (c.speed) p.push_back("speed " + shortest(*c.speed) + "x");
    if (c.reversed) p.push_back(*c.reversed ? "reversed" : "forward");
    return phrased("set clip " + id(c.clip) + " ", p, "retiming unchanged");
  }
  std::string operator()(const SetSpeedCurve& c) const {
    return c.preset ? "applied " + *c.preset + " speed ramp to clip " + id(c.clip)
                    : "cleared speed ramp on clip " + id(c.clip);
  }
  std::string operator()(const SetClipPitch& c) const {
    return "set clip " + id(c.clip) + " pitch to " + (c.preserve_pitch ? "preserved" : "follow speed");
  }
  std::string operator()(const SetClipAudio& c) const {
    std::vector<std::string> p;
    if (c.volume) p.push_back(*c.volume == 0.0 ? "muted" : "volume " + percent(*c.volume) + "%");
    if (c.fade_in) p.push_back("fade in " + time(*c.fade_in));
    if (c.fade_out) p.push_back("fade out " + time(*c.fade_out));
    return phrased("set clip " + id(c.clip) + " ", p, "audio unchanged");
  }
  std::string operator()(const SetDenoise& c) const {
    return std::string("turned noise reduction ") + (c.denoise ? "on" : "off") + " on clip " + id(c.clip);
  }
  std::string operator()(const SetClipMask& c) const {
    return c.mask ? "set " + std::string(word(c.mask->kind)) + " mask on clip " + id(c.clip)
                  : "cleared mask on clip " + id(c.clip);
  }
  std::string operator()(const SetClipChroma& c) const {
    return c.chroma ? "set chroma key on clip " + id(c.clip) : "cleared chroma key on clip " + id(c.clip);
  }
  std::string operator()(const SetClipStabilize& c) const {
    return c.level ? "set " + std::string(word(*c.level)) + " stabilization on clip " + id(c.clip)
                   : "cleared stabilization on clip " + id(c.clip);
  }
  std::string operator()(const SetClipFilter& c) const {
    return c.filter ? "set " + c.filter->id + " filter on clip " + id(c.clip)
                    : "cleared filter on clip " + id(c.clip);
  }
  std::string operator()(const SetClipAdjustments& c) const {
    std::vector<std::string> p;
    if (c.brightness) p.push_back("brightness " + two(*c.brightness));
    if (c.contrast) p.push_back("contrast " + two(*c.contrast));
    if (c.saturation) p.push_back("saturation " + two(*c.saturation));
    if (c.exposure) p.push_back("exposure " + two(*c.exposure));
    if (c.temperature) p.push_back("temperature " + two(*c.temperature));
    return phrased("set clip " + id(c.clip) + " ", p, "adjustments unchanged");
  }
  std::string operator()(const SetClipAnimation& c) const {
    return c.animation ? "set " + *c.animation + " animation on clip " + id(c.clip) + " (" +
                             std::string(word(c.slot)) + " slot)"
                       : "cleared " + std::string(word(c.slot)) + " animation on clip " + id(c.clip);
  }
  std::string operator()(const SetAudioRole& c) const {
    return c.role ? "tagged clip " + id(c.clip) + " as " + std::string(word(*c.role))
                  : "cleared audio role on clip " + id(c.clip);
  }
  std::string operator()(const SplitClip& c) const { return "split clip " + id(c.clip) + " at " + time(c.at); }
  std::string operator()(const TrimClip& c) const {
    return "trimmed clip " + id(c.clip) + " to " + time(c.start) + "\xE2\x80\x93" + time(c.start + c.duration);
  }
  std::string operator()(const MoveClip& c) const {
    return "moved clip " + id(c.clip) + " to " + time(c.start) + " on track " + id(c.to_track);
  }
  std::string operator()(const RemoveClip& c) const { return "removed clip " + id(c.clip); }
  std::string operator()(const RemoveTrack& c) const { return "removed track " + id(c.track); }
  std::string operator()(const SetTrackEnabled& c) const {
    return std::string(c.enabled ? "showed" : "hid") + " track " + id(c.track);
  }
  std::string operator()(const SetTrackMuted& c) const {
    return std::string(c.muted ? "muted" : "unmuted") + " track " + id(c.track);
  }
  std::string operator()(const SetTrackLocked& c) const {
    return std::string(c.locked ? "locked" : "unlocked") + " track " + id(c.track);
  }
  std::string operator()(const RippleDelete& c) const {
    return "ripple-deleted clip " + id(c.clip) + " (later clips closed the gap)";
  }
  std::string operator()(const ShiftClips& c) const {
    return "shifted clips on track " + id(c.track) + " from " + time(c.from) + " by " + signed_time(c.delta);
  }
  std::string operator()(const RippleInsert& c) const {
    return "ripple-inserted media " + id(c.media) + " at " + time(c.at) + " on track " + id(c.track) +
           " (later clips moved right)";
  }
  std::string operator()(const LinkClips& c) const { return "linked clips " + ids(c.clips); }
  std::string operator()(const UnlinkClips& c) const {
    return "unlinked complete groups touched by clips " + ids(c.clips);
  }
  std::string operator()(const AddMarker& c) const {
    const std::string name = c.name && !c.name->empty() ? " '" + *c.name + "'" : "";
    const std::string color = c.color ? marker_color_suffix(*c.color) : "";
    return "added marker" + name + " at " + time(c.at) + color;
  }
  std::string operator()(const RemoveMarker& c) const { return "removed marker " + id(c.marker); }
  std::string operator()(const SetMarker& c) const {
    std::vector<std::string> p;
    if (c.at) p.push_back("moved to " + time(*c.at));
    if (c.name) p.push_back("named '" + *c.name + "'");
    if (c.color) p.push_back("colored " + std::string(word(*c.color)));
    return phrased("set marker " + id(c.marker) + " ", p, "unchanged");
  }
  std::string operator()(const SetCanvas& c) const {
    std::vector<std::string> p;
    if (c.aspect) p.push_back("aspect " + canvas_aspect_text(*c.aspect));
    if (c.background) {
      const WireRgb& b = *c.background;
      p.push_back("background rgb(" + std::to_string(b[0]) + ", " + std::to_string(b[1]) + ", " +
                  std::to_string(b[2]) + ")");
    }
    return phrased("set canvas ", p, "unchanged");
  }
};

}  // namespace

std::string agent_change_summary(const WireCommand& command,
                                 const std::optional<ActionOutcome>& created) {
  std::string text = std::visit(Summarize{}, command);
  if (created) {
    switch (created->kind) {
      case ActionOutcome::Kind::NewClip:
        text += " (new clip " + id(created->id) + ")";
        break;
      case ActionOutcome::Kind::NewTrack:
        text += " (track " + id(created->id) + ")";
        break;
      case ActionOutcome::Kind::NewMarker:
        text += " (marker " + id(created->id) + ")";
        break;
      case ActionOutcome::Kind::Other:
        break;
    }
  }
  return text;
}

}  // namespace velmora::ai
