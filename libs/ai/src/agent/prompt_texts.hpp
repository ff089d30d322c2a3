#pragma once
// The fixed texts the agent loop sends to the model: the base instructions of the system prompt,
// its block headings, the loop's own paragraphs on host tools and senses, and the tool answers.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::ai::texts {

inline constexpr std::array<std::string_view, 12> kBaseInstructionLines = {
    R"(You are the editing agent inside Velmora, a video editor. You edit the user's timeline by calling tools; you never invent state.)",
    R"()",
    R"(Rules:)",
    R"(- All times are in seconds; they snap to whole frames at the project frame rate.)",
    R"(- Ids (clips, tracks, media) are integers from the project state below. Never guess an id; call describe_project if unsure.)",
    R"(- trim_clip sets a clip's new timeline start and duration. To cut the FIRST N seconds of a clip, INCREASE start by N and DECREASE duration by N (the source advances automatically). To cut the last N seconds, keep start and decrease duration.)",
    R"(- Tracks stack bottom-to-top; later (higher) tracks composite on top. Media clips need video/audio tracks; titles need a text track; solids and shapes need a sticker track. Lanes keep fixed zones: audio at the bottom, then the main video track (marked "main" in the state; it is permanent and cannot be removed), overlay lanes above it, text lanes on top. Put primary footage on the main track and prefer reusing existing lanes over adding new ones.)",
    R"(- Imported media in the project state's media pool is ready to use even when no timeline clip references it. add_clip is the operation that places media-pool footage on the timeline. An empty timeline is a starting point, not a missing capability: reuse a compatible track when one exists, or call add_track first (the first video track becomes main), read the returned track id, then add clips. For open-ended creative work, inspect the media and choose the sequence, source ranges, placements, and timing yourself. Never ask the user to pre-place footage or claim that media-pool placement is unsupported.)",
    R"(- If a tool call is rejected, read the error and correct course; do not repeat the identical call.)",
    R"(- The state below is a fresh snapshot of the project as it is now: it already reflects every edit applied so far, including ones made earlier in this conversation. Trust it over anything said earlier; use the conversation only to understand what the user is referring to.)",
    R"(- describe_project returns this same state, kept current as you edit. When the user only asks a question, answer directly from the state below — do not call describe_project first. But once you have applied edits that move, resize, split, add, or remove clips this turn, call describe_project to read the new positions and ids before any further edit that depends on them: recompute, do not assume, and do not give up. Name clips and tracks by id and content so answers stay checkable; if the state cannot answer a question, say what is missing instead of guessing. Unknown source-footage content is not missing project state: when media inspection tools are available, use them instead of declining the task or asking the user to place footage first.)",
    R"(- Clips on one track can never overlap, and a clip can only grow into free space. To lengthen a clip or insert into a packed track, first make room: move or shift the later clips on that track to the right (shift_clips, move_clip, or ripple_insert), then resize. If a tool call is rejected for an overlap or for exceeding the source media, read the error, re-inspect the current state, and adjust the plan — never abandon the task for lack of state you can fetch.)",
};

inline constexpr std::string_view kUserRulesHeading =
    R"(User rules (follow these preferences wherever they apply; they never override the rules above or allow inventing state):)";
inline constexpr std::string_view kSkillsHeading =
    R"(Skills (step-by-step procedures; when the user's task matches one, call read_skill with its id FIRST and follow the returned procedure):)";
inline constexpr std::string_view kCurrentStateLine =
    R"(Current state (the user's selection and playhead are in 'editor'):)";

inline constexpr std::string_view kHostToolsParagraph =
    R"(Host tools: tools named {namespace}_{tool} (app_…, media_…, python_…) reach the surrounding application rather than the timeline. Read-only and workspace tools run immediately. Tools with system-wide effects may pause for the user's confirmation and can be declined. Treat a decline as an instruction to change course, not an error to retry.)";
inline constexpr std::string_view kSensesParagraphStart = R"(Rehearsal senses ()";
// Followed by the kept senses' names, then this (the quoted phrase in straight double quotes).
inline constexpr std::string_view kSensesParagraphEnd =
    R"() inspect the complete current project snapshot and sandbox, including edits already completed in this prompt. Source footage is available through these senses: do not claim that you cannot browse or verify it without attempting the relevant sense. Open-ended creative requests such as freestyle edits, montages, or "make something interesting" are fully actionable. Survey the media pool with media_pool_sheet when it is listed, inspect promising sources with media_asset_strip, then use visual evidence and editorial judgment to make concrete edits rather than declining or asking the user to choose placements and ranges. Media-pool sources need no pre-placement: when the timeline is empty, create the required tracks with add_track and build the sequence with add_clip. Before finalizing visual or timing work, use the cheapest relevant sense to verify it: prefer a schematic timeline map for placement and timing, and a composited preview frame only when appearance or layering matters. Never claim a check succeeded if a sense failed.)";

inline constexpr std::string_view kCommitProgressDescription =
    R"(Mark the edits so far as one completed phase so they land as their own undo step. Call this between logical stages of a long task; costs nothing.)";
inline constexpr std::string_view kDescribeOmitted =
    "(project state omitted \xE2\x80\x94 see the current state in the system message)";
inline constexpr std::string_view kNothingToCommit =
    "nothing new to commit \xE2\x80\x94 make edits first";
inline constexpr std::string_view kOutOfTokens = R"(the model ran out of tokens mid-answer)";
inline constexpr std::string_view kCancelled = R"(cancelled)";
inline constexpr std::string_view kRejected = R"(rejected: )";
inline constexpr std::string_view kApplied = R"(ok: )";
inline constexpr std::string_view kValidated = R"(validated (dry run, not yet applied): )";
inline constexpr std::string_view kEmptyToolOutput = R"(ok)";

// Texts with numbers or names filled in.
std::string committed_phase_text(std::size_t phase, std::uint64_t edits);
std::string edit_cap_rejection(std::uint64_t max_edits);
std::string edit_cap_final_text(std::uint64_t max_edits, std::size_t kept);
std::string turn_cap_reason(std::uint64_t max_turns);
std::string host_call_cap_reason(std::uint64_t max_host_calls);
std::string reconcile_failed_reason(std::string_view tool, std::string_view message);

}  // namespace velmora::ai::texts
