#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "gpu_fixture.hpp"
#include "velmora/core/log.hpp"
#include "velmora/render/export.hpp"
#include "velmora/test_support/files.hpp"

namespace velmora::render {
namespace {

using namespace testing;
namespace fs = std::filesystem;

struct Fixtures {
  fs::path video, still, tone, noisy, lut;
};

Fixtures make_fixtures(const fs::path& dir) {
  Fixtures f{dir / "clip.mp4", dir / "still.png", dir / "tone.wav", dir / "noisy.wav", dir / "look.cube"};
  EXPECT_TRUE(run("ffmpeg -v error -y -f lavfi -i testsrc=size=64x36:rate=30:duration=2 -c:v libx264 -pix_fmt yuv420p '" +
                  f.video.string() + "'"));
  EXPECT_TRUE(run("ffmpeg -v error -y -f lavfi -i color=yellow:s=16x16 -frames:v 1 '" + f.still.string() + "'"));
  EXPECT_TRUE(run("ffmpeg -v error -y -f lavfi -i sine=frequency=440:duration=2:sample_rate=48000 -ac 2 '" +
                  f.tone.string() + "'"));
  EXPECT_TRUE(run("ffmpeg -v error -y -f lavfi -i anoisesrc=d=2:a=0.1:r=48000 -ac 2 '" + f.noisy.string() + "'"));
  std::ofstream(f.lut) << "LUT_3D_SIZE 2\n0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n";
  return f;
}

// Everything an export meets: two video clips with a transition, an effect, a LUT and a filter on
// the first; a still, a shape and a text above; two audio clips, one with fades, one denoised.
models::Project full_project(const Fixtures& f) {
  auto p = empty_project();
  p.timeline.canvas.background = {10, 20, 30};
  const auto main = add_track(p, models::TrackKind::Video);
  const auto stickers = add_track(p, models::TrackKind::Sticker);
  const auto text = add_track(p, models::TrackKind::Text);
  const auto music = add_track(p, models::TrackKind::Audio);
  const auto voice = add_track(p, models::TrackKind::Audio);
  const auto video = add_probed_media(p, f.video);
  const auto still = add_probed_media(p, f.still);
  const auto tone = add_probed_media(p, f.tone);
  const auto noisy = add_probed_media(p, f.noisy);
  auto& a = add_clip(p, main, media_range(video, 0, 15), 0, 15);
  a.effects.push_back({"gaussian_blur", {}});
  a.lut = models::Lut{f.lut.string(), 0.5f};
  a.filter = models::Filter{"warm", 1.0f};
  auto& b = add_clip(p, main, media_range(video, 30, 15), 15, 15);
  p.timeline.tracks.at(main).transitions.push_back({a.id, b.id, "crossfade", 6});
  auto& s = add_clip(p, stickers, media_range(still, 0, 1, {1000, 1}), 0, 30);
  s.transform.scale = models::Param<float>::constant(0.3f);
  s.transform.position = models::Param<models::Vec2>::constant({-0.3f, -0.3f});
  models::Generator::Shape shape;
  shape.shape = models::Shape::Ellipse{};
  shape.width = models::Param<float>::constant(300.0f);
  shape.height = models::Param<float>::constant(300.0f);
  auto& sh = add_clip(p, text, models::Generator(shape), 0, 15);
  sh.transform.position = models::Param<models::Vec2>::constant({0.3f, 0.3f});
  add_clip(p, text, models::Generator(models::Generator::Text{"Hi", {}}), 15, 15);
  const auto tone_range = media_range(tone, 0, 1000, {1000, 1});
  auto& m = add_clip(p, music, tone_range, 0, 30);
  m.fade_in = 5;
  m.fade_out = 5;
  auto& n = add_clip(p, voice, media_range(noisy, 0, 1000, {1000, 1}), 0, 30);
  n.denoise = true;
  return p;
}

std::map<std::string, std::string> probe_streams(const fs::path& file, const std::string& type) {
  const std::string out = capture("ffprobe -v error -count_frames -select_streams " + type +
                                  " -show_entries stream=codec_name,width,height,r_frame_rate,nb_read_frames,"
                                  "sample_rate,channels -of default=nw=1 '" + file.string() + "'");
  std::map<std::string, std::string> kv;
  std::size_t pos = 0;
  while (pos < out.size()) {
    const auto eol = out.find('\n', pos);
    const std::string line = out.substr(pos, eol - pos);
    if (const auto eq = line.find('='); eq != std::string::npos) kv[line.substr(0, eq)] = line.substr(eq + 1);
    if (eol == std::string::npos) break;
    pos = eol + 1;
  }
  return kv;
}

bool no_staging_left(const fs::path& dir) {
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().filename().string().starts_with(".velmora-export-")) return false;
  }
  return true;
}

