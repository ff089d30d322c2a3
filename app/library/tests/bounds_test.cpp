// Outside files are measured before anything decodes them, and the workers' memory stays
// bounded: pictures by their header, least recently used entries pushed out of the stores.

#include <zlib.h>

#include "bounded_picture.hpp"
#include "fixture.hpp"
#include "lru.hpp"

namespace velmora::library {
namespace {

using namespace testing;

void put_u32(std::string& out, std::uint32_t v) {
  for (int i = 3; i >= 0; --i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void put_chunk(std::string& png, const std::string& type, const std::string& data) {
  put_u32(png, static_cast<std::uint32_t>(data.size()));
  const std::string body = type + data;
  png += body;
  put_u32(png, static_cast<std::uint32_t>(::crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// A PNG whose header announces width × height; its pixel data is empty and never reached.
std::string png_header(std::uint32_t width, std::uint32_t height) {
  std::string ihdr;
  put_u32(ihdr, width);
  put_u32(ihdr, height);
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA
  std::string png("\x89PNG\r\n\x1a\n", 8);
  put_chunk(png, "IHDR", ihdr);
  put_chunk(png, "IDAT", "");
  put_chunk(png, "IEND", "");
  return png;
}

TEST(BoundedPicture, MeasuredBeforeDecoding) {
  test_support::TempDir dir("bounds");
  const std::pair<std::pair<std::uint32_t, std::uint32_t>, std::string> refused[] = {
      {{8193, 1}, "picture of 8193x1 exceeds the limit of 8192 pixels a side and 67108864 pixels"},
      {{8000, 8400}, "picture of 8000x8400 exceeds the limit of 8192 pixels a side and 67108864 pixels"},
  };
  for (const auto& [size, message] : refused) {
    test_support::write_file(dir / "p.png", png_header(size.first, size.second));
    auto r = load_bounded_picture(dir / "p.png");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), message);
  }
  test_support::write_file(dir / "big.png", std::string(kPictureFileLimit + 1, 'x'));
  EXPECT_FALSE(load_bounded_picture(dir / "big.png"));
  test_support::write_file(dir / "text.png", "just text");
  EXPECT_EQ(load_bounded_picture(dir / "text.png").error(),
            "failed to open source: embedded image: not a recognized image container");
  ASSERT_TRUE(make_still(dir / "ok.png", 6, 4));
  auto ok = load_bounded_picture(dir / "ok.png");
  ASSERT_TRUE(ok) << ok.error();
  EXPECT_EQ(ok->width, 6U);
}

TEST(LruMap, ForgetsTheLeastRecentlyUsedPastItsBudget) {
  std::vector<int> dropped;
  LruMap<int, std::string> m(10, [](const std::string& s) { return s.size(); },
                             [&dropped](const int& k, std::string&) { dropped.push_back(k); });
  m.put(1, "aaaa");
  m.put(2, "bbbb");
  ASSERT_NE(m.find(1), nullptr);  // 1 is now the most recent
  m.put(3, "cccc");               // 12 > 10: 2 goes
  EXPECT_EQ(dropped, std::vector<int>{2});
  EXPECT_EQ(m.find(2), nullptr);
  m.put(4, std::string(50, 'x'));  // larger than the budget alone: kept, everything else goes
  EXPECT_EQ(m.size(), 1U);
  EXPECT_NE(m.find(4), nullptr);
  m.erase(4);
  EXPECT_EQ(m.total_cost(), 0U);
}

}  // namespace
}  // namespace velmora::library
