#pragma once
// The preview port's log texts.

namespace velmora::preview_port {

inline constexpr const char* kLogTarget = "velmora_app::preview_port";
inline constexpr const char* kUnknownTrackFlag = R"(ignoring unknown track flag)";

}  // namespace velmora::preview_port
