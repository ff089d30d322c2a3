#include "velmora/media/lottie.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fixtures.hpp"

namespace velmora::media {
namespace {

// A red box filling the composition whose opacity rises linearly from 0 at `ip` to 100 at `op`.
std::string lottie_json(double w, double h, double fr, double ip, double op) {
  auto n = [](double v) {
    return v == std::floor(v) ? std::to_string(static_cast<long long>(v)) : std::to_string(v);
  };
  return R"({"v":"5.5.2","fr":)" + n(fr) + R"(,"ip":)" + n(ip) + R"(,"op":)" + n(op) + R"(,"w":)" + n(w) +
         R"(,"h":)" + n(h) + R"(,"nm":"t","ddd":0,"assets":[],"layers":[{"ddd":0,"ind":1,"ty":4,"nm":"box","sr":1,
  "ks":{"o":{"a":1,"k":[{"t":)" + n(ip) + R"(,"s":[0],"i":{"x":[1],"y":[1]},"o":{"x":[0],"y":[0]}},{"t":)" + n(op) +
         R"(,"s":[100]}]},"r":{"a":0,"k":0},"p":{"a":0,"k":[0,0,0]},"a":{"a":0,"k":[0,0,0]},
  "s":{"a":0,"k":[100,100,100]}},"ao":0,"shapes":[{"ty":"gr","it":[
  {"ty":"rc","d":1,"s":{"a":0,"k":[)" + n(2 * w) + "," + n(2 * h) + R"(]},"p":{"a":0,"k":[0,0]},"r":{"a":0,"k":0}},
  {"ty":"fl","c":{"a":0,"k":[1,0,0,1]},"o":{"a":0,"k":100},"r":1},
  {"ty":"tr","p":{"a":0,"k":[0,0]},"a":{"a":0,"k":[0,0]},"s":{"a":0,"k":[100,100]},"r":{"a":0,"k":0},"o":{"a":0,"k":100}}]}],
  "ip":0,"op":100000,"st":0,"bm":0}]})";
}

TEST(Lottie, RenderSizeAndSampling) {
  struct Case {
    double w, h, fr, ip, op;
    std::uint32_t width, height;
    double sample_rate, duration;
    std::uint64_t frames;
  };
  const Case cases[] = {
      {1080, 1920, 30, 0, 60, 288, 512, 20, 2.0, 40},
      {512, 512, 12, 0, 24, 512, 512, 12, 2.0, 24},
      {513, 100, 30, 0, 60, 512, 100, 20, 2.0, 40},
      {100, 50, 30, 5, 5, 100, 50, 20, 0.0, 1},
  };
  for (const auto& c : cases) {
    auto a = parse_lottie(lottie_json(c.w, c.h, c.fr, c.ip, c.op));
    ASSERT_TRUE(a.has_value()) << a.error().display();
    EXPECT_EQ(a.value().width, c.width) << c.w << "x" << c.h;
    EXPECT_EQ(a.value().height, c.height) << c.w << "x" << c.h;
    EXPECT_EQ(a.value().sample_rate, c.sample_rate);
    EXPECT_EQ(a.value().duration, c.duration);
    EXPECT_EQ(a.value().frame_count, c.frames);
  }
}

TEST(Lottie, TimesLoopOverTheLength) {
  auto a = parse_lottie(lottie_json(100, 50, 30, 0, 60)).value();
  const std::pair<double, std::uint64_t> cases[] = {
      {0.0, 0}, {0.5, 10}, {2.5, 10}, {1.99, 39}, {-3.0, 0}, {std::nan(""), 0}, {4.0, 0}};
  for (const auto& [t, frame] : cases) EXPECT_EQ(lottie_frame_index(a, t), frame) << t;
  auto single = parse_lottie(lottie_json(100, 50, 30, 7, 7)).value();
  EXPECT_EQ(lottie_frame_index(single, 1.25), 0u);
}

TEST(Lottie, RendersStraightAlphaAtTheComposedFrame) {
  // ip 10, op 70 at 30 fps; sampled frame 20 shows composition frame 10 + 20 / 20 × 30 = 40,
  // halfway through the fade.
  auto a = parse_lottie(lottie_json(100, 50, 30, 10, 70)).value();
  auto first = render_lottie_frame(a, 0);
  ASSERT_TRUE(first.has_value()) << first.error().display();
  EXPECT_EQ(first.value().width, 100u);
  EXPECT_EQ(first.value().height, 50u);
  EXPECT_EQ(first.value().pixels[50 * 4 * 25 + 3], 0);
  auto middle = render_lottie_frame(a, 20);
  ASSERT_TRUE(middle.has_value());
  const std::uint8_t* px = middle.value().pixels.data() + (25 * 100 + 50) * 4;
  EXPECT_NEAR(px[3], 128, 3);
  EXPECT_EQ(px[0], 255);  // straight colour, not premultiplied
  EXPECT_EQ(px[1], 0);
  auto past = render_lottie_frame(a, 1000);  // limited to the last frame
  ASSERT_TRUE(past.has_value());
  EXPECT_GT(past.value().pixels[(25 * 100 + 50) * 4 + 3], 240);
}

TEST(Lottie, RefusesBrokenDocumentsWithTheFixedTexts) {
  const std::pair<std::string, std::string> cases[] = {
      {lottie_json(100, 50, 0, 0, 60), "decode failed: lottie: composition has a degenerate timebase"},
      {lottie_json(100, 50, -5, 0, 60), "decode failed: lottie: composition has a degenerate timebase"},
      {lottie_json(0, 50, 30, 0, 60), "decode failed: lottie: composition has zero dimensions"},
      {"", "failed to open source: lottie: EOF while parsing a value at line 1 column 0"},
      {"[1, 2]", "failed to open source: lottie: expected a Lottie composition object"},
      {R"({"w": 10, "h": 10, "fr": 30, "ip": 0})", "failed to open source: lottie: missing field `op`"},
  };
  for (const auto& [json, display] : cases) {
    auto a = parse_lottie(json);
    ASSERT_FALSE(a.has_value()) << display;
    EXPECT_EQ(a.error().display(), display);
  }
}

TEST(Lottie, FilesAreReadWholeOnlyWhenRegularAndUtf8) {
  const std::string good = testing::temp_path("sticker.json");
  const std::string json = lottie_json(64, 64, 25, 0, 50);
  testing::write_bytes(good, std::vector<std::uint8_t>(json.begin(), json.end()));
  auto loaded = load_lottie_file(good);
  ASSERT_TRUE(loaded.has_value()) << loaded.error().display();
  EXPECT_EQ(loaded.value().frame_count, 40u);

  const std::string latin1 = testing::temp_path("latin1.json");
  testing::write_bytes(latin1, {'{', '"', 0xE9, '"', '}'});
  const std::string fifo = testing::temp_path("pipe.json");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string missing = testing::temp_path("missing.json");
  const std::pair<std::string, std::string> cases[] = {
      {latin1, "source i/o error: lottie " + latin1 + ": stream did not contain valid UTF-8"},
      {fifo, "source i/o error: lottie " + fifo + ": not a regular file"},
      {missing, "source i/o error: lottie " + missing + ": No such file or directory"},
  };
  for (const auto& [path, display] : cases) {
    auto a = load_lottie_file(path);
    ASSERT_FALSE(a.has_value()) << path;
    EXPECT_EQ(a.error().display(), display);
  }
}

}  // namespace
}  // namespace velmora::media