TEST(Export, FullProjectWritesTheFramesTheRendererDraws) {
  VELMORA_RENDERER_OR_SKIP(r);
  test_support::TempDir dir;
  const auto f = make_fixtures(dir.path());
  auto p = full_project(f);
  const fs::path out = dir.path() / "out.mp4";
  std::ofstream(out) << "an older export";
  std::uint64_t last_done = 0;
  const core::CancelToken never;
  auto frames = export_project_to_mp4(r, p, out, {64, 36, {30, 1}}, [&](std::uint64_t done, std::uint64_t total) {
    EXPECT_EQ(total, 30u);
    last_done = done;
  }, never);
  ASSERT_TRUE(frames) << frames.error().display();
  EXPECT_EQ(*frames, 30u);
  EXPECT_EQ(last_done, 30u);
  EXPECT_TRUE(no_staging_left(dir.path()));

  auto v = probe_streams(out, "v");
  EXPECT_EQ(v["codec_name"], "h264");
  EXPECT_EQ(v["width"], "64");
  EXPECT_EQ(v["height"], "36");
  EXPECT_EQ(v["r_frame_rate"], "30/1");
  EXPECT_EQ(v["nb_read_frames"], "30");
  auto a = probe_streams(out, "a");
  EXPECT_EQ(a["codec_name"], "aac");
  EXPECT_EQ(a["sample_rate"], "48000");
  EXPECT_EQ(a["channels"], "2");

  for (int index : {2, 16, 27}) {  // before, inside and after the transition window
    SCOPED_TRACE(index);
    auto drawn = render_output_frame(r, p, core::RationalTime(index, {30, 1}), 64, 36);
    ASSERT_TRUE(drawn) << drawn.error().display();
    EXPECT_LT(mean_abs_diff(ffmpeg_frame(out, index), drawn->pixels), 12.0);
  }
}

TEST(Export, FrameCountFollowsTheExportRateAndSilentProjectsHaveNoAudio) {
  VELMORA_RENDERER_OR_SKIP(r);
  test_support::TempDir dir;
  const auto f = make_fixtures(dir.path());
  auto p = full_project(f);
  for (auto& [id, track] : p.timeline.tracks) {
    if (track.kind == models::TrackKind::Audio) track.muted = true;
  }
  const fs::path out = dir.path() / "slow.mp4";
  const core::CancelToken never;
  auto frames = export_project_to_mp4(r, p, out, {65, 37, {15, 1}}, {}, never);  // odd sizes go down to even
  ASSERT_TRUE(frames) << frames.error().display();
  EXPECT_EQ(*frames, 15u);  // round(30 × 15 / 30)
  auto v = probe_streams(out, "v");
  EXPECT_EQ(v["width"], "64");
  EXPECT_EQ(v["height"], "36");
  EXPECT_EQ(v["nb_read_frames"], "15");
  EXPECT_TRUE(probe_streams(out, "a").empty());
  EXPECT_EQ(export_frame_count(p, {60, 1}), 60u);
  EXPECT_EQ(export_frame_count(p, {25, 1}), 25u);
}

TEST(Export, CancelFailureAndEmptyTimelineLeaveTheDestinationAlone) {
  VELMORA_RENDERER_OR_SKIP(r);
  test_support::TempDir dir;
  const auto f = make_fixtures(dir.path());
  const fs::path out = dir.path() / "keep.mp4";
  const std::string precious = "the user's earlier export, byte for byte";
  std::ofstream(out) << precious;

  auto p = full_project(f);
  core::CancelToken cancel;
  auto cancelled = export_project_to_mp4(r, p, out, {64, 36, {30, 1}}, [&](std::uint64_t done, std::uint64_t) {
    if (done >= 3) cancel.cancel();
  }, cancel);
  ASSERT_FALSE(cancelled);
  EXPECT_EQ(cancelled.error().display(), "export cancelled");
  EXPECT_EQ(test_support::read_all(out), precious);
  EXPECT_TRUE(no_staging_left(dir.path()));

  auto broken = p;
  broken.media.begin()->second.path = dir.path() / "missing.mp4";
  renderer_clear_caches(r);  // the decoder opened above would still serve the old file
  const core::CancelToken never;
  auto failed = export_project_to_mp4(r, broken, out, {64, 36, {30, 1}}, {}, never);
  ASSERT_FALSE(failed);
  EXPECT_NE(failed.error().as<RenderError::Decode>(), nullptr) << failed.error().display();
  EXPECT_EQ(test_support::read_all(out), precious);
  EXPECT_TRUE(no_staging_left(dir.path()));

  auto empty = empty_project();
  auto refused = export_project_to_mp4(r, empty, out, {64, 36, {30, 1}}, {}, never);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().display(), "unsupported: nothing to export: the timeline has no frames at this frame rate");
  EXPECT_EQ(test_support::read_all(out), precious);
  EXPECT_TRUE(no_staging_left(dir.path()));
}

