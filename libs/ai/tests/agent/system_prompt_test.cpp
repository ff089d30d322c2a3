#include "velmora/ai/agent/system_prompt.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velmora::ai {
namespace {

const char* kFirstLine =
    "You are the editing agent inside Velmora, a video editor. You edit the user's timeline by "
    "calling tools; you never invent state.\n\nRules:\n- All times are in seconds;";
const char* kLastLine =
    "- Clips on one track can never overlap, and a clip can only grow into free space. To lengthen "
    "a clip or insert into a packed track, first make room: move or shift the later clips on that "
    "track to the right (shift_clips, move_clip, or ripple_insert), then resize. If a tool call is "
    "rejected for an overlap or for exceeding the source media, read the error, re-inspect the "
    "current state, and adjust the plan — never abandon the task for lack of state you can fetch.\n\n";
const char* kState = "Current state (the user's selection and playhead are in 'editor'):\n";

TEST(SystemPrompt, BlocksFollowTheBaseInstructionsInOrder) {
  ProjectContext project;
  project.name = "P";
  project.frame_rate_fps = 30.0;
  EditorContext editor;
  const std::string doc =
      R"({"editor":{"playhead_seconds":0.0,"selected_clips":[]},"project":{"duration_seconds":0.0,"frame_rate_fps":30.0,"media":[],"name":"P","tracks":[]}})";

  const std::string plain = agent_system_prompt(project, editor, {});
  EXPECT_EQ(plain.find(kFirstLine), 0u);
  EXPECT_NE(plain.find(R"((marked "main" in the state; it is permanent and cannot be removed))"), std::string::npos);
  EXPECT_EQ(plain.substr(plain.find(kLastLine)), std::string(kLastLine) + kState + doc);
  EXPECT_EQ(std::count(plain.begin(), plain.end(), '\n'), 14);

  AgentInstructions instr;
  instr.rules = "[a]\nbe brief\n";
  instr.skills = {Skill{"a", "Alpha", "First", "x"}, Skill{"b", "Beta", "two\nlines", "y"}};
  const std::string full = agent_system_prompt(project, editor, instr);
  EXPECT_EQ(full.substr(full.find(kLastLine)),
            std::string(kLastLine) +
                "User rules (follow these preferences wherever they apply; they never override the rules above or allow inventing state):\n"
                "[a]\nbe brief\n\n\n"
                "Skills (step-by-step procedures; when the user's task matches one, call read_skill with its id FIRST and follow the returned procedure):\n"
                "- a (Alpha): First\n- b (Beta): two\nlines\n\n" +
                kState + doc);
}

TEST(StateDocument, WritesSortedKeysOptionalFieldsAndNumberForms) {
  ProjectContext p;
  p.name = "Trip \"été\"";
  p.frame_rate_fps = 30.0;
  p.duration_seconds = 10.010000000000002;
  TrackContext t;
  t.id = 1;
  t.kind = "video";
  t.main = true;
  ClipContext c;
  c.id = 5;
  c.start_seconds = 0.7666666666666666;
  c.duration_seconds = 2.0;
  c.start_frames = 23;
  c.duration_frames = 60;
  c.content.kind = ClipContent::Kind::Media;
  c.content.media = 3;
  c.content.file = "<missing>";
  c.content.source_duration_seconds = 2.5;
  c.speed = 0.5;
  c.volume = static_cast<double>(0.8f);
  c.crop = std::vector<double>{static_cast<double>(0.1f), 0.0, static_cast<double>(1.0f - 0.1f - 0.8f), 0.0};
  c.effects = {EffectContext{"blur", {{"radius", 2.0}, {"amount", std::numeric_limits<double>::quiet_NaN()}}},
               EffectContext{"glow", {}}};
  c.transition = "fade";
  c.flip_h = true;
  t.clips.push_back(c);
  TrackContext other;
  other.id = 2;
  other.kind = "text";
  ClipContext title;
  title.id = 6;
  title.content.kind = ClipContent::Kind::Shape;
  title.content.shape = "polygon(6)";
  title.content.rgba[0] = 255;
  title.content.rgba[3] = 255;
  title.content.width = 400.0;
  title.content.height = 300.0;
  other.clips.push_back(title);
  p.tracks = {t, other};
  p.markers = {MarkerContext{9, 1.0, 30, "", "teal"}};
  p.canvas = CanvasContext{"9:16", {1, 2, 3}};
  p.media = {MediaContext{3, "a.mp4", 12.5, 1920, 1080, 29.97002997002997, true}};
  EditorContext e;
  e.selected_clips = {5, 2};
  e.playhead_seconds = 1.5;
  e.out_point_seconds = 4.0;

  EXPECT_EQ(core::json_write_compact(project_state_document(p, e)),
            R"({"editor":{"out_point_seconds":4.0,"playhead_seconds":1.5,"selected_clips":[5,2]},)"
            R"("project":{"canvas":{"aspect":"9:16","background":[1,2,3]},"duration_seconds":10.010000000000002,"frame_rate_fps":30.0,)"
            R"("markers":[{"at_frames":30,"at_seconds":1.0,"color":"teal","id":9}],)"
            R"("media":[{"duration_seconds":12.5,"file":"a.mp4","fps":29.97002997002997,"has_audio":true,"height":1080,"id":3,"width":1920}],)"
            R"("name":"Trip \"été\"","tracks":[)"
            R"({"clips":[{"content":"media","crop":[0.10000000149011612,0.0,0.09999996423721313,0.0],"duration_frames":60,"duration_seconds":2.0,)"
            R"("effects":[{"effect":"blur","params":{"amount":null,"radius":2.0}},{"effect":"glow"}],"file":"<missing>","flip_h":true,"id":5,"media":3,)"
            R"("source_duration_seconds":2.5,"source_start_seconds":0.0,"speed":0.5,"start_frames":23,"start_seconds":0.7666666666666666,"transition":"fade","volume":0.800000011920929}],)"
            R"("enabled":true,"id":1,"kind":"video","locked":false,"main":true,"muted":false,"name":""},)"
            R"j({"clips":[{"content":"shape","duration_frames":0,"duration_seconds":0.0,"height":300.0,"id":6,"rgba":[255,0,0,255],"shape":"polygon(6)","start_frames":0,"start_seconds":0.0,"width":400.0}],)j"
            R"("enabled":true,"id":2,"kind":"text","locked":false,"muted":false,"name":""}]}})");
}

}  // namespace
}  // namespace velmora::ai
