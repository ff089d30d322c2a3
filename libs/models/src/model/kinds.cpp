// Names of the small enumerations, one table each.
#include "velmora/models/kinds.hpp"

#include <array>
#include <cstddef>

#include "velmora/models/clip.hpp"
#include "velmora/models/clip_param.hpp"
#include "velmora/models/generator.hpp"
#include "velmora/models/looks.hpp"
#include "velmora/models/text_style.hpp"
#include "velmora/models/timeline.hpp"
#include "velmora/models/track.hpp"

namespace velmora::models {
namespace {

template <class E, std::size_t N>
std::string_view name_of(const std::array<std::string_view, N>& names, E e) noexcept {
  const auto i = static_cast<std::size_t>(e);
  return i < N ? names[i] : std::string_view{};
}

constexpr std::array<std::string_view, 7> kTrackKindNames{"Video",  "Audio",  "Text",      "Sticker",
                                                          "Effect", "Filter", "Adjustment"};
constexpr std::array<std::string_view, 4> kSlotMediaJson{"any", "video_only", "image_only", "audio_only"};
constexpr std::array<std::string_view, 4> kSlotMediaDisplay{"Any", "VideoOnly", "ImageOnly", "AudioOnly"};
constexpr std::array<std::string_view, 3> kMediaKindNames{"Video", "Audio", "Image"};
constexpr std::array<std::string_view, 7> kShapeParamNames{"Width", "Height",      "CornerRadius", "InnerRatio",
                                                           "Fill",  "StrokeColor", "StrokeWidth"};
constexpr std::array<std::string_view, 9> kClipParamNames{"Position", "AnchorPoint", "Scale",
                                                          "Rotation", "Opacity",     "Speed",
                                                          "Volume",   "Effect",      "Shape"};
constexpr std::array<std::string_view, 8> kShapeKindNames{"Rectangle", "Ellipse", "Polygon", "Star",
                                                          "Line",      "Arrow",   "Heart",   "Path"};
constexpr std::array<std::string_view, 8> kGeneratorKindNames{"Text",   "SolidColor", "Shape",  "Sticker",
                                                              "Lottie", "Effect",     "Filter", "Adjustment"};
constexpr std::array<std::string_view, 4> kTextCaseNames{"Normal", "Upper", "Lower", "Title"};
constexpr std::array<std::string_view, 3> kAlignHNames{"Left", "Center", "Right"};
constexpr std::array<std::string_view, 3> kAlignVNames{"Top", "Middle", "Bottom"};
constexpr std::array<std::string_view, 6> kMaskKindNames{"linear", "mirror", "circle", "rectangle", "heart", "star"};
constexpr std::array<std::string_view, 3> kStabilizeNames{"recommended", "smooth", "max_smooth"};
constexpr std::array<std::string_view, 4> kAudioRoleNames{"music", "sfx", "voiceover", "extracted"};
constexpr std::array<std::string_view, 8> kMarkerColorNames{"teal", "blue",   "purple", "pink",
                                                            "red",  "orange", "yellow", "green"};
constexpr std::array<std::string_view, 6> kCanvasAspectNames{"auto", "16:9", "9:16", "1:1", "4:5", "21:9"};

}  // namespace

std::string_view track_kind_name(TrackKind k) noexcept { return name_of(kTrackKindNames, k); }
std::string_view slot_media_json_name(SlotMedia m) noexcept { return name_of(kSlotMediaJson, m); }
std::string_view slot_media_display_name(SlotMedia m) noexcept { return name_of(kSlotMediaDisplay, m); }
std::string_view media_kind_name(MediaKind k) noexcept { return name_of(kMediaKindNames, k); }
std::string_view shape_param_name(ShapeParam p) noexcept { return name_of(kShapeParamNames, p); }
std::string_view clip_param_kind_name(ClipParamKind k) noexcept { return name_of(kClipParamNames, k); }
std::string_view shape_kind_name(ShapeKind k) noexcept { return name_of(kShapeKindNames, k); }
std::string_view generator_kind_name(GeneratorKind k) noexcept { return name_of(kGeneratorKindNames, k); }
std::string_view text_case_name(TextCase c) noexcept { return name_of(kTextCaseNames, c); }
std::string_view text_align_h_name(TextAlignH a) noexcept { return name_of(kAlignHNames, a); }
std::string_view text_align_v_name(TextAlignV a) noexcept { return name_of(kAlignVNames, a); }
std::string_view mask_kind_name(MaskKind k) noexcept { return name_of(kMaskKindNames, k); }
std::string_view stabilize_level_name(StabilizeLevel s) noexcept { return name_of(kStabilizeNames, s); }
std::string_view audio_role_name(AudioRole r) noexcept { return name_of(kAudioRoleNames, r); }
std::string_view marker_color_name(MarkerColor c) noexcept { return name_of(kMarkerColorNames, c); }
std::string_view canvas_aspect_name(CanvasAspect a) noexcept { return name_of(kCanvasAspectNames, a); }

std::string clip_param_debug(const ClipParam& p) {
  std::string out(clip_param_kind_name(p.kind));
  if (p.kind == ClipParamKind::Effect) {
    out += " { effect: " + std::to_string(p.effect) + ", param: " + std::to_string(p.param) + " }";
  } else if (p.kind == ClipParamKind::Shape) {
    out += " { param: " + std::string(shape_param_name(p.shape)) + " }";
  }
  return out;
}

}  // namespace velmora::models
