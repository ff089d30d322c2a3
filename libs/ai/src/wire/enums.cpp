// Wire names of the enumeration values.
#include "velmora/ai/wire/values.hpp"
#include "wire/enum_info.hpp"

namespace velmora::ai {

namespace {
template <class E>
std::string_view name_of(E v) noexcept {
  return wire_detail::EnumInfo<E>::names[static_cast<std::size_t>(v)];
}
}  // namespace

std::string_view wire_name(WireTrackKind v) noexcept { return name_of(v); }
std::string_view wire_name(WireEasing v) noexcept { return name_of(v); }
std::string_view wire_name(WireClipParam v) noexcept { return name_of(v); }
std::string_view wire_name(WireMaskKind v) noexcept { return name_of(v); }
std::string_view wire_name(WireStabilizeLevel v) noexcept { return name_of(v); }
std::string_view wire_name(WireAnimationSlot v) noexcept { return name_of(v); }
std::string_view wire_name(WireAudioRole v) noexcept { return name_of(v); }
std::string_view wire_name(WireMarkerColor v) noexcept { return name_of(v); }
std::string_view wire_name(WireCanvasAspect v) noexcept { return name_of(v); }
std::string_view wire_name(WireShape v) noexcept { return name_of(v); }

}  // namespace velmora::ai
