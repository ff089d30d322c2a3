#include "velmora/ai/agent/change_summary.hpp"

#include <gtest/gtest.h>

namespace velmora::ai {
namespace {

TEST(ChangeSummary, TextsOfEveryKindOfCommand) {
  using O = std::optional<ActionOutcome>;
  struct Case {
    WireCommand command;
    O created;
    const char* text;
  };
  const O none;
  const Case cases[] = {
      {AddTrack{WireTrackKind::Video, "B-Roll", std::nullopt}, none, "added video track 'b-roll'"},
      {AddTrack{WireTrackKind::Text, "ÉTÉ", std::nullopt}, ActionOutcome{ActionOutcome::Kind::NewTrack, 3},
       "added text track 'été' (track 3)"},
      {AddClip{2, 4, 0, 5, 10}, ActionOutcome{ActionOutcome::Kind::NewClip, 31},
       "placed media 4 (0.00s–5.00s of source) at 10.00s on track 2 (new clip 31)"},
      {AddClip{2, 4, 0, 5, 10}, none, "placed media 4 (0.00s–5.00s of source) at 10.00s on track 2"},
      {AddClip{2, 4, 0, 5, 10}, ActionOutcome{ActionOutcome::Kind::Other, 9},
       "placed media 4 (0.00s–5.00s of source) at 10.00s on track 2"},
      {AddGenerated{1, WireGenerator{WireGenerator::Shape{WireShape::Rectangle, {255, 0, 0, 255}, 400.0f, 300.0f}}, 1, 2.5},
       none, "added rectangle #ff0000ff 400×300 ref px at 1.00s for 2.50s on track 1"},
      {SetGenerator{7, WireGenerator{WireGenerator::Shape{WireShape::Ellipse, {255, 255, 255, 255}, 10.0f, std::nullopt}}},
       none, "changed clip 7 to ellipse #ffffffff"},
      {SetGenerator{7, WireGenerator{WireGenerator::Solid{{255, 128, 0, 255}}}}, none, "changed clip 7 to solid #ff8000ff"},
      {AddGenerated{3, WireGenerator{WireGenerator::Text{"Hi"}}, 0, 2}, none, "added text 'Hi' at 0.00s for 2.00s on track 3"},
      {SetClipTransform{5, 0.1, std::nullopt, 0.5, 0.5, 1.5, 45.4, 0.8}, none, "set clip 5 position, scale 150%, rotation 45°, opacity 80%"},
      {SetClipCrop{4, 0.1, 0.05, std::nullopt, std::nullopt, true, std::nullopt}, none,
       "set clip 4 cropped left 10%, top 5%, flipped horizontally"},
      {SetClipCrop{4, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true}, none,
       "set clip 4 flipped vertically"},
      {SetClipCrop{4, {}, {}, {}, {}, {}, {}}, none, "set clip 4 framing unchanged"},
      {SetEffectParam{3, 0, "radius", 2.0}, none, "set clip 3 effect 0 radius = 2"},
      {SetTransition{5, 1.0}, none, "set transition after clip 5 to 1s"},
      {SetParamKeyframe{2, WireClipParam::Position, 1, std::nullopt, std::nullopt, std::nullopt}, none,
       "keyframed clip 2 position = ? at 1.00s"},
      {SetParamKeyframe{2, WireClipParam::Rotation, 1, 12.6, std::nullopt, std::nullopt}, none,
       "keyframed clip 2 rotation = 13° at 1.00s"},
      {SetParamConstant{2, WireClipParam::Position, std::nullopt, WirePoint{0.1, -0.3}}, none,
       "set clip 2 position to [0.10, -0.30] (animation cleared)"},
      {SetParamConstant{2, WireClipParam::Volume, 0.5, std::nullopt}, none, "set clip 2 volume to 50% (animation cleared)"},
      {SetClipSpeed{3, 2.0, false}, none, "set clip 3 speed 2x, forward"},
      {SetClipSpeed{3, 0.5, std::nullopt}, none, "set clip 3 speed 0.5x"},
      {SetClipSpeed{3, std::nullopt, std::nullopt}, none, "set clip 3 retiming unchanged"},
      {SetClipAudio{7, 0.0, std::nullopt, std::nullopt}, none, "set clip 7 muted"},
      {SetClipAudio{7, 0.8, 0.5, std::nullopt}, none, "set clip 7 volume 80%, fade in 0.50s"},
      {SetClipAudio{7, std::nullopt, std::nullopt, std::nullopt}, none, "set clip 7 audio unchanged"},
      {SetClipStabilize{1, WireStabilizeLevel::MaxSmooth}, none, "set max smooth stabilization on clip 1"},
      {SetClipMask{1, WireMask{WireMaskKind::Heart, 0.5, true}}, none, "set heart mask on clip 1"},
      {SetClipAnimation{1, WireAnimationSlot::Combo, std::nullopt}, none, "cleared combo animation on clip 1"},
      {SetClipAnimation{1, WireAnimationSlot::In, std::string("pop")}, none, "set pop animation on clip 1 (in slot)"},
      {SetClipAdjustments{1, 0.1, std::nullopt, -0.3, std::nullopt, std::nullopt}, none,
       "set clip 1 brightness 0.10, saturation -0.30"},
      {TrimClip{6, 1.5, 2}, none, "trimmed clip 6 to 1.50s–3.50s"},
      {ShiftClips{2, 1, 0.0}, none, "shifted clips on track 2 from 1.00s by +0.00s"},
      {ShiftClips{2, 1, -1.25}, none, "shifted clips on track 2 from 1.00s by -1.25s"},
      {SetTrackEnabled{2, false}, none, "hid track 2"},
      {LinkClips{{3, 1, 2}}, none, "linked clips 3, 1, 2"},
      {AddMarker{2, std::string(""), std::nullopt}, none, "added marker at 2.00s"},
      {AddMarker{0, std::string("Intro"), WireMarkerColor::Teal}, ActionOutcome{ActionOutcome::Kind::NewMarker, 2},
       "added marker 'Intro' at 0.00s (teal) (marker 2)"},
      {SetMarker{4, std::nullopt, std::string(""), WireMarkerColor::Red}, none, "set marker 4 named '', colored red"},
      {SetCanvas{WireCanvasAspect::Tall9x16, WireRgb{0, 0, 0}}, none, "set canvas aspect 9:16, background rgb(0, 0, 0)"},
      {SetCanvas{}, none, "set canvas unchanged"},
  };
  for (const Case& c : cases) EXPECT_EQ(agent_change_summary(c.command, c.created), c.text);
}

}  // namespace
}  // namespace velmora::ai
