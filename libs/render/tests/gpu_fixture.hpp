#pragma once
// Shared set-up of the tests that render: a renderer on the machine's Vulkan device (the test is
// skipped when there is none), media made with the ffmpeg command line, and reading frames back.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "project_fixture.hpp"
#include "velmora/media/probe.hpp"
#include "velmora/render/renderer.hpp"

namespace velmora::render::testing {

inline std::optional<Renderer> renderer_or_skip(RendererOptions options = {}) {
  auto r = renderer_new(options);
  if (!r) return std::nullopt;
  return std::move(*r);
}

#define VELMORA_RENDERER_OR_SKIP(var, ...)                                            \
  auto var##_opt = ::velmora::render::testing::renderer_or_skip(__VA_ARGS__);         \
  if (!var##_opt) GTEST_SKIP() << "no Vulkan device: rendering tests skipped";        \
  ::velmora::render::Renderer& var = *var##_opt

inline std::string capture(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) return out;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe.get())) > 0) out.append(buf, n);
  return out;
}

// Frame `index` of a video file as RGBA bytes, as ffmpeg decodes and turns it upright.
inline std::vector<std::uint8_t> ffmpeg_frame(const std::filesystem::path& file, int index) {
  const std::string out = capture("ffmpeg -v error -i '" + file.string() + "' -vf 'select=eq(n\\," +
                                  std::to_string(index) + ")' -frames:v 1 -f rawvideo -pix_fmt rgba -");
  return {out.begin(), out.end()};
}

inline double mean_abs_diff(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  if (a.size() != b.size() || a.empty()) return 1e9;
  double sum = 0;
  std::size_t n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (i % 4 == 3) continue;
    sum += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
    ++n;
  }
  return sum / static_cast<double>(n);
}

// Registers a media file with the sizes and flags the probe reports.
inline models::MediaId add_probed_media(models::Project& p, const std::filesystem::path& path) {
  auto probe = media::probe_media_file(path.string());
  EXPECT_TRUE(probe) << (probe ? "" : probe.error().display());
  if (!probe) return {};
  return add_media(p, path, probe->width, probe->height, probe->has_audio, probe->is_image, probe->frame_rate);
}

}  // namespace velmora::render::testing
