#pragma once
// Helpers of layer realisation that tests and other render code use directly.

#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "velmora/render/renderer.hpp"
#include "velmora/render/scene.hpp"

namespace velmora::render {

// The effects the compositor knows (ten ids), with a copy of their values; none for other ids.
std::optional<std::pair<std::string_view, std::vector<float>>> lookup_effect_layout(const ResolvedEffect& effect);
std::vector<std::pair<std::string_view, std::vector<float>>> collect_compositor_effects(
    const std::vector<ResolvedEffect>& effects);
// Every video frame a scene's realisation asks for, in the order it asks: layers bottom first,
// a transition's outgoing side before its incoming side.
std::vector<VideoRequest> scene_video_requests(const ResolvedScene& scene);
// The distinct decoders a scene takes: one per occurrence of a media among the ordinary layers
// (each occurrence plays from its own decoder), and slot 0 for a media that only a transition
// side shows, as realisation numbers them.
std::size_t decoders_needed(const ResolvedScene& scene);
// Where a layer's centre lies given its anchor, rotation and display size.
std::array<float, 2> layer_centre(const ResolvedLayer& layer, float width, float height);

}  // namespace velmora::render
