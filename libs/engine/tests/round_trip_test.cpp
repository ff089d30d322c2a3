// Apply, undo and redo of every kind of edit restore the project exactly: the saved document
// after undo equals the one before the edit, and after redo the one after it.

#include <gtest/gtest.h>

#include <functional>

#include "fixture.hpp"

namespace velmora::engine::testing {
namespace {

using models::ClipParam;
using models::ClipParamKind;

struct Ids {
  TrackId video, audio, text_track, overlay, sticker;
  MediaId media, spare_media;
  ClipId v1, v2, v3, text, sound;
  models::MarkerId marker;
};

struct World {
  Harness harness;
  Engine engine = harness.make();
  Ids ids;

  World() {
    Scene s;
    ids.video = s.video;
    ids.audio = s.audio;
    ids.text_track = s.add_track(models::TrackKind::Text, "T1");
    ids.overlay = s.add_track(models::TrackKind::Video, "V2");
    ids.sticker = s.add_track(models::TrackKind::Sticker, "S1");
    ids.media = s.media;
    ids.spare_media = s.add_media(1280, 720, true, false);
    ids.v1 = s.clip(s.video, 0, 300, 0);
    ids.v2 = s.clip(s.video, 300, 300, 300);
    ids.v3 = s.clip(s.video, 900, 100, 700);
    ids.text = s.text(ids.text_track, 0, 90);
    ids.sound = s.clip(s.audio, 0, 300, 0);
    EXPECT_TRUE(models::project_add_effect(s.project, ids.v1, "gaussian_blur").has_value());
    EXPECT_TRUE(models::project_set_param_keyframe(s.project, ids.v1, ClipParam::of(ClipParamKind::Opacity), t(10),
                                                   models::ParamValue::scalar(0.5f), models::Easing{})
                    .has_value());
    EXPECT_TRUE(models::project_set_clip_beats(s.project, ids.v2, {310, 350}).has_value());
    EXPECT_TRUE(models::project_add_transition(s.project, ids.v1, "crossfade").has_value());
    models::Marker marker{models::id_allocate<models::MarkerId>().value(), t(30), "m", models::MarkerColor::Red};
    ids.marker = models::timeline_insert_marker(s.project.timeline, marker).value();
    engine.replace_project(std::move(s.project));
  }
};

struct Case {
  const char* name;
  std::function<Action(const Ids&)> make;
};

std::vector<Case> cases() {
  using A = Action;
  models::Generator::Text replacement;
  replacement.content = "changed";
  return {
      {"AddTrack", [](const Ids&) { return A::AddTrack{std::size_t{0}, "new", true, models::TrackKind::Video}; }},
      {"AddClip", [](const Ids& i) { return A::AddClip{i.video, i.media, range(0, 50), t(600)}; }},
      {"ExtractAudio", [](const Ids& i) { return A::ExtractAudio{i.v2, std::nullopt}; }},
      {"DuplicateClip", [](const Ids& i) { return A::DuplicateClip{i.v3, i.video, t(1200)}; }},
      {"FreezeFrame", [](const Ids& i) { return A::FreezeFrame{i.v2, t(450), t(60)}; }},
      {"AddGenerated",
       [](const Ids& i) {
         return A::AddGenerated{models::Generator::Text{"new", {}}, i.text_track, range(100, 30)};
       }},
      {"SetGenerator", [replacement](const Ids& i) { return A::SetGenerator{i.text, replacement}; }},
      {"ReplaceClipMedia", [](const Ids& i) { return A::ReplaceClipMedia{i.v3, i.spare_media, range(0, 100)}; }},
      {"SetClipReplaceable",
       [](const Ids& i) { return A::SetClipReplaceable{i.v3, models::Replaceable{1, models::SlotMedia::Any, "x"}}; }},
      {"SetTextEditable", [](const Ids& i) { return A::SetTextEditable{i.text, true}; }},
      {"SetClipTransform",
       [](const Ids& i) { return A::SetClipTransform{i.v1, models::TransformValues{0.1f, 0.2f}, std::nullopt}; }},
      {"SetParamKeyframe",
       [](const Ids& i) {
         return A::SetParamKeyframe{i.v1, ClipParam::of(ClipParamKind::Scale), t(20), models::ParamValue::scalar(2.0f),
                                    models::Easing{}};
       }},
      {"RemoveParamKeyframe",
       [](const Ids& i) { return A::RemoveParamKeyframe{i.v1, ClipParam::of(ClipParamKind::Opacity), t(10)}; }},
      {"SetParamConstant",
       [](const Ids& i) {
         return A::SetParamConstant{i.v1, ClipParam::of(ClipParamKind::Opacity), models::ParamValue::scalar(0.25f)};
       }},
      {"SetClipSpeed", [](const Ids& i) { return A::SetClipSpeed{i.v3, 2, 1, true}; }},
      {"SetClipPitch", [](const Ids& i) { return A::SetClipPitch{i.v1, false}; }},
      {"SetClipCrop", [](const Ids& i) { return A::SetClipCrop{i.v1, models::CropRect{0.1f, 0.1f, 0.5f, 0.5f}, true, false}; }},
      {"SetClipAudio", [](const Ids& i) { return A::SetClipAudio{i.v1, 0.5f, t(10), t(20)}; }},
      {"SetDenoise", [](const Ids& i) { return A::SetDenoise{i.v1, true}; }},
      {"SetClipFilter", [](const Ids& i) { return A::SetClipFilter{i.v1, models::Filter{"warm", 0.5f}}; }},
      {"SetClipAdjustments",
       [](const Ids& i) { return A::SetClipAdjustments{i.v1, models::ColorAdjustments{0.1f, 0.0f, 0.0f, 0.0f, 0.0f}}; }},
      {"SetClipAnimation",
       [](const Ids& i) { return A::SetClipAnimation{i.v1, models::AnimationSlot::In, models::AnimationRef{"fade_in"}}; }},
      {"SetAudioRole", [](const Ids& i) { return A::SetAudioRole{i.sound, models::AudioRole::Music}; }},
      {"AddEffect", [](const Ids& i) { return A::AddEffect{i.v1, "vignette"}; }},
      {"RemoveEffect", [](const Ids& i) { return A::RemoveEffect{i.v1, 0}; }},
      {"SetEffectParam", [](const Ids& i) { return A::SetEffectParam{i.v1, 0, 0, 12.0f}; }},
      {"AddTransition", [](const Ids& i) { return A::AddTransition{i.v1, "wipe_left"}; }},
      {"RemoveTransition", [](const Ids& i) { return A::RemoveTransition{i.v1}; }},
      {"SetTransition", [](const Ids& i) { return A::SetTransition{i.v1, 10}; }},
      {"SplitClip", [](const Ids& i) { return A::SplitClip{i.v1, t(150)}; }},
      {"TrimClip", [](const Ids& i) { return A::TrimClip{i.v1, range(0, 200)}; }},
      {"MoveClip", [](const Ids& i) { return A::MoveClip{i.v3, i.video, t(2000)}; }},
      {"RemoveClip", [](const Ids& i) { return A::RemoveClip{i.v2}; }},
      {"RemoveTrack", [](const Ids& i) { return A::RemoveTrack{i.video}; }},
      {"MoveTrack", [](const Ids& i) { return A::MoveTrack{i.sticker, 0}; }},
      {"SetTrackName", [](const Ids& i) { return A::SetTrackName{i.video, "renamed"}; }},
      {"SetTrackMuted", [](const Ids& i) { return A::SetTrackMuted{i.audio, true}; }},
      {"RippleDelete", [](const Ids& i) { return A::RippleDelete{i.v1}; }},
      {"ShiftClips", [](const Ids& i) { return A::ShiftClips{t(900), t(5), i.video}; }},
      {"RippleInsert", [](const Ids& i) { return A::RippleInsert{i.video, i.media, range(0, 60), t(300)}; }},
      {"LinkClips", [](const Ids& i) { return A::LinkClips{{i.v1, i.sound}}; }},
      {"ClearClipBeats", [](const Ids& i) { return A::ClearClipBeats{i.v2}; }},
      {"AddMarker", [](const Ids&) { return A::AddMarker{t(60), "n", std::nullopt}; }},
      {"RemoveMarker", [](const Ids& i) { return A::RemoveMarker{i.marker}; }},
      {"SetMarker", [](const Ids& i) { return A::SetMarker{i.marker, t(90), "moved", models::MarkerColor::Blue}; }},
      {"RenameProject", [](const Ids&) { return A::RenameProject{"renamed"}; }},
      {"SetCanvas",
       [](const Ids&) { return A::SetCanvas{models::CanvasSettings{models::CanvasAspect::R9x16, {9, 9, 9}}}; }},
      {"RemoveMedia", [](const Ids& i) { return A::RemoveMedia{i.spare_media}; }},
  };
}

TEST(RoundTrip, UndoRestoresTheDocumentAndRedoReappliesIt) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    World w;
    const std::string before = bytes(w.engine.project());
    auto applied = w.engine.apply(c.make(w.ids));
    ASSERT_TRUE(applied.has_value()) << applied.error().display();
    const std::string after = bytes(w.engine.project());
    EXPECT_TRUE(after != before) << "the edit changed nothing";
    ASSERT_EQ(w.engine.history().undo_len(), 1u);

