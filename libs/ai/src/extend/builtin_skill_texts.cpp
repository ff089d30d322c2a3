// The texts of the three built-in skills. Each is stored as a SKILL.md text with CR LF line
// ends, exactly as a user's skill file would be written, and parsed like one.

#include "extend/builtin_skill_texts.hpp"

namespace velmora::ai {

namespace {

struct BuiltinRow {
  const char* id;
  const char* name;
  const char* description;
  const char* body;  // LF line ends here; stored with CR LF
};

constexpr BuiltinRow kBuiltinRows[] = {
    {"social-media-cut", "Social media cut",
     "Turn the current edit into a short vertical 9:16 cut with a hook, captions-style title, and tight pacing.",
     R"(# Social media cut

Goal: a short (15 to 60 s) vertical clip that works muted and hooks in the
first 2 seconds.

1. Call `describe_project` and note the main-track clips, total duration,
   and any music lanes.
2. Set the canvas vertical: `set_canvas` with aspect `9:16`. Keep the
   background dark unless the user asked otherwise.
3. Pick the strongest moment (the user's selection if any, otherwise the
   start of the longest main-track clip) and cut the timeline down around
   it: `trim_clip` / `split_clip` + `remove_clip` until the total is
   inside the target length. Prefer removing whole weak sections over
   shaving every clip.
4. Reframe for vertical: for each kept main-track clip, `set_clip_transform`
   with a scale that fills the 9:16 frame (media is usually 16:9, so scale
   up about 1.8 to 2.4 and keep position centered unless the subject is
   off-center).
5. Add a hook title in the first 2 seconds: `add_generated` with a short,
   punchy text (ask the user if no obvious hook exists) on a text track,
   duration about 2.5 s, then `set_clip_animation` with a pop or bounce `in`
   animation.
6. Tighten the pacing: if any kept clip runs longer than about 6 s without a
   cut, split it and either remove the slack or speed the middle up with
   `set_clip_speed` (1.5 to 2x).
7. If there is music, keep it under speech: `set_clip_audio` with volume
   about 0.4 on the music clip, fades of 0.3 s in and out.
8. Finish with `describe_project` and report the final duration and what
   was cut.)"},
    {"podcast-cleanup", "Podcast cleanup",
     "Clean up a recorded conversation: denoise voices, level volumes, duck music, and add gentle fades.",
     R"(# Podcast cleanup

Goal: a talk recording that sounds clean and even, without changing its
content.

1. Call `describe_project`. Identify voice clips (clips on audio lanes, or
   media clips whose audio carries the conversation) and any music clips.
2. Tag roles so later steps and the UI know what is what:
   `set_audio_role` with `voiceover` on each voice clip and `music` on
   music clips.
3. Denoise every voice clip: `set_denoise` with `denoise: true`. Do not
   denoise music; it smears.
4. Level the conversation: voice clips should sit at volume 1.0; if one
   speaker's clip is noticeably hot or quiet the user will say so. Adjust
   only named clips with `set_clip_audio` (e.g. volume 0.8), never guess.
5. Duck music under speech: on each music clip that overlaps voice, set
   `set_clip_audio` volume to ~0.25 and add 0.5 s fades in and out.
6. Trim dead air at the ends: if the first or last clip starts or ends
   with obvious silence the user mentioned, `trim_clip` it tight, then add
   a 0.3 s fade in on the first audible clip and a 0.5 s fade out on the
   last (`set_clip_audio`).
7. Report what changed per clip in one short list.)"},
    {"highlights-reel", "Highlights reel",
     "Build a fast montage from the timeline's best moments with markers, crossfades, and an end title.",
     R"(# Highlights reel

Goal: a montage of short punchy moments from the material already on the
timeline.

1. Call `describe_project`. If the user marked moments (markers exist),
   those are the highlights; otherwise ask which moments to keep or use
   their selection.
2. For each highlight, isolate a 2 to 5 s segment: `split_clip` at both edges
   of the moment, then `remove_clip` on everything between highlights and
   close gaps track by track with `shift_clips` (or use `ripple_delete`
   on the clips being dropped so later clips close up automatically).
3. Keep the reel moving: no kept segment should exceed about 5 s; split and
   drop the middle of anything longer.
4. Add crossfades between neighboring segments on the main track:
   `add_transition` with a crossfade after each clip except the last,
   then `set_transition` to 0.4 s.
5. Optional energy pass: speed up flat-feeling segments with
   `set_clip_speed` at 1.25 to 1.5x; never speed up speech the viewer must
   follow.
6. End card: `add_generated` text (the user's title, or the project name)
   on a text track over the last 2 s, with a fade `in` animation
   (`set_clip_animation`).
7. Finish with `describe_project` and report the reel's final duration and
   the segments kept.)"},
};

std::string with_crlf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 32);
  for (char c : text) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

}  // namespace

std::vector<BuiltinSkillText> builtin_skill_texts() {
  std::vector<BuiltinSkillText> out;
  for (const BuiltinRow& row : kBuiltinRows) {
    std::string text = "---\nname: ";
    text.append(row.name).append("\ndescription: ").append(row.description).append("\n---\n\n");
    text.append(row.body).append("\n");
    out.push_back(BuiltinSkillText{row.id, with_crlf(text)});
  }
  return out;
}

}  // namespace velmora::ai
