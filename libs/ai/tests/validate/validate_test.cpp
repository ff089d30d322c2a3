// Every edit tool decoded from its argument text, validated against a small project and either
// lowered to its engine action or refused with its exact sentence.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fixture.hpp"
#include "velmora/ai/validate/validate.hpp"
#include "velmora/ai/wire/decode.hpp"
#include "velmora/core/json.hpp"

namespace velmora::ai {
namespace {

using A = engine::Action;
using testing::fixture_project;
using testing::kRate;
using Check = std::function<void(const A&)>;
using models::ClipId;
using models::MarkerId;
using models::MediaId;
using models::TrackId;

template <class T, class F>
Check is(F f) {
  return [f](const A& action) {
    const T* v = std::get_if<T>(&action.value);
    ASSERT_NE(v, nullptr) << "lowered to action #" << action.value.index();
    f(*v);
  };
}

core::RationalTime at(std::int64_t ticks) { return core::RationalTime(ticks, kRate); }

struct Row {
  std::string_view tool;
  std::string_view args;
  std::variant<std::string_view, Check> expect;
};

Validated run(const models::Project& project, std::string_view tool, std::string_view args) {
  auto json = core::json_parse(args);
  EXPECT_TRUE(json.has_value()) << args;
  auto command = wire_command_from_tool_call(tool, std::move(*json));
  EXPECT_TRUE(command.has_value()) << tool << " " << args << ": " << (command ? "" : command.error());
  if (!command) return core::err(std::string("decode failed"));
  return validate_wire_command(*command, project);
}

void check_rows(const models::Project& project, const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.tool) + " " + std::string(row.args));
    Validated result = run(project, row.tool, row.args);
    if (const auto* text = std::get_if<std::string_view>(&row.expect)) {
      ASSERT_FALSE(result.has_value());
      EXPECT_EQ(result.error(), *text);
    } else {
      ASSERT_TRUE(result.has_value()) << result.error();
      std::get<Check>(row.expect)(*result);
    }
  }
}

