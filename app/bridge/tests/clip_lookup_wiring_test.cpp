#include "velmora/bridge/clip_lookup_wiring.hpp"

#include <gtest/gtest.h>

#include "velmora/bridge/timeline_snapshot.hpp"
#include "velmora/bridge/ui_globals.hpp"

namespace velmora::bridge {
namespace {

TimelineClipRow clip(const char* id, int start, int length, const char* media, bool audio) {
  TimelineClipRow c;
  c.id = QString::fromLatin1(id);
  c.start_tick = start;
  c.duration_ticks = length;
  c.media_id = QString::fromLatin1(media);
  c.has_audio = audio;
  c.audio_extractable = audio && *media != '\0';
  return c;
}

TimelineTrackRow track(const char* id, int kind, std::initializer_list<TimelineClipRow> clips) {
  TimelineTrackRow t;
  t.id = QString::fromLatin1(id);
  t.kind = kind;
  for (const TimelineClipRow& c : clips) t.clips.append(QVariant::fromValue(c));
  return t;
}

TEST(ClipLookup, FindsAClipOnlyOnItsOwnTrack) {
  const TimelineSnapshot s = make_timeline_snapshot(
      TimelineSnapshot{}, {track("2", 0, {clip("7", 10, 20, "1", true), clip("8", 30, 5, "", false)}),
                           track("1", 1, {clip("9", 0, 40, "1", true)})},
      {});
  UiGlobals g;
  wire_clip_lookup(g);
  const ClipLookup found = g.inspector_state().lookup_clip(s, QStringLiteral("2"), QStringLiteral("7"));
  EXPECT_TRUE(found.found);
  EXPECT_EQ(found.clip_start_tick, 10);
  EXPECT_EQ(found.clip_duration_ticks, 20);
  EXPECT_TRUE(found.extract_flag);   // a media clip with sound
  EXPECT_FALSE(found.track_flag);    // on a video track

  const ClipLookup generated = lookup_clip(s, QStringLiteral("2"), QStringLiteral("8"));
  EXPECT_TRUE(generated.found);
  EXPECT_FALSE(generated.extract_flag);
  EXPECT_TRUE(lookup_clip(s, QStringLiteral("1"), QStringLiteral("9")).track_flag);  // an audio track

  // Sound already taken out: the row says so, and the lookup follows it.
  TimelineClipRow extracted = clip("6", 60, 10, "1", true);
  extracted.audio_extractable = false;
  const TimelineSnapshot after = make_timeline_snapshot(TimelineSnapshot{}, {track("2", 0, {extracted})}, {});
  EXPECT_FALSE(lookup_clip(after, QStringLiteral("2"), QStringLiteral("6")).extract_flag);

  // Another track, an empty id or an unknown one: not found, every field zero.
  for (const auto& [track_id, clip_id] : {std::pair{"1", "7"}, std::pair{"", "7"}, std::pair{"2", ""}, std::pair{"3", "7"}}) {
    EXPECT_EQ(lookup_clip(s, QString::fromLatin1(track_id), QString::fromLatin1(clip_id)), ClipLookup{})
        << track_id << "/" << clip_id;
  }
}

}  // namespace
}  // namespace velmora::bridge