// A timeline that switches between plain frames (one clip filling the canvas: passed through,
// or scaled from a smaller source) and composited ones (a text over the clip). Every sampled
// frame of the file matches what the compositor itself draws for that instant.
TEST(Export, PlainAndCompositedFramesBothLookAsTheCompositorDrawsThem) {
  VELMORA_RENDERER_OR_SKIP(r);
  VELMORA_RENDERER_OR_SKIP(reference);
  reference.direct_frames = false;
  test_support::TempDir dir;
  const auto f = make_fixtures(dir.path());
  const fs::path small = dir.path() / "small.mp4";
  ASSERT_TRUE(run("ffmpeg -v error -y -f lavfi -i testsrc2=size=32x18:rate=30:duration=1 -c:v libx264 -pix_fmt "
                  "yuv420p '" + small.string() + "'"));
  auto p = empty_project();
  const auto main = add_track(p, models::TrackKind::Video);
  const auto text = add_track(p, models::TrackKind::Text);
  add_clip(p, main, media_range(add_probed_media(p, f.video), 0, 30), 0, 30);
  add_clip(p, main, media_range(add_probed_media(p, small), 0, 15), 30, 15);
  add_clip(p, text, models::Generator(models::Generator::Text{"Hi", {}}), 10, 10);
  const fs::path out = dir.path() / "switching.mp4";
  ExportStageTimes stages;
  const core::CancelToken never;
  auto frames = export_project_to_mp4(r, p, out, {64, 36, {30, 1}}, {}, never, &stages);
  ASSERT_TRUE(frames) << frames.error().display();
  EXPECT_EQ(*frames, 45u);
  EXPECT_EQ(stages.composited_frames, 10u);
  EXPECT_EQ(stages.direct_frames, 35u);
  EXPECT_EQ(probe_streams(out, "v")["nb_read_frames"], "45");
  // Passed through, composited, back to passed through, scaled from the small source.
  for (int index : {3, 15, 25, 40}) {
    SCOPED_TRACE(index);
    auto drawn = render_output_frame(reference, p, core::RationalTime(index, {30, 1}), 64, 36);
    ASSERT_TRUE(drawn) << drawn.error().display();
    EXPECT_LT(mean_abs_diff(ffmpeg_frame(out, index), drawn->pixels), 12.0);
  }
  // The preview's direct road draws what the compositor draws, give or take the filtering of
  // this tiny, sharp-edged picture.
  for (int index : {3, 40}) {
    SCOPED_TRACE(index);
    auto direct = render_output_frame(r, p, core::RationalTime(index, {30, 1}), 64, 36);
    auto composited = render_output_frame(reference, p, core::RationalTime(index, {30, 1}), 64, 36);
    ASSERT_TRUE(direct && composited);
    EXPECT_LT(mean_abs_diff(direct->pixels, composited->pixels), 6.0);
  }
}

// A decoder that, opened in Gpu mode, hands out its frames as GPU surfaces the compositor
// cannot import (as a hardware decoder would where no importer exists).
class SurfaceDecoder final : public media::VideoDecoder {
 public:
  explicit SurfaceDecoder(std::unique_ptr<media::VideoDecoder> inner) : inner_(std::move(inner)) {}
  const media::VideoInfo& info() const override { return inner_->info(); }
  core::Result<void, core::DecodeError> seek(core::RationalTime t) override { return inner_->seek(t); }
  media::FrameResult next_frame() override { return on_gpu(inner_->next_frame()); }
  media::FrameResult frame_at(core::RationalTime t) override { return on_gpu(inner_->frame_at(t)); }
  media::FrameResult frame_near(core::RationalTime t) override { return on_gpu(inner_->frame_near(t)); }