TEST(ValidateCommand, TracksMarkersCanvasAndLinks) {
  const models::Project project = fixture_project();
  check_rows(project, {
      {"add_track", R"({"kind": "audio", "name": "Music"})", is<A::AddTrack>([](const A::AddTrack& a) {
         EXPECT_EQ(a.kind, models::TrackKind::Audio);
         EXPECT_EQ(a.name, "Music");
         EXPECT_FALSE(a.index.has_value());
         EXPECT_FALSE(a.pinned);
       })},
      {"add_track", R"({"kind": "text", "name": "", "index": 2})",
       is<A::AddTrack>([](const A::AddTrack& a) { EXPECT_EQ(a.index, std::optional<std::size_t>(2)); })},
      {"remove_track", R"({"track": 9})", "track 9 does not exist; tracks on the timeline: 1, 2, 3, 4, 5, 6, 7"},
      {"remove_track", R"({"track": 1})",
       "track 1 is the main track and cannot be removed; it is the permanent video lane every edit builds on"},
      {"remove_track", R"({"track": 6})", is<A::RemoveTrack>([](const A::RemoveTrack& a) { EXPECT_EQ(a.track, TrackId(6)); })},
      {"set_track_enabled", R"({"track": 6, "enabled": false})", is<A::SetTrackEnabled>([](const A::SetTrackEnabled& a) {
         EXPECT_EQ(a.track, TrackId(6));
         EXPECT_FALSE(a.flag);
       })},
      {"set_track_muted", R"({"track": 2, "muted": true})",
       is<A::SetTrackMuted>([](const A::SetTrackMuted& a) { EXPECT_TRUE(a.flag); })},
      {"set_track_locked", R"({"track": 5, "locked": false})",
       is<A::SetTrackLocked>([](const A::SetTrackLocked& a) { EXPECT_FALSE(a.flag); })},
      {"set_track_locked", R"({"track": 8, "locked": true})",
       "track 8 does not exist; tracks on the timeline: 1, 2, 3, 4, 5, 6, 7"},
      {"shift_clips", R"({"track": 1, "from": 0, "delta": 0.01})",
       "delta of +0.0100s rounds to zero frames at the timeline rate; nothing would move"},
      {"shift_clips", R"({"track": 1, "from": -2, "delta": 1})", "from must not be negative (got -2s)"},
      {"shift_clips", R"({"track": 1, "from": 1, "delta": -1})", is<A::ShiftClips>([](const A::ShiftClips& a) {
         EXPECT_EQ(a.from, at(30));
         EXPECT_EQ(a.delta, at(-30));
         EXPECT_EQ(a.track, TrackId(1));
       })},
      {"link_clips", R"({"clips": [10]})", "link_clips needs at least two clip ids"},
      {"link_clips", R"({"clips": [10, 99]})",
       "clip 99 does not exist; clips on the timeline: 10, 11, 12, 13, 20, 21, 30, 40, 41, 50, 70, 71"},
      {"link_clips", R"({"clips": [30, 11, 30]})", is<A::LinkClips>([](const A::LinkClips& a) {
         EXPECT_EQ(a.clips, (std::vector<ClipId>{ClipId(30), ClipId(11), ClipId(30)}));
       })},
      {"unlink_clips", R"({"clips": []})", "unlink_clips needs at least one clip id"},
      {"unlink_clips", R"({"clips": [5, 9, 5]})", "unlink_clips contains duplicate clip id 5; list each clip once"},
      {"unlink_clips", R"({"clips": [11, 30]})",
       "unlink_clips found no linked clips; all referenced clips are already unlinked"},
      {"unlink_clips", R"({"clips": [11, 10]})", is<A::UnlinkClips>([](const A::UnlinkClips& a) {
         EXPECT_EQ(a.clips, (std::vector<ClipId>{ClipId(11), ClipId(10)}));
       })},
      {"add_marker", R"({"at": -0.5})", "at must not be negative (got -0.5s)"},
      {"add_marker", R"({"at": 1})", is<A::AddMarker>([](const A::AddMarker& a) {
         EXPECT_EQ(a.tick, at(30));
         EXPECT_EQ(a.name, "");
         EXPECT_FALSE(a.color.has_value());
       })},
      {"add_marker", R"({"at": 2, "name": "Drop", "color": "red"})", is<A::AddMarker>([](const A::AddMarker& a) {
         EXPECT_EQ(a.name, "Drop");
         EXPECT_EQ(a.color, models::MarkerColor::Red);
       })},
      {"remove_marker", R"({"marker": 5})", "marker 5 does not exist; markers on the timeline: 100"},
      {"remove_marker", R"({"marker": 100})",
       is<A::RemoveMarker>([](const A::RemoveMarker& a) { EXPECT_EQ(a.marker, MarkerId(100)); })},
      {"set_marker", R"({"marker": 100, "name": "Verse"})", is<A::SetMarker>([](const A::SetMarker& a) {
         EXPECT_EQ(a.tick, at(30));
         EXPECT_EQ(a.name, "Verse");
         EXPECT_EQ(a.color, models::MarkerColor::Blue);
       })},
      {"set_marker", R"({"marker": 100, "at": 4, "color": "green"})", is<A::SetMarker>([](const A::SetMarker& a) {
         EXPECT_EQ(a.tick, at(120));
         EXPECT_EQ(a.name, "Intro");
         EXPECT_EQ(a.color, models::MarkerColor::Green);
       })},
      {"set_marker", R"({"marker": 100, "at": -1})", "at must not be negative (got -1s)"},
      {"set_canvas", R"({"aspect": "9:16"})", is<A::SetCanvas>([](const A::SetCanvas& a) {
         EXPECT_EQ(a.canvas.aspect, models::CanvasAspect::R9x16);
         EXPECT_EQ(a.canvas.background, (models::Rgb{10, 20, 30}));
       })},
      {"set_canvas", R"({"background": [1, 2, 3]})", is<A::SetCanvas>([](const A::SetCanvas& a) {
         EXPECT_EQ(a.canvas.aspect, models::CanvasAspect::Auto);
         EXPECT_EQ(a.canvas.background, (models::Rgb{1, 2, 3}));
       })},
  });
}

