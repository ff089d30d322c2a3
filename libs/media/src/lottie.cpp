#include "velmora/media/lottie.hpp"

#include <rlottie.h>

#include <algorithm>
#include <cmath>

#include "texts.hpp"
#include "util.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/json.hpp"
#include "velmora/core/utf8.hpp"

namespace velmora::media {

struct LottiePlayer {
  std::string json;
  std::unique_ptr<rlottie::Animation> animation;
  std::vector<std::uint32_t> surface;
};

LottieAnimation::LottieAnimation() = default;
LottieAnimation::LottieAnimation(LottieAnimation&&) noexcept = default;
LottieAnimation& LottieAnimation::operator=(LottieAnimation&&) noexcept = default;
LottieAnimation::~LottieAnimation() = default;

namespace {

using core::DecodeError;
using core::err;
using core::Result;

constexpr std::uint64_t kMaxLottieFileBytes = 64ull << 20;

std::string prefixed(std::string_view message) { return core::fill(texts::kLottie, {message}); }

// A number field of the composition; none when missing or not a number.
std::optional<double> number(const core::Json& doc, const char* key) {
  auto it = doc.find(key);
  if (it == doc.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

std::uint32_t side(double v) {
  if (!std::isfinite(v) || v < 1.0) return 0;
  return static_cast<std::uint32_t>(std::min(v, 4294967295.0));
}

}  // namespace

Result<LottieAnimation, DecodeError> parse_lottie(std::string_view json) {
  auto doc = core::json_parse(json);
  if (!doc) return err(DecodeError::open(prefixed(doc.error().display())));
  if (!doc.value().is_object()) return err(DecodeError::open(prefixed(texts::kLottieNotObject)));
  const core::Json& root = doc.value();
  for (const char* key : {"w", "h", "fr", "ip", "op"}) {
    if (!number(root, key)) return err(DecodeError::open(prefixed(core::fill(texts::kLottieMissingField, {key}))));
  }
  LottieAnimation a;
  a.composition_width = side(*number(root, "w"));
  a.composition_height = side(*number(root, "h"));
  a.frame_rate = *number(root, "fr");
  a.in_point = *number(root, "ip");
  a.out_point = *number(root, "op");
  if (a.composition_width == 0 || a.composition_height == 0) {
    return err(DecodeError::decode(std::string(texts::kLottieZeroDimensions)));
  }
  if (!std::isfinite(a.frame_rate) || a.frame_rate <= 0.0 || !std::isfinite(a.out_point - a.in_point)) {
    return err(DecodeError::decode(std::string(texts::kLottieDegenerateTimebase)));
  }
  auto player = std::make_unique<LottiePlayer>();
  player->json = std::string(json);
  try {
    // No caching: every animation owns its own model.
    player->animation = rlottie::Animation::loadFromData(player->json, "", "", false);
  } catch (...) {
    return err(DecodeError::decode(std::string(texts::kLottieFileUnsupported)));
  }
  if (!player->animation) return err(DecodeError::open(prefixed(texts::kLottieUnreadable)));
  a.player = std::move(player);

  const double w = a.composition_width;
  const double h = a.composition_height;
  const double longer = std::max(w, h);
  if (longer >= 513.0) {
    const double s = 512.0 / longer;
    a.width = static_cast<std::uint32_t>(std::max<long long>(std::llround(w * s), 1));
    a.height = static_cast<std::uint32_t>(std::max<long long>(std::llround(h * s), 1));
  } else {
    a.width = a.composition_width;
    a.height = a.composition_height;
  }
  a.sample_rate = std::min(a.frame_rate, kLottieMaxSampleRate);
  a.duration = std::max((a.out_point - a.in_point) / a.frame_rate, 0.0);
  const double frames = std::ceil(a.sample_rate * a.duration);
  a.frame_count = frames >= 1.0 ? static_cast<std::uint64_t>(std::min(frames, 1e18)) : 1;
  return a;
}

Result<LottieAnimation, DecodeError> load_lottie_file(const std::string& path) {
  auto bytes = read_whole_file(path, kMaxLottieFileBytes);
  if (!bytes) return err(DecodeError::io(core::fill(texts::kLottieIo, {path, bytes.error()})));
  if (!core::utf8_valid(bytes.value())) {
    return err(DecodeError::io(core::fill(texts::kLottieIo, {path, texts::kLottieNotUtf8})));
  }
  return parse_lottie(bytes.value());
}

std::uint64_t lottie_frame_index(const LottieAnimation& a, double seconds) noexcept {
  if (a.frame_count < 2 || !(a.duration > 0.0)) return 0;
  const double u = std::isnan(seconds) ? 0.0 : std::max(seconds, 0.0);
  const double r = std::fmod(u, a.duration);
  const double index = std::floor(r * a.sample_rate);
  return std::min(a.frame_count - 1, static_cast<std::uint64_t>(index));
}

Result<core::RgbaImage, DecodeError> render_lottie_frame(LottieAnimation& a, std::uint64_t frame) {
  if (!a.player || !a.player->animation) return err(DecodeError::decode(std::string(texts::kLottieFrameUnsupported)));
  const std::uint64_t n = std::min(frame, a.frame_count - 1);
  const double f = std::min(a.in_point + (static_cast<double>(n) / a.sample_rate) * a.frame_rate, a.out_point);
  // The player renders whole composition frames, counted from the composition's first one.
  const double relative = std::max(f - a.in_point, 0.0);
  const auto frame_no = static_cast<std::size_t>(std::llround(relative));
  LottiePlayer& p = *a.player;
  p.surface.assign(std::size_t{a.width} * a.height, 0);
  try {
    rlottie::Surface surface(p.surface.data(), a.width, a.height, std::size_t{a.width} * 4);
    p.animation->renderSync(frame_no, surface, true);
  } catch (...) {
    // Reload so that the animation stays usable for other frames.
    p.animation = rlottie::Animation::loadFromData(p.json, "", "", false);
    return err(DecodeError::decode(std::string(texts::kLottieFrameUnsupported)));
  }
  core::RgbaImage img;
  img.width = a.width;
  img.height = a.height;
  img.pixels.resize(p.surface.size() * 4);
  for (std::size_t i = 0; i < p.surface.size(); ++i) {
    const std::uint32_t argb = p.surface[i];
    const std::uint32_t alpha = argb >> 24;
    std::uint8_t* out = img.pixels.data() + i * 4;
    if (alpha == 0) continue;
    const std::uint32_t rgb[3] = {(argb >> 16) & 0xFFu, (argb >> 8) & 0xFFu, argb & 0xFFu};
    for (int c = 0; c < 3; ++c) {
      out[c] = static_cast<std::uint8_t>(std::min<std::uint32_t>((rgb[c] * 255 + alpha / 2) / alpha, 255));
    }
    out[3] = static_cast<std::uint8_t>(alpha);
  }
  return img;
}

}  // namespace velmora::media
