#include "velmora/ai/agent/project_snapshot.hpp"

#include <gtest/gtest.h>

#include "velmora/models/generator.hpp"

namespace velmora::ai {
namespace {

using namespace velmora::models;

core::TimeRange range(std::int64_t start, std::int64_t duration, core::Rational rate) {
  return core::TimeRange(core::RationalTime(start, rate), core::RationalTime(duration, rate));
}

std::string doc(const Project& p) {
  return core::json_write_compact(project_context_json(project_context_snapshot(p)));
}

Project empty_project() {
  Project p;
  p.name = "Empty";
  p.timeline = timeline_new(30, 1);
  return p;
}

void add_track(Project& p, std::uint64_t id, TrackKind kind, std::vector<Clip> clips, bool main = false) {
  Track t;
  t.id = TrackId(id);
  t.kind = kind;
  t.name = id == 1 ? "" : "T" + std::to_string(id);
  t.main = main;
  for (Clip& c : clips) t.clips[c.id] = std::move(c);
  p.timeline.tracks[t.id] = std::move(t);
  p.timeline.order.push_back(TrackId(id));
}

Clip generated(std::uint64_t id, std::int64_t start, Generator g) {
  Clip c;
  c.id = ClipId(id);
  c.content = ClipSource(std::move(g));
  c.timeline = range(start, 10, {30, 1});
  return c;
}

TEST(ProjectSnapshot, EmptyProjectHasOnlyItsRequiredKeys) {
  EXPECT_EQ(doc(empty_project()),
            R"({"duration_seconds":0.0,"frame_rate_fps":30.0,"media":[],"name":"Empty","tracks":[]})");
}

TEST(ProjectSnapshot, DescribesClipsTracksMarkersCanvasAndMedia) {
  Project p = empty_project();
  const core::Rational ntsc{30000, 1001};
  p.media[MediaId(8)] = MediaSource{MediaId(8), "/footage/b.mov", 1280, 720, ntsc, core::RationalTime(300, ntsc), false, false};
  p.media[MediaId(3)] = MediaSource{MediaId(3), "/footage/a.mp4", 1920, 1080, {25, 1}, core::RationalTime(250, {25, 1}), true, false};

  Clip media_clip;
  media_clip.id = ClipId(11);
  media_clip.content = ClipSource(ClipSource::Media{MediaId(8), range(0, 300, ntsc)});
  media_clip.timeline = range(23, 60, {30, 1});
  media_clip.speed = core::Rational{1, 2};
  media_clip.volume = Param<float>::constant(0.8f);
  media_clip.crop = CropRect{0.1f, 0.0f, 0.8f, 1.0f};
  media_clip.fade_in = 15;
  media_clip.preserve_pitch = false;
  media_clip.mask = Mask{MaskKind::Heart, 0.2f, false};
  media_clip.audio_role = AudioRole::Voiceover;

  Clip missing;
  missing.id = ClipId(12);
  missing.content = ClipSource(ClipSource::Media{MediaId(99), range(24, 48, {25, 1})});
  missing.timeline = range(100, 20, {30, 1});
  missing.speed = core::Rational{2, 2};
  missing.volume = Param<float>::keyframed({Keyframe<float>{0, 0.5f, {}}, Keyframe<float>{10, 0.2f, {}}});

  Generator::Shape shape;
  shape.shape = Shape(Shape::Polygon{6});
  add_track(p, 1, TrackKind::Video, {media_clip, missing}, true);
  add_track(p, 2, TrackKind::Sticker,
            {generated(21, 0, Generator(shape)), generated(22, 10, Generator(Generator::Sticker{""})),
             generated(23, 20, Generator(Generator::Lottie{"/fx/confetti.json", 0, 0})),
             generated(24, 200, Generator(Generator::Text{"Hi \"there\"", {}}))});
  p.timeline.order.insert(p.timeline.order.begin(), TrackId(77));  // listed but absent
  p.timeline.markers = {Marker{MarkerId(5), core::RationalTime(300, {30, 1}), "", MarkerColor::Green}};
  p.timeline.canvas = CanvasSettings{CanvasAspect::R9x16, Rgb{0, 0, 0}};

  const std::string crop_third = core::json_write_compact(core::Json(static_cast<double>(1.0f - 0.1f - 0.8f)));
  EXPECT_EQ(doc(p),
            R"({"canvas":{"aspect":"9:16","background":[0,0,0]},"duration_seconds":7.0,"frame_rate_fps":30.0,)"
            R"("markers":[{"at_frames":300,"at_seconds":10.0,"color":"green","id":5}],)"
            R"("media":[{"duration_seconds":10.0,"file":"a.mp4","fps":25.0,"has_audio":true,"height":1080,"id":3,"width":1920},)"
            R"({"duration_seconds":10.010000000000002,"file":"b.mov","fps":29.97002997002997,"has_audio":false,"height":720,"id":8,"width":1280}],)"
            R"("name":"Empty","tracks":[)"
            R"({"clips":[{"audio_role":"voiceover","content":"media","crop":[0.10000000149011612,0.0,)" + crop_third +
                R"(,0.0],"duration_frames":60,"duration_seconds":2.0,"fade_in":0.5,"file":"b.mov","id":11,"mask":"heart","media":8,)"
                R"("pitch_follows_speed":true,"source_duration_seconds":10.010000000000002,"source_start_seconds":0.0,"speed":0.5,)"
                R"("start_frames":23,"start_seconds":0.7666666666666666,"volume":0.800000011920929},)"
                R"({"content":"media","duration_frames":20,"duration_seconds":0.6666666666666666,"file":"<missing>","id":12,"media":99,)"
                R"("source_duration_seconds":2.0,"source_start_seconds":1.0,"start_frames":100,"start_seconds":3.3333333333333335}],)"
                R"("enabled":true,"id":1,"kind":"video","locked":false,"main":true,"muted":false,"name":""},)"
            R"j({"clips":[{"content":"shape","duration_frames":10,"duration_seconds":0.3333333333333333,"height":540.0,"id":21,"rgba":[255,255,255,255],"shape":"polygon(6)","start_frames":0,"start_seconds":0.0,"width":960.0},)j"
            R"({"content":"other","duration_frames":10,"duration_seconds":0.3333333333333333,"id":22,"kind":"sticker","start_frames":10,"start_seconds":0.3333333333333333},)"
            R"({"content":"other","duration_frames":10,"duration_seconds":0.3333333333333333,"id":23,"kind":"lottie:confetti","start_frames":20,"start_seconds":0.6666666666666666},)"
            R"({"content":"text","duration_frames":10,"duration_seconds":0.3333333333333333,"id":24,"start_frames":200,"start_seconds":6.666666666666667,"text":"Hi \"there\""}],)"
            R"("enabled":true,"id":2,"kind":"sticker","locked":false,"muted":false,"name":"T2"}]})");
}

TEST(ProjectSnapshot, MediaDisplayNames) {
  EXPECT_EQ(media_display_name("/a/b/clip.final.mp4"), "clip.final.mp4");
  EXPECT_EQ(media_display_name("/a/.."), "/a/..");
  EXPECT_EQ(media_display_name("/a/bad\xff.mp4"), "bad\xEF\xBF\xBD.mp4");
}

}  // namespace
}  // namespace velmora::ai