TEST(ValidateCommand, PlacingAndArrangingClips) {
  const models::Project project = fixture_project();
  check_rows(project, {
      {"add_clip", R"({"track": 1, "media": 1, "source_start": 0, "source_duration": 2, "start": 10})",
       is<A::AddClip>([](const A::AddClip& a) {
         EXPECT_EQ(a.track, TrackId(1));
         EXPECT_EQ(a.media, MediaId(1));
         EXPECT_EQ(a.source, testing::ticks(0, 60));
         EXPECT_EQ(a.start, at(300));
       })},
      {"add_clip", R"({"track": 9, "media": 9, "source_start": 0, "source_duration": 1, "start": 0})",
       "track 9 does not exist; tracks on the timeline: 1, 2, 3, 4, 5, 6, 7"},
      {"add_clip", R"({"track": 1, "media": 9, "source_start": 0, "source_duration": 1, "start": 0})",
       "media 9 does not exist; media in the pool: 1, 2, 3"},
      {"add_clip", R"({"track": 3, "media": 1, "source_start": 0, "source_duration": 1, "start": 0})",
       "track 3 is a text lane; media clips need a video or audio track"},
      {"add_clip", R"({"track": 1, "media": 1, "source_start": 9, "source_duration": 2, "start": 0})",
       "source range 9.000s + 2.000s exceeds media 1 which is 10.000s long"},
      {"ripple_insert", R"({"track": 2, "media": 1, "source_start": 0, "source_duration": 1, "at": -1})",
       "at must not be negative (got -1s)"},
      {"ripple_insert", R"({"track": 2, "media": 1, "source_start": 1, "source_duration": 1, "at": 3})",
       is<A::RippleInsert>([](const A::RippleInsert& a) {
         EXPECT_EQ(a.track, TrackId(2));
         EXPECT_EQ(a.source, testing::ticks(30, 30));
         EXPECT_EQ(a.at, at(90));
       })},
      {"extract_audio", R"({"clip": 11, "track": 6})", is<A::ExtractAudio>([](const A::ExtractAudio& a) {
         EXPECT_EQ(a.clip, ClipId(11));
         EXPECT_EQ(a.track, std::optional<TrackId>(TrackId(6)));
       })},
      {"extract_audio", R"({"clip": 30, "track": 6})",
       "clip 30 is generated; extract_audio requires a media-backed video clip"},
      {"extract_audio", R"({"clip": 20, "track": 6})", "clip 20 is on a audio track; extract_audio requires a video-track clip"},
      {"extract_audio", R"({"clip": 50, "track": 6})",
       "video track 5 is locked; unlock it before extracting clip 50's audio"},
      {"extract_audio", R"({"clip": 12, "track": 6})",
       "clip 12 does not reference video media; extract_audio requires a video file"},
      {"extract_audio", R"({"clip": 10, "track": 6})",
       "clip 10 already has extracted audio; use its linked audio-lane companion"},
      {"extract_audio", R"({"clip": 70, "track": 6})",
       "clip 70 is already linked to clips 71; call unlink_clips first, then retry extract_audio"},
      {"extract_audio", R"({"clip": 11, "track": 7})", "track 7 is a video track; extract_audio needs an audio track"},
      {"extract_audio", R"({"clip": 11, "track": 2})",
       "audio track 2 already has a clip overlapping clip 11's exact timeline range; choose or add a free audio track"},
      {"duplicate_clip", R"({"clip": 30, "to_track": 4, "start": 0})",
       "clip 30 cannot be duplicated onto track 4 (sticker lane); choose a track compatible with the source clip's "
       "content"},
      {"duplicate_clip", R"({"clip": 11, "to_track": 5, "start": 0})",
       "destination track 5 is locked; unlock it or choose another compatible track"},
      {"duplicate_clip", R"({"clip": 11, "to_track": 7, "start": -1})", "start must not be negative (got -1s)"},
      {"duplicate_clip", R"({"clip": 11, "to_track": 7, "start": 1})",
       "track 7 has a clip overlapping duplicate of clip 11 in the exact destination range 1.000s to 4.000s; choose "
       "another target track or a start with 3.000s of free space — duplicate_clip does not ripple or search for "
       "space"},
      {"duplicate_clip", R"({"clip": 11, "to_track": 7, "start": 10})", is<A::DuplicateClip>([](const A::DuplicateClip& a) {
         EXPECT_EQ(a.clip, ClipId(11));
         EXPECT_EQ(a.track, TrackId(7));
         EXPECT_EQ(a.start, at(300));
       })},
      {"move_clip", R"({"clip": 30, "to_track": 1, "start": 0})", "clip 30 cannot live on track 1 (video lane)"},
      {"move_clip", R"({"clip": 11, "to_track": 7, "start": 0})", is<A::MoveClip>([](const A::MoveClip& a) {
         EXPECT_EQ(a.track, TrackId(7));
         EXPECT_EQ(a.start, at(0));
       })},
      {"trim_clip", R"({"clip": 11, "start": 3, "duration": 0})", "duration must be positive (got 0s)"},
      {"trim_clip", R"({"clip": 11, "start": 3, "duration": 0.001})",
       is<A::TrimClip>([](const A::TrimClip& a) { EXPECT_EQ(a.range, testing::ticks(90, 1)); })},
      {"split_clip", R"({"clip": 11, "at": 3})",
       "split position 3.000s is not strictly inside clip 11 (3.000s to 6.000s)"},
      {"split_clip", R"({"clip": 11, "at": 6})",
       "split position 6.000s is not strictly inside clip 11 (3.000s to 6.000s)"},
      {"split_clip", R"({"clip": 11, "at": 3.0334})",
       is<A::SplitClip>([](const A::SplitClip& a) { EXPECT_EQ(a.at, at(91)); })},
      {"remove_clip", R"({"clip": 99})",
       "clip 99 does not exist; clips on the timeline: 10, 11, 12, 13, 20, 21, 30, 40, 41, 50, 70, 71"},
      {"remove_clip", R"({"clip": 11})", is<A::RemoveClip>([](const A::RemoveClip& a) { EXPECT_EQ(a.clip, ClipId(11)); })},
      {"ripple_delete", R"({"clip": 21})",
       is<A::RippleDelete>([](const A::RippleDelete& a) { EXPECT_EQ(a.clip, ClipId(21)); })},
  });
}