    ASSERT_TRUE(w.engine.undo());
    EXPECT_TRUE(bytes(w.engine.project()) == before) << "undo differs";
    ASSERT_TRUE(w.engine.redo());
    EXPECT_TRUE(bytes(w.engine.project()) == after) << "redo differs";
    ASSERT_TRUE(w.engine.undo());
    EXPECT_TRUE(bytes(w.engine.project()) == before) << "undo differs";
    EXPECT_EQ(w.engine.revision(), 1u + 3u + 1u);  // replace, apply, undo, redo, undo
  }
}

// Every action that names a clip refuses an unknown id before anything changes.
TEST(RoundTrip, UnknownClipsAreRefusedWithTheMissingClipError) {
  const ClipId ghost{987654321};
  for (const Case& c : cases()) {
    World w;
    Ids ids = w.ids;
    ids.v1 = ids.v2 = ids.v3 = ids.text = ids.sound = ghost;
    Action action = c.make(ids);
    const std::string name = c.name;
    if (name.starts_with("Add") && name != "AddEffect" && name != "AddTransition") continue;
    if (name == "RemoveTrack" || name == "MoveTrack" || name.starts_with("SetTrack") || name == "ShiftClips" ||
        name == "RippleInsert" || name.find("Marker") != std::string::npos || name == "RenameProject" ||
        name == "SetCanvas" || name == "RemoveMedia") {
      continue;
    }
    SCOPED_TRACE(c.name);
    const std::string before = bytes(w.engine.project());
    auto r = w.engine.apply(std::move(action));
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().display(), "unknown clip: ClipId#987654321");
    EXPECT_TRUE(bytes(w.engine.project()) == before) << "undo differs";
    EXPECT_EQ(w.engine.history().undo_len(), 0u);
  }
}

}  // namespace
}  // namespace velmora::engine::testing
