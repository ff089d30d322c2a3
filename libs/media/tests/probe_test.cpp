#include "velmora/media/probe.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "fixtures.hpp"

namespace velmora::media {
namespace {

using core::Rational;
using testing::fixture;
using testing::temp_path;
using testing::write_bytes;

std::vector<std::uint8_t> bytes_of(std::string_view s) { return std::vector<std::uint8_t>(s.begin(), s.end()); }

TEST(SniffImageContainer, SignaturesInTheirFixedOrder) {
  using namespace std::string_view_literals;
  const std::pair<std::string_view, std::optional<ImageContainer>> cases[] = {
      {"\x89PNG\r\n\x1a\n"sv, ImageContainer::Png},
      {"\x89PNG\r\n\x1a"sv, std::nullopt},
      {"\xFF\xD8\xFF"sv, ImageContainer::Jpeg},
      {"RIFF\0\0\0\0WEBPVP8 "sv, ImageContainer::WebP},
      {"RIFF\0\0\0\0WAVEfmt "sv, std::nullopt},
      {"GIF87a"sv, ImageContainer::Gif},
      {"GIF89a"sv, ImageContainer::Gif},
      {"II*\0"sv, ImageContainer::Tiff},
      {"MM\0*"sv, ImageContainer::Tiff},
      {"BM"sv, ImageContainer::Bmp},
      {"B"sv, std::nullopt},
      {""sv, std::nullopt},
      {"\0\0\0\x18" "ftypheic"sv, ImageContainer::Heif},
      {"\0\0\0\x18" "ftypavif"sv, ImageContainer::Heif},
      {"\0\0\0\x18" "ftypmif1"sv, ImageContainer::Heif},
      {"\0\0\0\x18" "ftypisom"sv, std::nullopt},
      {"\0\0\0\x18" "ftypmp42"sv, std::nullopt},
      {"\0\0\0\x18" "ftyphei"sv, std::nullopt},
  };
  for (const auto& [data, expected] : cases) {
    EXPECT_EQ(sniff_image_container(bytes_of(data)), expected) << data.size() << " bytes";
  }
  EXPECT_EQ(image_container_name(ImageContainer::WebP), "WebP");
  EXPECT_EQ(image_container_name(ImageContainer::Heif), "Heif");
}

TEST(ProbeMediaFile, VideoAudioAndStills) {
  struct Case {
    std::string name;
    MediaProbe expected;
  };
  const Case cases[] = {
      {"av.mp4", MediaProbe{64, 36, Rational(30, 1), 30, true, false}},
      {"video_only.mp4", MediaProbe{64, 36, Rational(30, 1), 30, false, false}},
      {"rotated.mp4", MediaProbe{36, 64, Rational(30, 1), 30, false, false}},
      {"tall.mp4", MediaProbe{64, 1080, Rational(30, 1), 3, false, false}},
      {"tone44k.wav", MediaProbe{0, 0, Rational(1000, 1), 1000, true, false}},
      {"still.png", MediaProbe{32, 18, Rational(1000, 1), 0, false, true}},
      {"still.jpg", MediaProbe{32, 18, Rational(1000, 1), 0, false, true}},
  };
  for (const auto& c : cases) {
    auto p = probe_media_file(fixture(c.name));
    ASSERT_TRUE(p.has_value()) << c.name << ": " << p.error().display();
    EXPECT_EQ(p.value(), c.expected) << c.name << ": " << p.value().width << "x" << p.value().height << " "
                                     << p.value().frame_rate.num << "/" << p.value().frame_rate.den << " "
                                     << p.value().duration;
  }
  // A fragmented file's length comes from its fragments (the AAC track ends a little later).
  auto fragmented = probe_media_file(fixture("fragmented.mp4"));
  ASSERT_TRUE(fragmented.has_value()) << fragmented.error().display();
  EXPECT_EQ(fragmented.value().frame_rate, Rational(30, 1));
  EXPECT_NEAR(static_cast<double>(fragmented.value().duration), 30.0, 1.0);
  // MP3 length comes from its header; the cover picture is not video.
  auto mp3 = probe_media_file(fixture("cover.mp3"));
  ASSERT_TRUE(mp3.has_value()) << mp3.error().display();
  EXPECT_EQ(mp3.value().width, 0u);
  EXPECT_TRUE(mp3.value().has_audio);
  EXPECT_EQ(mp3.value().frame_rate, Rational(1000, 1));
  EXPECT_NEAR(static_cast<double>(mp3.value().duration), 1000.0, 60.0);
  // Without a header frame the length is estimated from the bit rate.
  auto plain = probe_media_file(fixture("plain.mp3"));
  ASSERT_TRUE(plain.has_value()) << plain.error().display();
  EXPECT_NEAR(static_cast<double>(plain.value().duration), 2000.0, 80.0);
}

TEST(ProbeMediaFile, FailuresNameThePathAndTheKind) {
  const std::string bmp = temp_path("two.bmp");
  write_bytes(bmp, {'B', 'M'});
  const std::string empty = temp_path("empty.mp4");
  write_bytes(empty, {});
  const std::string broken_png = temp_path("broken.png");
  write_bytes(broken_png, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H'});
  const std::string fifo = temp_path("pipe.mp4");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string heif = temp_path("photo.avif");
  write_bytes(heif, bytes_of(std::string_view("\0\0\0\x18" "ftypavif\0\0\0\0", 16)));
  struct Case {
    std::string path;
    std::string display;
  };
  const Case cases[] = {
      {bmp, "unsupported: " + bmp + ": no portable decoder for Bmp stills on this platform"},
      {heif, "unsupported: " + heif + ": no portable decoder for Heif stills on this platform"},
      {fixture("anim.gif"), "unsupported: " + fixture("anim.gif") + ": no portable decoder for Gif stills on this platform"},
      {empty, "unsupported: FFmpeg does not recognize this container format"},
      {broken_png, "failed to open source: " + broken_png + ": unexpected end of data"},
      {fifo, "failed to open source: byte-stream open failed (not a regular file); URL open failed (not a regular "
             "file)"},
  };
  for (const auto& c : cases) {
    auto p = probe_media_file(c.path);
    ASSERT_FALSE(p.has_value()) << c.path;
    EXPECT_EQ(p.error().display(), c.display);
  }
}

TEST(ProbeImageDimensions, RefusesFilesThatAreNoImage) {
  auto r = probe_image_dimensions(fixture("av.mp4"));
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().display(), "failed to open source: " + fixture("av.mp4") + ": not a recognized still image");
  const std::string missing = temp_path("missing.png");
  auto io = read_image_dimensions(missing, ImageContainer::Png);
  ASSERT_FALSE(io.has_value());
  EXPECT_EQ(io.error().display(), "source i/o error: " + missing + ": No such file or directory");
  auto jpeg = read_image_dimensions(missing, ImageContainer::Jpeg);
  ASSERT_FALSE(jpeg.has_value());
  EXPECT_EQ(jpeg.error().display(), "source i/o error: " + missing + ": No such file or directory");
}

}  // namespace
}  // namespace velmora::media