TEST(ValidateCommand, GeneratedClips) {
  const models::Project project = fixture_project();
  check_rows(project, {
      {"add_generated", R"({"track": 4, "generator": {"type": "text", "content": "Hi"}, "start": 0, "duration": 1})",
       "track 4 is a sticker lane; this generator needs a text track"},
      {"add_generated", R"({"track": 3, "generator": {"type": "solid", "rgba": [0, 0, 0, 255]}, "start": 0, "duration": 1})",
       "track 3 is a text lane; this generator needs a sticker (overlay) track"},
      {"add_generated",
       R"({"track": 4, "generator": {"type": "shape", "shape": "ellipse", "rgba": [255, 0, 0, 255]}, "start": 0, "duration": 0.001})",
       is<A::AddGenerated>([](const A::AddGenerated& a) {
         EXPECT_EQ(a.track, TrackId(4));
         EXPECT_EQ(a.range, testing::ticks(0, 1));
         const auto* shape = a.generator.as<models::Generator::Shape>();
         ASSERT_NE(shape, nullptr);
         EXPECT_EQ(shape->shape.kind(), models::ShapeKind::Ellipse);
         EXPECT_EQ(shape->width, models::Param<float>::constant(200.0f));
         EXPECT_EQ(shape->height, models::Param<float>::constant(200.0f));
         EXPECT_EQ(shape->corner_radius, models::Param<float>::constant(0.0f));
         EXPECT_FALSE(shape->stroke.has_value());
       })},
      {"add_generated", R"({"track": 3, "generator": {"type": "text", "content": "New"}, "start": 0, "duration": 2})",
       is<A::AddGenerated>([](const A::AddGenerated& a) {
         const auto* text = a.generator.as<models::Generator::Text>();
         ASSERT_NE(text, nullptr);
         EXPECT_EQ(text->style, models::TextStyle{});
       })},
      {"set_generator", R"({"clip": 10, "generator": {"type": "text", "content": "x"}})",
       "clip 10 is a media clip; set_generator only works on generated clips (text, solid, shape)"},
      {"set_generator", R"({"clip": 40, "generator": {"type": "text", "content": "From solid"}})",
       is<A::SetGenerator>([](const A::SetGenerator& a) {
         const auto* text = a.generator.as<models::Generator::Text>();
         ASSERT_NE(text, nullptr);
         EXPECT_EQ(text->content, "From solid");
         EXPECT_EQ(text->style, models::TextStyle{});
       })},
      {"set_generator", R"({"clip": 30, "generator": {"type": "text", "content": "Bye"}})",
       is<A::SetGenerator>([](const A::SetGenerator& a) {
         const auto* text = a.generator.as<models::Generator::Text>();
         ASSERT_NE(text, nullptr);
         EXPECT_EQ(text->style.font, "Serif");
         EXPECT_EQ(text->style.size, 50.0f);
       })},
      {"set_generator", R"({"clip": 41, "generator": {"type": "shape", "shape": "rectangle", "rgba": [9, 9, 9, 9], "height": 50}})",
       is<A::SetGenerator>([](const A::SetGenerator& a) {
         const auto* shape = a.generator.as<models::Generator::Shape>();
         ASSERT_NE(shape, nullptr);
         EXPECT_EQ(shape->width, models::Param<float>::constant(300.0f));
         EXPECT_EQ(shape->height, models::Param<float>::constant(50.0f));
         EXPECT_TRUE(shape->corner_radius.is_keyframed());
         EXPECT_EQ(shape->rgba, models::Param<models::Rgba>::constant(models::Rgba{9, 9, 9, 9}));
       })},
  });
}

