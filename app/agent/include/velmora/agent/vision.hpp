#pragma once
// The pictures the assistant looks at, rendered on the agent thread by one renderer kept
// between prompts: a frame of the sandbox project, a frame of one media file (through a
// throw-away scratch project), and a contact sheet of up to twelve media-pool items. A render of
// a project whose media pool differs from the last one clears the renderer's caches first.
// Errors that mention a media file name it by its display name, never by its full path.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "velmora/agent/schematic_canvas.hpp"
#include "velmora/ai/agent/conversation.hpp"
#include "velmora/core/result.hpp"
#include "velmora/models/project.hpp"
#include "velmora/render/renderer.hpp"

namespace velmora::agent {

inline constexpr std::uint32_t kVisionMinSide = 64;
inline constexpr std::uint32_t kVisionMaxSide = 768;
inline constexpr std::size_t kPoolSheetPageSize = 12;

struct VisionState {
  std::optional<render::Renderer> renderer;
  std::vector<models::MediaSource> media_fingerprint;  // sorted by path, then id
  // How the renderer is made; the default is the real GPU renderer.
  std::function<core::Result<render::Renderer, render::RenderError>()> make_renderer;
};

struct VisionImage {
  ai::ImageAttachment image;  // "image/png", labelled with the caption
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

struct AssetFrame {
  core::RgbaImage frame;
  std::int64_t index = 0;
  core::Rational rate;
};

struct PoolSheet {
  SchematicCanvas canvas;
  std::vector<std::pair<std::string, models::MediaId>> unavailable;  // error text, media
};

core::Result<std::int64_t, std::string> frame_index_at_seconds(std::int32_t num, std::int32_t den, std::int64_t frames,
                                                               double seconds);
// The file name as text (invalid UTF-8 and control characters replaced), at most 128
// characters, "asset" when empty.
std::string asset_display_name(const std::filesystem::path& path);
std::string redact_media_path_in_error(const std::filesystem::path& path, std::string_view error);

core::Result<VisionImage, std::string> vision_project_frame(VisionState& state, const models::Project& project,
                                                            std::uint32_t width, std::uint32_t height, double seconds,
                                                            std::string_view label);
core::Result<AssetFrame, std::string> vision_select_asset_frame(VisionState& state, const std::filesystem::path& path,
                                                                double seconds, std::uint32_t width, std::uint32_t height);
core::Result<VisionImage, std::string> vision_asset_frame(VisionState& state, const std::filesystem::path& path,
                                                          std::uint32_t width, std::uint32_t height, double seconds);
core::Result<PoolSheet, std::string> vision_pool_sheet(VisionState& state, const std::vector<models::MediaSource>& items,
                                                       std::uint32_t page, std::uint32_t pages, std::uint32_t max_width);

// Encodes RGBA as a PNG image attachment with that label.
core::Result<VisionImage, std::string> png_image_attachment(const core::RgbaImage& image, std::string label);

}  // namespace velmora::agent
