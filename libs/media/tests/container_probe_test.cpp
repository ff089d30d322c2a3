#include "velmora/media/container_probe.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "fixtures.hpp"

namespace velmora::media {
namespace {

using Bytes = std::vector<std::uint8_t>;

void put32(Bytes& b, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
}
void put64(Bytes& b, std::uint64_t v) {
  put32(b, static_cast<std::uint32_t>(v >> 32));
  put32(b, static_cast<std::uint32_t>(v));
}
Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
Bytes box(const char* type, const Bytes& payload) {
  Bytes b;
  put32(b, static_cast<std::uint32_t>(payload.size() + 8));
  b.insert(b.end(), type, type + 4);
  b.insert(b.end(), payload.begin(), payload.end());
  return b;
}
// A full box: version, 24-bit flags, then 32-bit fields.
Bytes full(const char* type, std::uint8_t version, std::uint32_t flags, std::initializer_list<std::uint32_t> fields) {
  Bytes p{version, static_cast<std::uint8_t>(flags >> 16), static_cast<std::uint8_t>(flags >> 8),
          static_cast<std::uint8_t>(flags)};
  for (auto f : fields) put32(p, f);
  return box(type, p);
}

Bytes ftyp() { return box("ftyp", {'i', 's', 'o', 'm', 0, 0, 0, 0}); }
// mvhd v0: creation, modification, timescale (offset 12), duration (offset 16).
Bytes mvhd(std::uint32_t timescale, std::uint32_t duration) { return full("mvhd", 0, 0, {0, 0, timescale, duration}); }
// A track with tkhd v0 (id at offset 12) and, optionally, an mdhd timescale.
Bytes trak(std::uint32_t id, std::optional<std::uint32_t> timescale, std::uint8_t mdhd_version = 0) {
  Bytes mdia;
  if (timescale) {
    mdia = mdhd_version == 1 ? full("mdhd", 1, 0, {0, 0, 0, 0, *timescale, 0, 0})
                             : full("mdhd", 0, 0, {0, 0, *timescale, 0});
  }
  return box("trak", cat({full("tkhd", 0, 0, {0, 0, id, 0}), box("mdia", mdia)}));
}
Bytes trex(std::uint32_t id, std::uint32_t default_duration) {
  return box("mvex", full("trex", 0, 0, {id, 1, default_duration, 0, 0}));
}
Bytes tfhd(std::uint32_t id, std::optional<std::uint32_t> default_duration = std::nullopt) {
  if (!default_duration) return full("tfhd", 0, 0, {id});
  // Base data offset present (8 bytes) before the default duration.
  return full("tfhd", 0, 0x000009, {id, 0, 0, *default_duration});
}
Bytes trun_default(std::uint32_t count) { return full("trun", 0, 0, {count}); }
Bytes trun_durations(std::initializer_list<std::uint32_t> durations) {
  // Data offset present, then per sample: duration and size.
  std::vector<std::uint32_t> fields{static_cast<std::uint32_t>(durations.size()), 0};
  for (auto d : durations) {
    fields.push_back(d);
    fields.push_back(100);
  }
  Bytes p{0, 0x00, 0x03, 0x01};
  for (auto f : fields) put32(p, f);
  return box("trun", p);
}
Bytes tfdt(std::uint64_t base) {
  Bytes p{1, 0, 0, 0};
  put64(p, base);
  return box("tfdt", p);
}
Bytes moof(std::initializer_list<Bytes> traf_children) { return box("moof", box("traf", cat(traf_children))); }

std::optional<std::int64_t> probe(const Bytes& file) {
  const std::string path = testing::temp_path("probe.mp4");
  testing::write_bytes(path, file);
  auto r = probe_container_duration(path);
  if (r) {
    EXPECT_EQ(r->rate, (core::Rational{10000000, 1}));
  }
  return r ? std::optional<std::int64_t>(r->value) : std::nullopt;
}

const Bytes kVideoMoov = box("moov", cat({mvhd(1000, 0), trak(1, 90'000), trex(1, 3000)}));

TEST(ContainerProbe, MovieHeaderAndFragmentRuns) {
  struct Case {
    const char* name;
    Bytes file;
    std::optional<std::int64_t> expected;
  };
  const Case cases[] = {
      {"progressive", cat({ftyp(), box("moov", mvhd(1000, 90'000))}), 900'000'000},
      {"runs from trex default and per-sample durations",
       cat({ftyp(), kVideoMoov, moof({tfhd(1), trun_default(150)}), moof({tfhd(1), trun_durations({225'000, 225'000})})}),
       100'000'000},
      {"later audio track wins",
       cat({ftyp(), box("moov", cat({mvhd(1000, 0), trak(1, 90'000), trak(2, 48'000)})),
            moof({tfhd(1, 3000), trun_default(300)}), moof({tfhd(2, 1024), trun_default(500)})}),
       106'666'666},
      {"tfhd default beats trex", cat({ftyp(), kVideoMoov, moof({tfhd(1, 6000), trun_default(150)})}), 100'000'000},
      {"tfdt sets the cursor", cat({ftyp(), kVideoMoov, moof({tfhd(1), tfdt(450'000), trun_default(150)})}),
       100'000'000},
      {"version-1 mdhd",
       cat({ftyp(), box("moov", cat({mvhd(1000, 0), trak(1, 90'000, 1)})), moof({tfhd(1, 3000), trun_default(300)})}),
       100'000'000},
      {"no default duration anywhere",
       cat({ftyp(), box("moov", cat({mvhd(1000, 0), trak(1, 90'000)})), moof({tfhd(1), trun_default(10)})}),
       std::nullopt},
      {"trun before tfhd", cat({ftyp(), kVideoMoov, moof({trun_default(10), tfhd(1)})}), std::nullopt},
      {"tfdt before tfhd", cat({ftyp(), kVideoMoov, moof({tfdt(0), tfhd(1)})}), std::nullopt},
      {"track without mdhd does not count",
       cat({ftyp(), box("moov", cat({mvhd(1000, 0), trak(1, std::nullopt)})), moof({tfhd(1, 3000), trun_default(3)})}),
       std::nullopt},
      {"zero length", cat({ftyp(), box("moov", mvhd(1000, 0))}), std::nullopt},
      {"unknown first box", cat({box("RIFF", {0, 0, 0, 0}), box("moov", mvhd(1000, 1000))}), std::nullopt},
      {"unknown box after a known one", cat({ftyp(), box("junk", {1, 2}), box("moov", mvhd(1000, 1000))}),
       10'000'000},
      {"box running past the end", cat({ftyp(), Bytes{0, 0, 1, 0, 'm', 'd', 'a', 't'}}), std::nullopt},
      {"seven stray bytes", cat({ftyp(), box("moov", mvhd(1000, 1000)), Bytes(7, 0xEE)}), 10'000'000},
      {"empty mvhd", cat({ftyp(), box("moov", box("mvhd", {}))}), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(probe(c.file), c.expected) << c.name;
}

TEST(ContainerProbe, MovieBoxOfAtMost64MiBIsRead) {
  for (std::uint64_t extra : {0u, 1u}) {
    const std::uint64_t payload = (64ull << 20) + extra;
    Bytes head;
    put32(head, static_cast<std::uint32_t>(payload + 8));
    head.insert(head.end(), {'m', 'o', 'o', 'v'});
    const Bytes header = mvhd(1000, 5000);
    head.insert(head.end(), header.begin(), header.end());
    const std::string path = testing::temp_path("big.mp4");
    testing::write_bytes(path, cat({ftyp(), head}));
    // The rest of the payload is a hole of zeros: one child box running to the end.
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(ftyp().size() + 8 + payload)), 0);
    auto r = probe_container_duration(path);
    if (extra == 0) {
      ASSERT_TRUE(r.has_value());
      EXPECT_EQ(r->value, 50'000'000);
    } else {
      EXPECT_FALSE(r.has_value());
    }
  }
}

TEST(ContainerProbe, RealFragmentedFileAndNonFiles) {
  auto r = probe_container_duration(testing::fixture("fragmented.mp4"));
  ASSERT_TRUE(r.has_value());
  EXPECT_NEAR(static_cast<double>(r->value), 10'000'000.0, 500'000.0);
  EXPECT_FALSE(probe_container_duration(testing::temp_path("absent.mp4")).has_value());
  EXPECT_FALSE(probe_container_duration(testing::fixture("cover.mp3")).has_value());
  const std::string fifo = testing::temp_path("fifo.mp4");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(probe_container_duration(fifo).has_value());  // answers at once, never blocks
}

}  // namespace
}  // namespace velmora::media