TEST(ValidateCommand, LookOfAClip) {
  const models::Project project = fixture_project();
  check_rows(project, {
      {"set_clip_transform", R"({"clip": 10, "opacity": 2})", "invalid transform: opacity must be in 0..=1"},
      {"set_clip_transform", R"({"clip": 10, "scale": 0})", "invalid transform: scale must be positive"},
      {"set_clip_transform", R"({"clip": 10, "scale": 2, "position_x": 0.25})",
       is<A::SetClipTransform>([](const A::SetClipTransform& a) {
         models::TransformValues expected;
         expected.scale = 2.0f;
         expected.position_x = 0.25f;
         EXPECT_EQ(a.values, expected);
         EXPECT_FALSE(a.tick.has_value());
       })},
      {"set_clip_crop", R"({"clip": 20, "left": 0.1})", "clip 20 is on an audio lane; there is no frame to crop"},
      {"set_clip_crop", R"({"clip": 10, "top": 1})", "top must be a fraction between 0 and 1 (got 1)"},
      {"set_clip_crop", R"({"clip": 10, "left": 0.6, "right": 0.4})",
       "crop leaves no visible frame: left 0.6 + right 0.4 and top 0 + bottom 0 must each keep at least 1% of the "
       "frame"},
      {"set_clip_crop", R"({"clip": 10, "left": 0, "flip_v": true})", is<A::SetClipCrop>([](const A::SetClipCrop& a) {
         EXPECT_EQ(a.crop, (models::CropRect{0.0f, 0.0f, 1.0f, 1.0f}));
         EXPECT_FALSE(a.flip_h);
         EXPECT_TRUE(a.flip_v);
       })},
      {"set_clip_crop", R"({"clip": 10, "left": 0.25})", is<A::SetClipCrop>([](const A::SetClipCrop& a) {
         EXPECT_EQ(a.crop, (models::CropRect{0.25f, 0.0f, 0.75f, 1.0f}));
       })},
      {"set_clip_mask", R"({"clip": 20, "mask": {"kind": "circle"}})", "clip 20 is on an audio lane; masks need a visual frame"},
      {"set_clip_mask", R"({"clip": 40, "mask": {"kind": "circle"}})",
       "clip 40 is a generated clip; set_clip_mask only works on media clips (footage with a source file)"},
      {"set_clip_mask", R"({"clip": 10, "mask": {"kind": "star", "feather": 2}})",
       "mask feather must be between 0 and 1 (got 2)"},
      {"set_clip_mask", R"({"clip": 10, "mask": {"kind": "star", "feather": 0.5, "invert": true}})",
       is<A::SetClipMask>([](const A::SetClipMask& a) {
         EXPECT_EQ(a.mask, (models::Mask{models::MaskKind::Star, 0.5f, true}));
       })},
      {"set_clip_mask", R"({"clip": 10})", is<A::SetClipMask>([](const A::SetClipMask& a) { EXPECT_FALSE(a.mask); })},
      {"set_clip_chroma", R"({"clip": 20, "chroma": {"rgb": [0, 255, 0]}})",
       "clip 20 is on an audio lane; chroma key needs a visual frame"},
      {"set_clip_chroma", R"({"clip": 10, "chroma": {"rgb": [0, 255, 0], "shadow": 1.5}})",
       "chroma shadow must be between 0 and 1 (got 1.5)"},
      {"set_clip_chroma", R"({"clip": 10, "chroma": {"rgb": [0, 255, 0]}})", is<A::SetClipChroma>([](const A::SetClipChroma& a) {
         EXPECT_EQ(a.key, (models::ChromaKey{models::Rgb{0, 255, 0}, 0.0f, 0.0f}));
       })},
      {"set_clip_stabilize", R"({"clip": 40, "level": "smooth"})",
       "clip 40 is a generated clip; set_clip_stabilize only works on media clips (footage with a source file)"},
      {"set_clip_stabilize", R"({"clip": 50, "level": "smooth"})", "clip 50 is a still image; stabilization requires video"},
      {"set_clip_stabilize", R"({"clip": 10, "level": "max_smooth"})", is<A::SetClipStabilize>([](const A::SetClipStabilize& a) {
         EXPECT_EQ(a.level, models::StabilizeLevel::MaxSmooth);
       })},
      {"set_clip_filter", R"({"clip": 20, "filter": {"id": "warm"}})", "clip 20 is on an audio lane; filters need a visual frame"},
      {"set_clip_filter", R"({"clip": 10, "filter": {"id": "sepia"}})",
       "unknown filter 'sepia'; available filters: vivid, warm, cool, mono, fade, chrome, noir, sunset, forest, berry"},
      {"set_clip_filter", R"({"clip": 40, "filter": {"id": "warm"}})", is<A::SetClipFilter>([](const A::SetClipFilter& a) {
         EXPECT_EQ(a.filter, (models::Filter{"warm", 0.8f}));
       })},
      {"set_clip_adjustments", R"({"clip": 20, "contrast": 0.5})",
       "clip 20 is on an audio lane; adjustments need a visual frame"},
      {"set_clip_adjustments", R"({"clip": 10, "contrast": 2, "brightness": 1.5})",
       "brightness must be between -1 and 1 (got 1.5)"},
      {"set_clip_adjustments", R"({"clip": 10, "contrast": -1, "temperature": 1})",
       is<A::SetClipAdjustments>([](const A::SetClipAdjustments& a) {
         EXPECT_EQ(a.adjust, (models::ColorAdjustments{0.0f, -1.0f, 0.0f, 0.0f, 1.0f}));
       })},
      {"set_clip_animation", R"({"clip": 20, "slot": "in"})", "clip 20 is on an audio lane; animations need a visual frame"},
      {"set_clip_animation", R"({"clip": 10, "slot": "in", "animation": "nope"})",
       "unknown animation 'nope'; available animations include fade_in, fade_out, pulse, slide_up, zoom_in, and "
       "others from the catalog"},
      {"set_clip_animation", R"({"clip": 10, "slot": "in", "animation": "fade_out"})",
       "animation 'fade_out' does not fit the in slot"},
      {"set_clip_animation", R"({"clip": 10, "slot": "combo", "animation": "typewriter"})",
       "animation 'typewriter' is a text-only preset"},
      {"set_clip_animation", R"({"clip": 30, "slot": "combo", "animation": "typewriter"})",
       is<A::SetClipAnimation>([](const A::SetClipAnimation& a) {
         EXPECT_EQ(a.slot, models::AnimationSlot::Combo);
         EXPECT_EQ(a.animation, models::AnimationRef{"typewriter"});
       })},
      {"set_clip_animation", R"({"clip": 10, "slot": "out"})", is<A::SetClipAnimation>([](const A::SetClipAnimation& a) {
         EXPECT_EQ(a.slot, models::AnimationSlot::Out);
         EXPECT_FALSE(a.animation.has_value());
       })},
  });
}