 private:
  static media::FrameResult on_gpu(media::FrameResult got) {
    if (got && got.value()) {
      got.value()->payload = media::FramePayload::gpu(media::make_gpu_surface(media::SurfaceKind::D3D11Texture2D, {}));
    }
    return got;
  }
  std::unique_ptr<media::VideoDecoder> inner_;
};

// The first frame the compositor cannot take from the decoders switches the export to software
// decoding, as the renderer does for single frames; every frame still comes out, as drawn.
TEST(Export, GpuFramesTheCompositorRefusesAreDecodedAgainInSoftware) {
  RendererOptions options;
  int gpu_opens = 0;
  options.open_decoder = [&gpu_opens](const std::string& path, media::DecodeMode mode)
      -> core::Result<std::unique_ptr<media::VideoDecoder>, core::DecodeError> {
    auto opened = media::open_video_decoder(path, mode);
    if (!opened || mode == media::DecodeMode::Cpu) return opened;
    ++gpu_opens;
    return std::unique_ptr<media::VideoDecoder>(std::make_unique<SurfaceDecoder>(std::move(*opened)));
  };
  VELMORA_RENDERER_OR_SKIP(r, options);
  VELMORA_RENDERER_OR_SKIP(reference);
  reference.direct_frames = false;
  test_support::TempDir dir;
  const auto f = make_fixtures(dir.path());
  auto p = empty_project();
  add_clip(p, add_track(p, models::TrackKind::Video), media_range(add_probed_media(p, f.video), 0, 30), 0, 30);
  const fs::path out = dir.path() / "software.mp4";
  const core::CancelToken never;
  auto frames = export_project_to_mp4(r, p, out, {64, 36, {30, 1}}, {}, never);
  ASSERT_TRUE(frames) << frames.error().display();
  EXPECT_EQ(*frames, 30u);
  EXPECT_EQ(r.decode_mode, media::DecodeMode::Cpu);
  EXPECT_EQ(gpu_opens, 1);
  EXPECT_EQ(probe_streams(out, "v")["nb_read_frames"], "30");
  for (int index : {0, 20}) {
    SCOPED_TRACE(index);
    auto drawn = render_output_frame(reference, p, core::RationalTime(index, {30, 1}), 64, 36);
    ASSERT_TRUE(drawn) << drawn.error().display();
    EXPECT_LT(mean_abs_diff(ffmpeg_frame(out, index), drawn->pixels), 12.0);
  }
}

// Records what the export loop hands it; refuses the video frame numbered `fail_at`.
class RecordingEncoder : public media::VideoEncoder {
 public:
  explicit RecordingEncoder(std::optional<std::int64_t> fail_at) : fail_at_(fail_at) {}
  core::Result<void, core::EncodeError> write_video_frame(const media::DecodedFrame& frame) override {
    EXPECT_FALSE(finished);
    frames.push_back(frame.pts.value);
    if (fail_at_ && frame.pts.value == *fail_at_) return core::err(core::EncodeError::encode("disk full"));
    return {};
  }
  core::Result<void, core::EncodeError> write_audio_block(std::span<const float> samples,
                                                          core::RationalTime start) override {
    EXPECT_EQ(start.value, next_sample) << "audio blocks must follow each other without gaps";
    next_sample = start.value + static_cast<std::int64_t>(samples.size() / 2);
    ++audio_blocks;
    return {};
  }
  core::Result<void, core::EncodeError> finish() override {
    finished = true;
    return {};
  }
  std::vector<std::int64_t> frames;
  std::int64_t next_sample = 0;
  std::size_t audio_blocks = 0;
  bool finished = false;

 private:
  std::optional<std::int64_t> fail_at_;
};

