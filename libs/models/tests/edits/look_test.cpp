#include "velmora/models/edits/look.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "edit_fixture.hpp"

namespace velmora::models {
namespace {

using testing::EditFixture;
using testing::invalid_parameter;
using testing::outcome;

class LookEdits : public ::testing::Test {
 protected:
  void SetUp() override {
    video = f.add_track(TrackKind::Video);
    audio = f.add_track(TrackKind::Audio);
    text_track = f.add_track(TrackKind::Text);
    media = f.add_media(1000);
    clip = f.add_media_clip(video, media, 0, 100, 0, 100);
    sound = f.add_media_clip(audio, media, 0, 100, 0, 100);
    text = f.add_generated_clip(text_track, testing::text_generator(), 0, 100);
  }
  EditFixture f;
  TrackId video, audio, text_track;
  MediaId media;
  ClipId clip, sound, text;
};

using LookEdit = std::function<ModelResult<void>(Project&, ClipId)>;

// One valid request per look edit.
std::vector<std::pair<const char*, LookEdit>> look_edits() {
  return {
      {"crop", [](Project& p, ClipId c) { return project_set_clip_crop(p, c, CropRect{0.1f, 0.1f, 0.5f, 0.5f}, true, false); }},
      {"filter", [](Project& p, ClipId c) { return project_set_clip_filter(p, c, Filter{"warm", 0.5f}); }},
      {"lut", [](Project& p, ClipId c) { return project_set_clip_lut(p, c, Lut{"/luts/a.cube", 0.5f}); }},
      {"adjust", [](Project& p, ClipId c) { return project_set_clip_adjustments(p, c, ColorAdjustments{0.2f, 0, 0, 0, 0}); }},
      {"mask", [](Project& p, ClipId c) { return project_set_clip_mask(p, c, Mask{MaskKind::Circle, 0.5f, false}); }},
      {"chroma", [](Project& p, ClipId c) { return project_set_clip_chroma_key(p, c, ChromaKey{{0, 255, 0}, 0.5f, 0.1f}); }},
      {"stabilize", [](Project& p, ClipId c) { return project_set_clip_stabilize(p, c, StabilizeLevel::Smooth); }},
      {"animation", [](Project& p, ClipId c) { return project_set_clip_animation(p, c, AnimationSlot::In, AnimationRef{"fade_in"}); }},
  };
}

TEST_F(LookEdits, EveryLookRefusesAudioTracksAndAcceptsVideo) {
  for (const auto& [name, edit] : look_edits()) {
    SCOPED_TRACE(name);
    EXPECT_EQ(outcome(edit(f.project, sound)), "track " + to_string(audio) + " (Audio) cannot hold this clip");
    EXPECT_EQ(outcome(edit(f.project, clip)), "ok");
    EXPECT_EQ(outcome(edit(f.project, ClipId{999999})), "unknown clip: ClipId#999999");
  }
  const Clip& c = f.clip(clip);
  EXPECT_EQ(c.crop, (CropRect{0.1f, 0.1f, 0.5f, 0.5f}));
  EXPECT_TRUE(c.flip_h);
  EXPECT_EQ(c.filter->id, "warm");
  EXPECT_EQ(c.lut->path, "/luts/a.cube");
  EXPECT_EQ(c.adjust.brightness, 0.2f);
  EXPECT_EQ(c.mask->kind, MaskKind::Circle);
  EXPECT_EQ(c.stabilize, StabilizeLevel::Smooth);
  EXPECT_EQ(c.animation_in->id, "fade_in");
}

TEST_F(LookEdits, MediaOnlyLooksRefuseGeneratedClipsOthersAcceptThem) {
  const std::map<std::string, std::string> refusals = {
      {"mask", "a mask"}, {"chroma", "chroma key"}, {"stabilize", "stabilization"}};
  for (const auto& [name, edit] : look_edits()) {
    SCOPED_TRACE(name);
    const auto it = refusals.find(name);
    EXPECT_EQ(outcome(edit(f.project, text)),
              it == refusals.end() ? "ok" : invalid_parameter(it->second + " requires a media-backed clip"));
  }
  // Clearing goes through the same media check.
  EXPECT_EQ(outcome(project_set_clip_mask(f.project, text, std::nullopt)),
            invalid_parameter("a mask requires a media-backed clip"));
}

TEST_F(LookEdits, ValueChecksComeBeforeTheClip) {
  const ClipId unknown{999999};
  EXPECT_EQ(outcome(project_set_clip_crop(f.project, unknown, CropRect{0.5f, 0, 0.51f, 1}, false, false)),
            invalid_parameter("crop: kept region must lie inside the frame"));
  EXPECT_EQ(outcome(project_set_clip_filter(f.project, unknown, Filter{"sepia", 3.0f})),
            invalid_parameter("unknown filter 'sepia'"));
  EXPECT_EQ(outcome(project_set_clip_filter(f.project, clip, Filter{"warm", 1.01f})),
            invalid_parameter("filter intensity = 1.01 out of range [0, 1]"));
  EXPECT_EQ(outcome(project_set_clip_filter(f.project, clip, Filter{"warm", 0.0f})), "ok");
  EXPECT_EQ(outcome(project_set_clip_filter(f.project, clip, Filter{"warm", 1.0f})), "ok");
  EXPECT_EQ(outcome(project_set_clip_lut(f.project, unknown, Lut{"   ", 7.0f})), invalid_parameter("empty LUT path"));
  EXPECT_EQ(outcome(project_set_clip_adjustments(f.project, unknown, ColorAdjustments{0, 0, 0, -1.5f, 0})),
            invalid_parameter("exposure = -1.5 out of range [-1, 1]"));
  EXPECT_EQ(outcome(project_set_clip_mask(f.project, unknown, Mask{MaskKind::Star, 1.5f, false})),
            invalid_parameter("mask feather = 1.5 out of range [0, 1]"));
  EXPECT_EQ(outcome(project_set_clip_chroma_key(f.project, unknown, ChromaKey{{}, -0.25f, 0})),
            invalid_parameter("chroma strength = -0.25 out of range [0, 1]"));
}

TEST_F(LookEdits, StabilizationNeedsVideoEvenToClear) {
  const ClipId still = f.add_media_clip(video, f.add_media(1, testing::kRate, true), 200, 50, 0, 1);
  const std::string refusal = invalid_parameter("stabilization requires video (stills have no motion)");
  EXPECT_EQ(outcome(project_set_clip_stabilize(f.project, still, StabilizeLevel::Smooth)), refusal);
  EXPECT_EQ(outcome(project_set_clip_stabilize(f.project, still, std::nullopt)), refusal);
}

TEST_F(LookEdits, AnimationSlotsExcludeEachOther) {
  auto set = [this](AnimationSlot slot, const char* id) {
    return outcome(project_set_clip_animation(f.project, clip, slot, AnimationRef{id}));
  };
  ASSERT_EQ(set(AnimationSlot::In, "fade_in"), "ok");
  ASSERT_EQ(set(AnimationSlot::Out, "fade_out"), "ok");
  ASSERT_EQ(set(AnimationSlot::Combo, "pulse"), "ok");
  EXPECT_FALSE(f.clip(clip).animation_in || f.clip(clip).animation_out);
  ASSERT_EQ(set(AnimationSlot::In, "zoom_in"), "ok");
  EXPECT_FALSE(f.clip(clip).animation_combo);
  ASSERT_EQ(set(AnimationSlot::Out, "drop"), "ok");
  // Clearing one slot leaves the other.
  ASSERT_TRUE(project_set_clip_animation(f.project, clip, AnimationSlot::In, std::nullopt).has_value());
  EXPECT_FALSE(f.clip(clip).animation_in);
  EXPECT_EQ(f.clip(clip).animation_out->id, "drop");
}

TEST_F(LookEdits, AnimationRefusals) {
  EXPECT_EQ(outcome(project_set_clip_animation(f.project, clip, AnimationSlot::In, AnimationRef{"fade_out"})),
            invalid_parameter("animation 'fade_out' does not fit that slot"));
  EXPECT_EQ(outcome(project_set_clip_animation(f.project, clip, AnimationSlot::Combo, AnimationRef{"typewriter"})),
            invalid_parameter("animation 'typewriter' is a text preset"));
  EXPECT_EQ(outcome(project_set_clip_animation(f.project, text, AnimationSlot::Combo, AnimationRef{"typewriter"})), "ok");
  EXPECT_EQ(outcome(project_set_clip_animation(f.project, clip, AnimationSlot::In, AnimationRef{"Fade_in"})),
            invalid_parameter("unknown animation 'Fade_in'"));
  // The track comes before the catalogue.
  EXPECT_EQ(outcome(project_set_clip_animation(f.project, ClipId{999999}, AnimationSlot::In, AnimationRef{"nope"})),
            "unknown clip: ClipId#999999");
}

TEST_F(LookEdits, TrackAndCatalogueChecksComeBeforeTheClipItself) {
  // The index names a clip its track lacks: the checks that precede fetching the clip still win.
  const ClipId ghost_video = f.add_dangling_index_entry(video);
  const ClipId ghost_audio = f.add_dangling_index_entry(audio);
  EXPECT_EQ(outcome(project_set_clip_animation(f.project, ghost_video, AnimationSlot::In, AnimationRef{"nope"})),
            invalid_parameter("unknown animation 'nope'"));
  EXPECT_EQ(outcome(project_set_clip_animation(f.project, ghost_video, AnimationSlot::In, AnimationRef{"fade_out"})),
            invalid_parameter("animation 'fade_out' does not fit that slot"));
  EXPECT_EQ(outcome(project_set_clip_animation(f.project, ghost_video, AnimationSlot::In, AnimationRef{"fade_in"})),
            "unknown clip: " + to_string(ghost_video));
  EXPECT_EQ(outcome(project_set_clip_audio_role(f.project, ghost_video, AudioRole::Music)),
            "track " + to_string(video) + " (Video) cannot hold this clip");
  EXPECT_EQ(outcome(project_set_clip_audio_role(f.project, ghost_audio, AudioRole::Music)),
            "unknown clip: " + to_string(ghost_audio));
}

TEST_F(LookEdits, AudioRoleOnlyOnAudioTracks) {
  EXPECT_EQ(outcome(project_set_clip_audio_role(f.project, sound, AudioRole::Music)), "ok");
  EXPECT_EQ(f.clip(sound).audio_role, AudioRole::Music);
  EXPECT_EQ(outcome(project_set_clip_audio_role(f.project, clip, AudioRole::Music)),
            "track " + to_string(video) + " (Video) cannot hold this clip");
}

}  // namespace
}  // namespace velmora::models