TEST(ValidateCommand, EffectsTransitionsAndKeyframes) {
  const models::Project project = fixture_project();
  check_rows(project, {
      {"add_effect", R"({"clip": 20, "effect": "glow"})", "clip 20 is on an audio lane; effects need a visual frame"},
      {"add_effect", R"({"clip": 10, "effect": "blur"})",
       "unknown effect 'blur'; available effects: gaussian_blur, vignette, sharpen, pixelate, glitch, "
       "chromatic_aberration, grain, glow, zoom_blur, mirror"},
      {"add_effect", R"({"clip": 40, "effect": "glow"})", is<A::AddEffect>([](const A::AddEffect& a) {
         EXPECT_EQ(a.clip, ClipId(40));
         EXPECT_EQ(a.effect_id, "glow");
       })},
      {"remove_effect", R"({"clip": 10, "index": 2})", "clip 10 has no effect at index 2 (chain length 2)"},
      {"remove_effect", R"({"clip": 10, "index": 1})", is<A::RemoveEffect>([](const A::RemoveEffect& a) { EXPECT_EQ(a.index, 1u); })},
      {"move_effect", R"({"clip": 10, "from_index": 1, "to_index": 1})",
       "effect 1 on clip 10 is already at index 1; move_effect would make no change"},
      {"move_effect", R"({"clip": 10, "from_index": 5, "to_index": 5})", "clip 10 has no effect at index 5 (chain length 2)"},
      {"move_effect", R"({"clip": 10, "from_index": 1, "to_index": 0})", is<A::MoveEffect>([](const A::MoveEffect& a) {
         EXPECT_EQ(a.from, 1u);
         EXPECT_EQ(a.to, 0u);
       })},
      {"set_effect_param", R"({"clip": 10, "index": 0, "param": "amount", "value": 1})",
       "effect 'gaussian_blur' has no parameter 'amount'; parameters: radius"},
      {"set_effect_param", R"({"clip": 10, "index": 0, "param": "radius", "value": 64.5})",
       "radius must be between 0 and 64 (got 64.5)"},
      {"set_effect_param", R"({"clip": 10, "index": 1, "param": "amount", "value": 1})",
       is<A::SetEffectParam>([](const A::SetEffectParam& a) {
         EXPECT_EQ(a.effect_index, 1u);
         EXPECT_EQ(a.param_index, 0u);
         EXPECT_EQ(a.value, 1.0f);
       })},
      {"add_transition", R"({"clip": 20, "transition": "slide"})",
       "clip 20 is on a audio lane; transitions need a lane that composites frames (video, sticker, or text)"},
      {"add_transition", R"({"clip": 10, "transition": "spin"})",
       "unknown transition 'spin'; available transitions: crossfade, dip_to_black, dip_to_white, wipe_left, "
       "wipe_right, wipe_up, wipe_down, slide"},
      {"add_transition", R"({"clip": 11, "transition": "slide"})",
       "clip 11 has no clip butting against its right edge to transition into"},
      {"add_transition", R"({"clip": 10, "transition": "slide"})", is<A::AddTransition>([](const A::AddTransition& a) {
         EXPECT_EQ(a.clip, ClipId(10));
         EXPECT_EQ(a.transition_id, "slide");
       })},
      {"remove_transition", R"({"clip": 11})", "clip 11 has no transition at its right cut"},
      {"remove_transition", R"({"clip": 10})",
       is<A::RemoveTransition>([](const A::RemoveTransition& a) { EXPECT_EQ(a.clip, ClipId(10)); })},
      {"set_transition", R"({"clip": 10, "seconds": 0})", "transition duration must be positive (got 0s)"},
      {"set_transition", R"({"clip": 11, "seconds": 1})", "clip 11 has no transition at its right cut"},
      {"set_transition", R"({"clip": 10, "seconds": 0.01})",
       is<A::SetTransition>([](const A::SetTransition& a) { EXPECT_EQ(a.duration, 1); })},
      {"set_transition", R"({"clip": 10, "seconds": 1})",
       is<A::SetTransition>([](const A::SetTransition& a) { EXPECT_EQ(a.duration, 30); })},
      {"set_param_keyframe", R"({"clip": 11, "param": "opacity", "at": 3})",
       "param 'Opacity' needs the 'value' argument (a number)"},
      {"set_param_keyframe", R"({"clip": 11, "param": "opacity", "at": 6, "value": 0.5})",
       "keyframe position 6.000s is outside clip 11 (3.000s to 6.000s)"},
      {"set_param_keyframe", R"({"clip": 11, "param": "position", "at": 3, "position": [0.1, 0.2], "easing": "ease_in"})",
       is<A::SetParamKeyframe>([](const A::SetParamKeyframe& a) {
         EXPECT_EQ(a.param, models::ClipParam::of(models::ClipParamKind::Position));
         EXPECT_EQ(a.tick, at(90));
         EXPECT_EQ(a.value, models::ParamValue::vec2(0.1f, 0.2f));
         EXPECT_EQ(a.easing, models::Easing::ease_in());
       })},
      {"set_param_keyframe", R"({"clip": 11, "param": "volume", "at": 4, "value": 0.5})",
       is<A::SetParamKeyframe>([](const A::SetParamKeyframe& a) {
         EXPECT_EQ(a.param, models::ClipParam::of(models::ClipParamKind::Volume));
         EXPECT_EQ(a.easing, models::Easing::linear());
       })},
      {"remove_param_keyframe", R"({"clip": 11, "param": "scale", "at": 3.5})",
       is<A::RemoveParamKeyframe>([](const A::RemoveParamKeyframe& a) {
         EXPECT_EQ(a.param, models::ClipParam::of(models::ClipParamKind::Scale));
         EXPECT_EQ(a.tick, at(105));
       })},
      {"remove_param_keyframe", R"({"clip": 11, "param": "scale", "at": 1})",
       "keyframe position 1.000s is outside clip 11 (3.000s to 6.000s)"},
      {"set_param_constant", R"({"clip": 10, "param": "position", "value": 1})",
       "param 'position' needs the 'position' argument as [x, y]"},
      {"set_param_constant", R"({"clip": 10, "param": "rotation", "value": 45})",
       is<A::SetParamConstant>([](const A::SetParamConstant& a) {
         EXPECT_EQ(a.param, models::ClipParam::of(models::ClipParamKind::Rotation));
         EXPECT_EQ(a.value, models::ParamValue::scalar(45.0f));
       })},
  });
}

