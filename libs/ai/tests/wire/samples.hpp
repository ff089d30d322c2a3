#pragma once
// One valid argument object per edit tool, in tool order. Shared by the decoder tests (every
// tool decodes its sample, in both forms) and the schema tests (every sample satisfies its
// tool's parameters document).

#include <array>
#include <string_view>

namespace velmora::ai::test {

inline constexpr std::array<std::string_view, 47> kSampleArguments = {
    R"({"kind": "audio", "name": "Music", "index": 2})",
    R"({"track": 1, "media": 2, "source_start": 0.5, "source_duration": 3, "start": 10})",
    R"({"clip": 3, "track": 4})",
    R"({"clip": 3, "to_track": 4, "start": 1.25})",
    R"({"track": 5, "generator": {"type": "shape", "shape": "ellipse", "rgba": [255, 0, 0, 255], "width": 320, "height": null}, "start": 0, "duration": 2})",
    R"({"clip": 6, "generator": {"type": "solid", "rgba": [0, 0, 0, 255]}})",
    R"({"clip": 6, "position_x": 0.25, "position_y": null, "anchor_x": 0.5, "anchor_y": 0.5, "scale": 1.5, "rotation": -90, "opacity": 0.8})",
    R"({"clip": 6, "left": 0.1, "top": 0, "right": null, "bottom": 0.2, "flip_h": true, "flip_v": false})",
    R"({"clip": 6, "effect": "gaussian_blur"})",
    R"({"clip": 6, "index": 0})",
    R"({"clip": 6, "from_index": 2, "to_index": 0})",
    R"({"clip": 6, "index": 1, "param": "radius", "value": 12.5})",
    R"({"clip": 6, "transition": "crossfade"})",
    R"({"clip": 6})",
    R"({"clip": 6, "seconds": 0.75})",
    R"({"clip": 6, "param": "position", "at": 1.5, "position": [0.1, -0.2], "easing": "ease_in_out"})",
    R"({"clip": 6, "param": "opacity", "at": 2})",
    R"({"clip": 6, "param": "volume", "value": 0.5})",
    R"({"clip": 6, "speed": 2, "reversed": true})",
    R"({"clip": 6, "preset": "hero"})",
    R"({"clip": 6, "preserve_pitch": false})",
    R"({"clip": 6, "volume": 1.2, "fade_in": 0.5, "fade_out": null})",
    R"({"clip": 6, "denoise": true})",
    R"({"clip": 6, "mask": {"kind": "circle", "feather": 0.3, "invert": true}})",
    R"({"clip": 6, "chroma": {"rgb": [0, 255, 0], "strength": 0.4, "shadow": 0.1}})",
    R"({"clip": 6, "level": "max_smooth"})",
    R"({"clip": 6, "filter": {"id": "noir", "intensity": 0.6}})",
    R"({"clip": 6, "brightness": 0.1, "contrast": -0.2, "saturation": null, "exposure": 0, "temperature": 0.3})",
    R"({"clip": 6, "slot": "combo", "animation": "pulse"})",
    R"({"clip": 6, "role": "voiceover"})",
    R"({"clip": 6, "at": 3.5})",
    R"({"clip": 6, "start": 1, "duration": 2.5})",
    R"({"clip": 6, "to_track": 2, "start": 4})",
    R"({"clip": 6})",
    R"({"track": 2})",
    R"({"track": 2, "enabled": false})",
    R"({"track": 2, "muted": true})",
    R"({"track": 2, "locked": true})",
    R"({"clip": 6})",
    R"({"track": 2, "from": 3, "delta": -1.5})",
    R"({"track": 1, "media": 2, "source_start": 0, "source_duration": 4, "at": 8})",
    R"({"clips": [6, 7]})",
    R"({"clips": [6]})",
    R"({"at": 12, "name": "Drop", "color": "pink"})",
    R"({"marker": 3})",
    R"({"marker": 3, "at": null, "name": "", "color": "teal"})",
    R"({"aspect": "9:16", "background": [16, 16, 16]})",
};

}  // namespace velmora::ai::test