// The encoder runs beside the renderer; it must still see every frame once, in order, and its
// first failure must be the export's answer even when a cancel or later frame came after it.
TEST(Export, EncoderSeesFramesInOrderAndItsFailureStopsTheExport) {
  VELMORA_RENDERER_OR_SKIP(r);
  test_support::TempDir dir;
  const auto p = full_project(make_fixtures(dir.path()));
  const std::vector<std::int64_t> all = [] {
    std::vector<std::int64_t> v(30);
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<std::int64_t>(i);
    return v;
  }();
  struct Case {
    const char* name;
    std::optional<std::int64_t> fail_at;
    std::uint64_t cancel_at;  // 30: never
    std::vector<std::int64_t> written;
    const char* error;  // nullptr: success
  };
  const Case cases[] = {
      {"complete", std::nullopt, 30, all, nullptr},
      {"cancelled", std::nullopt, 3, {0, 1, 2}, "export cancelled"},
      {"encoder fails", 4, 30, {0, 1, 2, 3, 4}, "encode error: encode failed: disk full"},
      {"encoder fails before a cancel", 2, 3, {0, 1, 2}, "encode error: encode failed: disk full"},
      {"last frame refused", 29, 30, all, "encode error: encode failed: disk full"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingEncoder enc(c.fail_at);
    std::vector<std::uint64_t> reported;
    core::CancelToken cancel;
    auto done = encode_project_frames(r, p, enc, {64, 36, {30, 1}}, [&](std::uint64_t i, std::uint64_t total) {
      EXPECT_EQ(total, 30u);
      reported.push_back(i);
      if (i == total) {
        EXPECT_TRUE(enc.finished) << "completion is reported after the file is finished";
      }
      if (i >= c.cancel_at) cancel.cancel();
    }, cancel);
    EXPECT_EQ(enc.frames, c.written);
    for (std::size_t k = 1; k < reported.size(); ++k) EXPECT_EQ(reported[k], reported[k - 1] + 1);
    if (c.error == nullptr) {
      ASSERT_TRUE(done) << done.error().display();
      EXPECT_EQ(*done, 30u);
      EXPECT_TRUE(enc.finished);
      EXPECT_EQ(enc.audio_blocks, 30u);
      EXPECT_EQ(enc.next_sample, 48000);
      ASSERT_FALSE(reported.empty());
      EXPECT_EQ(reported.back(), 30u);
    } else {
      ASSERT_FALSE(done);
      EXPECT_EQ(done.error().display(), c.error);
      EXPECT_FALSE(enc.finished);
      EXPECT_EQ(enc.audio_blocks, static_cast<std::size_t>(std::max<std::int64_t>(c.fail_at.value_or(c.cancel_at), 0)));
    }
  }
}

TEST(Render, RotatedPhoneClipFillsItsCanvasUpright) {
  VELMORA_RENDERER_OR_SKIP(r);
  test_support::TempDir dir;
  const fs::path plain = dir.path() / "plain.mp4", rotated = dir.path() / "rotated.mp4";
  // Stored landscape (red left, blue right), shown a quarter turn clockwise: a portrait picture.
  ASSERT_TRUE(run("ffmpeg -v error -y -f lavfi -i color=red:s=64x36:d=1:r=30 -vf "
                  "'drawbox=x=32:y=0:w=32:h=36:color=blue:t=fill' -c:v libx264 -pix_fmt yuv420p '" +
                  plain.string() + "'"));
  ASSERT_TRUE(run("ffmpeg -v error -y -i '" + plain.string() + "' -c copy -metadata:s:v:0 rotate=90 '" +
                  rotated.string() + "'"));
  auto p = empty_project({30, 1}, models::CanvasAspect::Auto);
  const auto v = add_track(p, models::TrackKind::Video);
  const auto m = add_probed_media(p, rotated);
  ASSERT_EQ(p.media.at(m).width, 36u);
  ASSERT_EQ(p.media.at(m).height, 64u);
  add_clip(p, v, media_range(m, 0, 30), 0, 30);
  auto frame = render_canvas_frame(r, p, core::RationalTime(5, {30, 1}));
  ASSERT_TRUE(frame) << frame.error().display();
  ASSERT_EQ(frame->width, 36u);
  ASSERT_EQ(frame->height, 64u);
  EXPECT_LT(mean_abs_diff(ffmpeg_frame(rotated, 5), frame->pixels), 12.0);
}

TEST(Render, OpenDecodersAreBoundedLeastRecentlyUsedFirst) {
  RendererOptions options;
  options.decoder_limit = 2;
  int opens = 0;
  options.open_decoder = [&opens](const std::string& path, media::DecodeMode mode) {
    opens += 1;
    return media::open_video_decoder(path, mode);
  };
  VELMORA_RENDERER_OR_SKIP(r, options);
  test_support::TempDir dir;
  const auto f = make_fixtures(dir.path());
  // Three clips one after the other: each frame needs one decoder, and two stay open.
  auto p = empty_project();
  std::vector<models::MediaId> media;
  for (int i = 0; i < 3; ++i) {
    const auto t = add_track(p, models::TrackKind::Video);
    media.push_back(add_probed_media(p, f.video));
    add_clip(p, t, media_range(media.back(), 0, 30), 30 * i, 30);
  }
  for (int tick : {0, 30, 60}) {
    auto frame = render_output_frame(r, p, core::RationalTime(tick, {30, 1}), 64, 36);
    ASSERT_TRUE(frame) << frame.error().display();
    EXPECT_LE(r.decoders.size(), 2u);
    EXPECT_EQ(r.decoder_index.size(), r.decoders.size());
  }
  EXPECT_EQ(r.decoders.size(), 2u);
  EXPECT_EQ(r.decoders.front().key.media, media[2]);  // the most recent first
  EXPECT_EQ(r.decoders.back().key.media, media[1]);
  renderer_forget_media(r, media[2]);
  EXPECT_EQ(r.decoders.size(), 1u);

  // Three clips at once: the bound grows to what one frame needs, so playing on opens nothing
  // more (a smaller bound would close and reopen decoders on every frame).
  renderer_clear_caches(r);
  opens = 0;
  auto together = empty_project();
  for (int i = 0; i < 3; ++i) {
    const auto t = add_track(together, models::TrackKind::Video);
    auto& clip = add_clip(together, t, media_range(add_probed_media(together, f.video), 0, 30), 0, 30);
    // Half transparent, so every layer shows (an opaque top layer would hide the others).
    clip.transform.opacity = models::Param<float>::constant(0.5f);
  }
  for (int tick : {0, 1, 2, 3}) {
    auto frame = render_output_frame(r, together, core::RationalTime(tick, {30, 1}), 64, 36);
    ASSERT_TRUE(frame) << frame.error().display();
    EXPECT_EQ(r.decoders.size(), 3u);
  }
  EXPECT_EQ(opens, 3);
  EXPECT_EQ(r.decoder_limit, 3u);

  // A media that is not in the pool fails the frame and leaves no decoder behind.
  renderer_clear_caches(r);
  auto failed = media_video_frame(r, p, models::MediaId(77), 0, core::RationalTime(0, {30, 1}), false);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().display(), "media MediaId(77) is not in the project media pool");
  EXPECT_TRUE(r.decoders.empty());
}