TEST(ValidateCommand, SpeedAndSound) {
  const models::Project project = fixture_project();
  check_rows(project, {
      {"set_clip_speed", R"({"clip": 30, "speed": 2})",
       "clip 30 is a generated clip; set_clip_speed only works on media clips (footage with a source file)"},
      {"set_clip_speed", R"({"clip": 10, "speed": 200})", "speed must be between 0.05 and 100 (got 200)"},
      {"set_clip_speed", R"({"clip": 10, "speed": 1.5})", is<A::SetClipSpeed>([](const A::SetClipSpeed& a) {
         EXPECT_EQ(a.num, 3u);
         EXPECT_EQ(a.den, 2u);
         EXPECT_FALSE(a.reversed);
       })},
      {"set_clip_speed", R"({"clip": 10, "reversed": true})", is<A::SetClipSpeed>([](const A::SetClipSpeed& a) {
         EXPECT_EQ(a.num, 1u);
         EXPECT_EQ(a.den, 1u);
         EXPECT_TRUE(a.reversed);
       })},
      {"set_speed_curve", R"({"clip": 40, "preset": "hero"})",
       "clip 40 is a generated clip; set_speed_curve only works on media clips (footage with a source file)"},
      {"set_speed_curve", R"({"clip": 10, "preset": "warp"})",
       "unknown speed ramp preset 'warp'; choose one of: ramp_up, ramp_down, montage, hero, bullet"},
      {"set_speed_curve", R"({"clip": 10, "preset": "hero"})", is<A::SetSpeedCurve>([](const A::SetSpeedCurve& a) {
         ASSERT_TRUE(a.curve.has_value());
         EXPECT_TRUE(a.curve->is_keyframed());
       })},
      {"set_speed_curve", R"({"clip": 10})", is<A::SetSpeedCurve>([](const A::SetSpeedCurve& a) { EXPECT_FALSE(a.curve); })},
      {"set_clip_pitch", R"({"clip": 41, "preserve_pitch": false})",
       "clip 41 is a generated clip; set_clip_pitch only works on media clips (footage with a source file)"},
      {"set_clip_pitch", R"({"clip": 10, "preserve_pitch": false})",
       is<A::SetClipPitch>([](const A::SetClipPitch& a) { EXPECT_FALSE(a.preserve_pitch); })},
      {"set_clip_audio", R"({"clip": 30, "volume": 1})",
       "clip 30 is a generated clip; set_clip_audio only works on media clips (footage with a source file)"},
      {"set_clip_audio", R"({"clip": 10, "volume": 1})",
       "clip 10 is not on an audio lane; its audio plays through linked clip 20 — call set_clip_audio on clip 20 "
       "instead"},
      {"set_clip_audio", R"({"clip": 13, "volume": 1})",
       "clip 13 is not on an audio lane and has no linked audio companion; there is nothing audible to adjust"},
      {"set_clip_audio", R"({"clip": 20, "volume": 10.01})", "volume must be between 0 (mute) and 10 (got 10.01)"},
      {"set_clip_audio", R"({"clip": 20, "fade_out": 3.04})", "fade_out of 3.04s is longer than clip 20 (3.000s)"},
      {"set_clip_audio", R"({"clip": 20, "fade_in": -1})", "fade_in must not be negative (got -1s)"},
      {"set_clip_audio", R"({"clip": 20, "volume": 10, "fade_in": 3})", is<A::SetClipAudio>([](const A::SetClipAudio& a) {
         EXPECT_EQ(a.volume, std::optional<float>(10.0f));
         EXPECT_EQ(a.fade_in, at(90));
         EXPECT_EQ(a.fade_out, at(0));
       })},
      {"set_clip_audio", R"({"clip": 70})", is<A::SetClipAudio>([](const A::SetClipAudio& a) {
         EXPECT_FALSE(a.volume.has_value());
       })},
      {"set_denoise", R"({"clip": 10, "denoise": true})",
       "clip 10 is not on an audio lane; its audio plays through linked clip 20 — call set_denoise on clip 20 instead"},
      {"set_denoise", R"({"clip": 13, "denoise": true})",
       "clip 13 is not on an audio lane and has no linked audio companion; there is nothing audible to clean"},
      {"set_denoise", R"({"clip": 20, "denoise": true})",
       is<A::SetDenoise>([](const A::SetDenoise& a) { EXPECT_TRUE(a.denoise); })},
      {"set_audio_role", R"({"clip": 10, "role": "music"})",
       "clip 10 is not on an audio lane; set_audio_role only works on audio clips"},
      {"set_audio_role", R"({"clip": 20, "role": "voiceover"})",
       is<A::SetAudioRole>([](const A::SetAudioRole& a) { EXPECT_EQ(a.role, models::AudioRole::Voiceover); })},
  });
}

