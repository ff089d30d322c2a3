#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <thread>
#include <vector>

#include "model/id_counters.hpp"
#include "velmora/models/error.hpp"
#include "velmora/models/ids.hpp"

namespace velmora::models {
namespace {

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

// Tests change the process-wide counters; each restores the counter it touched.
class CounterGuard {
 public:
  explicit CounterGuard(IdKind kind) : kind_(kind), saved_(detail::id_counter_peek(kind)) {}
  ~CounterGuard() { detail::id_counter_store(kind_, saved_); }
  CounterGuard(const CounterGuard&) = delete;
  CounterGuard& operator=(const CounterGuard&) = delete;

 private:
  IdKind kind_;
  std::uint64_t saved_;
};

TEST(Ids, DrawsCountUpPerKindIndependently) {
  CounterGuard clips(IdKind::Clip);
  CounterGuard tracks(IdKind::Track);
  detail::id_counter_store(IdKind::Clip, 1);
  detail::id_counter_store(IdKind::Track, 1);
  EXPECT_EQ(id_allocate<ClipId>().value(), ClipId(1));
  EXPECT_EQ(id_allocate<ClipId>().value(), ClipId(2));
  EXPECT_EQ(id_allocate<TrackId>().value(), TrackId(1));
}

TEST(Ids, ObserveRaisesButNeverLowers) {
  CounterGuard g(IdKind::Clip);
  detail::id_counter_store(IdKind::Clip, 1);
  id_observe(ClipId(41));
  EXPECT_EQ(id_allocate<ClipId>().value(), ClipId(42));
  id_observe(ClipId(5));
  EXPECT_EQ(id_allocate<ClipId>().value(), ClipId(43));
  detail::id_counter_store(IdKind::Clip, 0);
  id_observe(ClipId(0));
  EXPECT_EQ(detail::id_counter_peek(IdKind::Clip), 1u);
}

TEST(Ids, ExhaustedCounterRefusesInsteadOfWrapping) {
  CounterGuard g(IdKind::Media);
  detail::id_counter_store(IdKind::Media, 1);
  id_observe(MediaId(kMax));
  EXPECT_EQ(detail::id_counter_peek(IdKind::Media), kMax);
  // kMax itself may be the id just read: it is never handed out, and nothing wraps to 0.
  for (int i = 0; i < 2; ++i) {
    auto r = id_allocate<MediaId>();
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().display(), "invalid parameter: identifier space exhausted for MediaId");
  }
  detail::id_counter_store(IdKind::Media, kMax - 1);
  EXPECT_EQ(id_allocate<MediaId>().value(), MediaId(kMax - 1));
  EXPECT_FALSE(id_allocate<MediaId>().has_value());
}

TEST(Ids, ConcurrentDrawsAreUnique) {
  CounterGuard g(IdKind::Link);
  constexpr int kThreads = 4;
  constexpr int kEach = 2000;
  std::vector<std::vector<std::uint64_t>> got(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&got, t] {
      for (int i = 0; i < kEach; ++i) got[static_cast<std::size_t>(t)].push_back(id_allocate<LinkId>().value().value);
    });
  }
  for (auto& th : threads) th.join();
  std::set<std::uint64_t> all;
  for (const auto& v : got) all.insert(v.begin(), v.end());
  EXPECT_EQ(all.size(), static_cast<std::size_t>(kThreads * kEach));
}

TEST(Ids, DisplayForms) {
  EXPECT_EQ(to_string(ClipId(17)), "ClipId#17");
  EXPECT_EQ(to_string(MediaId(0)), "MediaId#0");
  EXPECT_EQ(to_string(TrackId(kMax)), "TrackId#18446744073709551615");
  EXPECT_EQ(to_string(MarkerId(3)), "MarkerId#3");
}

struct ErrorCase {
  ModelError error;
  const char* text;
};

TEST(ModelError, DisplayTexts) {
  const ProjectSchema found{3, "velmora.project", {"a", "b"}};
  const ProjectSchema expected{2, "velmora.project", {}};
  const ErrorCase cases[] = {
      {ModelError::UnsupportedSchema{found, expected},
       R"(unsupported project schema (found ProjectSchema { version: 3, kind: "velmora.project", extensions: ["a", "b"] }, expected ProjectSchema { version: 2, kind: "velmora.project", extensions: [] }))"},
      {ModelError::InvalidProjectFile{"expected value at line 1 column 1"},
       "invalid project file: expected value at line 1 column 1"},
      {ModelError::TrackNotFound{TrackId(3)}, "unknown track: TrackId#3"},
      {ModelError::MediaNotFound{MediaId(4)}, "unknown media: MediaId#4"},
      {ModelError::ClipNotFound{ClipId(7)}, "unknown clip: ClipId#7"},
      {ModelError::DuplicateClipId{ClipId(8)}, "clip id ClipId#8 already exists on the timeline"},
      {ModelError::MarkerNotFound{MarkerId(2)}, "unknown marker: MarkerId#2"},
      {ModelError::ClipOverlap{TrackId(1)}, "clip overlaps an existing clip on TrackId#1"},
      {ModelError::TrackCannotHoldClip{TrackId(3), TrackKind::Audio}, "track TrackId#3 (Audio) cannot hold this clip"},
      {ModelError::MediaInUse{MediaId(9)}, "media MediaId#9 is still referenced by one or more clips"},
      {ModelError::SourceOutOfBounds{}, "source range is outside the media bounds"},
      {ModelError::InvalidTimeRange{}, "invalid time range (negative or zero duration where positive required)"},
      {ModelError::InvalidTransform{"scale must be positive"}, "invalid transform: scale must be positive"},
      {ModelError::InvalidParameter{"unknown filter 'x'"}, "invalid parameter: unknown filter 'x'"},
      {ModelError::RateMismatch{{30, 1}, {25, 1}},
       "rate mismatch: expected Rational { num: 30, den: 1 }, got Rational { num: 25, den: 1 }"},
      {ModelError::TimeOverflow{}, "time arithmetic overflow"},
      {ModelError::SlotMediaMismatch{ClipId(12), SlotMedia::ImageOnly, MediaKind::Video},
       "template slot ClipId#12 accepts ImageOnly but Video media was supplied"},
      {ModelError::SlotTooShort{ClipId(5)}, "media supplied for template slot ClipId#5 cannot cover its locked duration"},
      {ModelError::SlotRetimed{ClipId(6)},
       "template slot ClipId#6 is speed-ramped or reversed; filling it is not supported"},
      {ModelError::SlotCountMismatch{5, 4}, "5 picks supplied for a template with 4 fill slots"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(static_cast<std::size_t>(cases[i].error.kind()), i);
    EXPECT_EQ(cases[i].error.display(), cases[i].text);
  }
}

TEST(ModelError, SchemaDebugFormEscapesTexts) {
  const ProjectSchema s{1, "a\"b\\c\n", {}};
  EXPECT_EQ(debug_string(s), R"(ProjectSchema { version: 1, kind: "a\"b\\c\n", extensions: [] })");
}

TEST(ModelError, FromTimeError) {
  EXPECT_EQ(ModelError::from_time_error(core::TimeError::overflow()), ModelError(ModelError::TimeOverflow{}));
  EXPECT_EQ(ModelError::from_time_error(core::TimeError::rate_mismatch({30, 1}, {24, 1})),
            ModelError(ModelError::RateMismatch{{30, 1}, {24, 1}}));
}

}  // namespace
}  // namespace velmora::models