TEST(Render, LutFilesThatCannotBeUsedAreWarnedAboutOnce) {
  VELMORA_RENDERER_OR_SKIP(r);
  test_support::TempDir dir;
  const fs::path missing = dir / "missing.cube";
  const fs::path latin1 = dir / "latin1.cube";
  const fs::path garbled = dir / "garbled.cube";
  const fs::path stray = dir / "stray.cube";
  // "TITLE "Caf\xe9"": a Latin-1 title, not UTF-8 text.
  std::ofstream(latin1) << "TITLE \"Caf\xe9\"\nLUT_3D_SIZE 2\n0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n";
  std::ofstream(garbled) << "LUT_3D_SIZE two\n";
  std::ofstream(stray) << "LUT_3D_SIZE 2\n0 0 0\xa0\n";  // a stray byte in the table itself
  auto p = empty_project();
  for (const fs::path& lut : {missing, latin1, garbled, stray}) {
    const auto t = add_track(p, models::TrackKind::Text);
    models::Generator::Shape shape;
    shape.shape = models::Shape::Ellipse{};
    auto& c = add_clip(p, t, models::Generator(shape), 0, 30);
    c.lut = models::Lut{lut.string(), 1.0f};
  }
  core::LogCapture logs;
  for (int tick : {0, 1}) {
    auto frame = render_output_frame(r, p, core::RationalTime(tick, {30, 1}), 64, 36);
    ASSERT_TRUE(frame) << frame.error().display();
  }
  std::vector<std::string> warnings;
  for (const auto& rec : logs.records()) {
    if (rec.level == core::LogLevel::Warn && rec.message.rfind("LUT '", 0) == 0) warnings.push_back(rec.message);
  }
  ASSERT_EQ(warnings.size(), 4u);
  EXPECT_EQ(warnings[0], "LUT '" + missing.string() + "' failed to read: No such file or directory (os error 2)");
  EXPECT_EQ(warnings[1], "LUT '" + latin1.string() + "' failed to read: stream did not contain valid UTF-8");
  EXPECT_EQ(warnings[2].rfind("LUT '" + garbled.string() + "' failed to parse: ", 0), 0u) << warnings[2];
  EXPECT_EQ(warnings[3], "LUT '" + stray.string() + "' failed to read: stream did not contain valid UTF-8");
}

}  // namespace
}  // namespace velmora::render