// Lookups on an empty project, id-count limits and the check order of the link tools.
TEST(ValidateCommand, EmptyProjectsAndIdLimits) {
  const models::Project empty;
  check_rows(empty, {
      {"split_clip", R"({"clip": 9, "at": 1})", "clip 9 does not exist; clips on the timeline: none"},
      {"remove_marker", R"({"marker": 1})", "marker 1 does not exist; markers on the timeline: none"},
  });

  const models::Project project = fixture_project();
  std::string ids65 = "[";
  for (int i = 0; i < 65; ++i) ids65 += (i ? ", " : "") + std::to_string(i == 0 ? 10 : 11);
  ids65 += "]";
  const std::string link65 = R"({"clips": )" + ids65 + "}";
  auto link = run(project, "link_clips", link65);
  ASSERT_FALSE(link.has_value());
  EXPECT_EQ(link.error(), "link_clips accepts at most 64 clip ids (got 65)");
  auto unlink = run(project, "unlink_clips", link65);
  ASSERT_FALSE(unlink.has_value());
  EXPECT_EQ(unlink.error(), "unlink_clips accepts at most 64 clip ids (got 65)");
}

// A clip range read from a damaged file ends beyond the 64-bit tick range: the checks saturate
// instead of overflowing (the sanitizer build turns an overflow into a failure).
TEST(ValidateCommand, DamagedClipRangesDoNotOverflow) {
  models::Project project;
  project.timeline = models::timeline_new(30, 1);
  const std::int64_t huge = std::numeric_limits<std::int64_t>::max() - 10;
  testing::put_track(project, 1, models::TrackKind::Video,
                     {testing::media_clip(5, 1, huge, 100), testing::media_clip(6, 1, 0, 30)});
  for (const char* args : {R"({"clip": 5, "at": 1})", R"({"clip": 6, "at": 1e12})"}) {
    EXPECT_FALSE(run(project, "split_clip", args).has_value()) << args;
  }
  EXPECT_FALSE(run(project, "add_transition", R"({"clip": 5, "transition": "slide"})").has_value());
}

}  // namespace
}  // namespace velmora::ai
