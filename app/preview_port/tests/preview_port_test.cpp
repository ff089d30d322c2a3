// The timeline's callbacks as preview commands: each converted argument lands in its field.
#include "velmora/preview_port/preview_port.hpp"

#include <QStringList>
#include <QVariantMap>
#include <gtest/gtest.h>

#include "velmora/bridge/timeline_rows.hpp"
#include "velmora/core/log.hpp"

namespace velmora::preview_port {
namespace {

namespace cmd = worker::cmd;

template <class T>
T command(const char* global, const char* callback, QVariantList args) {
  const std::optional<worker::PreviewCommand> c =
      preview_command_for(bridge::UiCall{QString::fromLatin1(global), QString::fromLatin1(callback), std::move(args)});
  EXPECT_TRUE(c.has_value()) << callback;
  if (!c) return T{};
  const T* value = std::get_if<T>(&c->value);
  EXPECT_NE(value, nullptr) << callback << " became " << worker::preview_command_name(*c);
  return value != nullptr ? *value : T{};
}

TEST(PreviewPort, ClipEditsCarryTheirArgumentsInOrder) {
  const auto move = command<cmd::MoveClip>("ProjectState", "move_clip", {"7", "3", 120, 2, true});
  EXPECT_EQ(move.clip, "7");
  EXPECT_EQ(move.track, "3");
  EXPECT_EQ(move.start, 120);
  EXPECT_EQ(move.lane, 2);
  EXPECT_TRUE(move.insert);
  const auto trim = command<cmd::TrimClip>("ProjectState", "trim_clip", {"7", 30, 45});
  EXPECT_EQ(trim.clip, "7");
  EXPECT_EQ(trim.start, 30);
  EXPECT_EQ(trim.duration, 45);
  EXPECT_EQ(command<cmd::SplitClip>("ProjectState", "split_clip", {"7", 61}).tick, 61);
  EXPECT_EQ(command<cmd::ReverseClip>("ProjectState", "reverse_clip", {"9"}).clip, "9");
  EXPECT_EQ(command<cmd::ExtractAudio>("ProjectState", "extract_audio", {"9"}).clip, "9");
  EXPECT_EQ(command<cmd::PasteClips>("ProjectState", "paste_clips", {300}).tick, 300);
  EXPECT_FALSE(command<cmd::ToggleLinkage>("ProjectState", "toggle_linkage", {false}).enabled);
}

TEST(PreviewPort, FadeHandlesAndKeyframeMarks) {
  const auto audio = command<cmd::SetClipAudio>("InspectorState", "set_clip_audio_from_timeline", {"4", 1.5, 0.25});
  EXPECT_EQ(audio.clip, "4");
  EXPECT_FALSE(audio.volume.has_value());  // a fade drag leaves the volume alone
  EXPECT_FLOAT_EQ(audio.fade_in_s, 1.5f);
  EXPECT_FLOAT_EQ(audio.fade_out_s, 0.25f);
  const auto retime = command<cmd::RetimeKeyframes>("InspectorSecondaryState", "retime_keyframes", {"4", 30, 45});
  EXPECT_EQ(retime.clip, "4");
  EXPECT_EQ(retime.from, 30);
  EXPECT_EQ(retime.to, 45);
  const auto remove = command<cmd::RemoveKeyframes>("InspectorSecondaryState", "remove_keyframes", {"4", 30});
  EXPECT_EQ(remove.clip, "4");
  EXPECT_EQ(remove.tick, 30);
}

TEST(PreviewPort, FramesTheMagnetAndHistory) {
  EXPECT_EQ(command<cmd::RenderFrame>("ProjectState", "request_frame", {12}).tick, 12);
  EXPECT_EQ(command<cmd::RenderFrame>("ProjectState", "playhead_moved", {40}).tick, 40);
  EXPECT_EQ(command<cmd::RefreshFrame>("ProjectState", "refresh_frame", {5}).tick, 5);
  EXPECT_FALSE(command<cmd::ToggleMainTrackMagnet>("ProjectState", "toggle_main_track_magnet", {false}).enabled);
  (void)command<cmd::Undo>("ProjectState", "undo", {});
  (void)command<cmd::Redo>("ProjectState", "redo", {});
}

TEST(PreviewPort, TransformGesturesCarryTheClipTheTickAndTheValues) {
  const QVariantMap values{{"position_x", 0.25}, {"position_y", -0.5}, {"anchor_x", 0.1}, {"anchor_y", 0.9},
                           {"scale", 1.5},       {"rotation", 45},     {"opacity", 0.75}};
  const models::TransformValues expected{0.25f, -0.5f, 0.1f, 0.9f, 1.5f, 45.0f, 0.75f};
  const auto begin = command<cmd::BeginTransformGesture>("ProjectState", "begin_transform_gesture", {"42", 120});
  EXPECT_EQ(begin.clip, "42");
  EXPECT_EQ(begin.tick, 120);
  const auto live = command<cmd::TransformOverride>("ProjectState", "transform_override", {"42", 120, values});
  EXPECT_EQ(live.clip, "42");
  EXPECT_EQ(live.tick, 120);
  EXPECT_EQ(live.transform, expected);
  const auto commit = command<cmd::SetTransform>("ProjectState", "set_transform", {"7", 3, values});
  EXPECT_EQ(commit.clip, "7");
  EXPECT_EQ(commit.tick, 3);
  EXPECT_EQ(commit.transform, expected);
  (void)command<cmd::EndTransformGesture>("ProjectState", "end_transform_gesture", {});
  // A field left out keeps the model's default; a value that is no object is all defaults.
  EXPECT_EQ(command<cmd::SetTransform>("ProjectState", "set_transform", {"7", 3, QVariantMap{{"scale", 2}}}).transform,
            (models::TransformValues{0, 0, 0.5f, 0.5f, 2, 0, 1}));
  EXPECT_EQ(command<cmd::SetTransform>("ProjectState", "set_transform", {"7", 3, 5}).transform, models::TransformValues{});
}

TEST(PreviewPort, ListEditsKeepTheModelOrderAndSendEmptyLists) {
  const QStringList ids{"3", "1", "2"};
  EXPECT_EQ(command<cmd::CopyClips>("ProjectState", "copy_clips", {ids}).clips, (std::vector<std::string>{"3", "1", "2"}));
  EXPECT_TRUE(command<cmd::DeleteClips>("ProjectState", "delete_clips", {QStringList{}}).clips.empty());
  EXPECT_EQ(command<cmd::RippleDeleteClips>("ProjectState", "ripple_delete_clips", {ids}).clips.size(), 3u);
  EXPECT_EQ(command<cmd::DuplicateClip>("ProjectState", "duplicate_clip", {ids}).clips.front(), "3");
  EXPECT_EQ(command<cmd::UnlinkClips>("ProjectState", "unlink_clips", {ids}).clips.back(), "2");
  bridge::GroupMoveRow row;
  row.clip_id = "4";
  row.track_id = "2";
  row.start_tick = 90;
  const QVariantList moves{QVariant::fromValue(row), QVariantMap{{"clip_id", "5"}, {"track_id", ""}, {"start_tick", 10}}};
  const auto group = command<cmd::MoveClipGroup>("ProjectState", "move_clip_group", {moves});
  ASSERT_EQ(group.moves.size(), 2u);
  EXPECT_EQ(group.moves[0].clip, "4");
  EXPECT_EQ(group.moves[0].track, "2");
  EXPECT_EQ(group.moves[0].start, 90);
  EXPECT_EQ(group.moves[1].clip, "5");
  EXPECT_EQ(group.moves[1].start, 10);
}

TEST(PreviewPort, TrackFlagsByExactNameAndTheUnknownOneLogged) {
  const auto duck = command<cmd::SetTrackFlag>("ProjectState", "set_track_flag", {"4", "duck-source", true});
  EXPECT_EQ(duck.flag, cmd::TrackFlag::DuckSource);
  EXPECT_TRUE(duck.value);
  EXPECT_EQ(command<cmd::SetTrackFlag>("ProjectState", "set_track_flag", {"4", "locked", false}).flag, cmd::TrackFlag::Locked);
  core::LogCapture log;
  EXPECT_FALSE(preview_command_for({"ProjectState", "set_track_flag", {"4", "Muted", true}}));
  EXPECT_TRUE(log.contains(core::LogLevel::Error, "ignoring unknown track flag"));
  ASSERT_FALSE(log.records().empty());
  EXPECT_EQ(log.records().back().fields, (std::vector<std::pair<std::string, std::string>>{{"flag", "Muted"}}));
}

TEST(PreviewPort, TracksMarkersAndTheProjectName) {
  EXPECT_EQ(command<cmd::SetTrackName>("ProjectState", "set_track_name", {"4", "  Voice "}).name, "  Voice ");
  EXPECT_EQ(command<cmd::RemoveTrack>("ProjectState", "remove_track", {"4"}).track, "4");
  EXPECT_EQ(command<cmd::MoveTrack>("ProjectState", "move_track", {"4", 2}).index, 2u);
  EXPECT_EQ(command<cmd::MoveTrack>("ProjectState", "move_track", {"4", -3}).index, 0u);
  const auto add = command<cmd::AddMarker>("TimelineState", "add_marker", {"Drop", 45, "red"});
  EXPECT_EQ(add.name, "Drop");
  EXPECT_EQ(add.tick, 45);
  EXPECT_EQ(add.colour, "red");
  const auto set = command<cmd::SetMarker>("TimelineState", "set_marker", {"m1", "Beat", 60, "teal"});
  EXPECT_EQ(set.marker, "m1");
  EXPECT_EQ(set.name, "Beat");
  EXPECT_EQ(set.tick, 60);
  EXPECT_EQ(set.colour, "teal");
  EXPECT_EQ(command<cmd::RemoveMarker>("TimelineState", "remove_marker", {"m1"}).marker, "m1");
  EXPECT_EQ(command<cmd::RenameProject>("ProjectState", "rename_project", {"  Trip  "}).name, "Trip");
  EXPECT_FALSE(preview_command_for({"ProjectState", "rename_project", {"   "}}));
  EXPECT_FALSE(preview_command_for({"ProjectState", "no_such_callback", {}}));
  EXPECT_FALSE(preview_command_for({"TimelineViewport", "move_clip", {}}));  // the global counts too
}

TEST(PreviewPort, TransitionEditsByTheirClip) {
  const auto add = command<cmd::AddTransition>("EffectsState", "add_transition", {"7", "fade"});
  EXPECT_EQ(add.clip, "7");
  EXPECT_EQ(add.transition, "fade");
  EXPECT_EQ(command<cmd::RemoveTransition>("EffectsState", "remove_transition", {"7"}).clip, "7");
  const auto set = command<cmd::SetTransition>("EffectsState", "set_transition", {"7", 24});
  EXPECT_EQ(set.clip, "7");
  EXPECT_EQ(set.duration, 24);
}

TEST(PreviewPort, SendsToTheWorkerAndDropsWhenItHasEnded) {
  auto [tx, rx] = core::channel<worker::PreviewCommand>();
  PreviewCommandPort port(tx);
  port.call({"ProjectState", "split_clip", {"7", 12}});
  port.call({"ProjectState", "rename_project", {""}});
  const auto received = rx.try_recv();
  ASSERT_TRUE(received.has_value());
  EXPECT_EQ(worker::preview_command_name(*received), "SplitClip");
  EXPECT_FALSE(rx.try_recv().has_value());
  { auto gone = std::move(rx); }
  port.call({"ProjectState", "split_clip", {"7", 12}});  // nothing to receive it: no failure
}

TEST(PreviewPort, SaveDropsMediaAndRules) {
  EXPECT_FALSE(command<cmd::SaveProject>("ProjectState", "save_project", {true}).path.has_value());
  const auto drop = command<cmd::DropLibraryMedia>("ProjectState", "drop_library_media", {"4", "", 90, 2, true});
  EXPECT_EQ(drop.media, "4");
  EXPECT_EQ(drop.track, "");
  EXPECT_EQ(drop.start, 90);
  EXPECT_EQ(drop.lane, 2);
  EXPECT_TRUE(drop.ripple);
  const auto remove = command<cmd::DeleteMedia>("ProjectState", "delete_media", {"4", false});
  EXPECT_EQ(remove.media, "4");
  EXPECT_FALSE(remove.with_clips);
  EXPECT_EQ(command<cmd::SetProjectRules>("AssistantState", "save_project_rules", {"  Keep it short.\n"}).rules,
            "  Keep it short.\n");  // unchanged
}

// The dialog's three values: the path unchanged, a height and a rate only when above 0.
TEST(PreviewPort, ExportStartsAndCancels) {
  struct Row {
    QVariantList args;
    std::string path;
    std::optional<std::uint32_t> height;
    std::optional<std::int32_t> rate;
  };
  const Row rows[] = {
      {{"/v/out.mp4", 1080, 30}, "/v/out.mp4", 1080, 30},
      {{"/v/out.mp4", 0, 0}, "/v/out.mp4", std::nullopt, std::nullopt},  // the first options: keep both
      {{" ", -1, -25}, " ", std::nullopt, std::nullopt},                 // a blank path is sent as it is
      {{"/v/a b.mp4", 2160, 60}, "/v/a b.mp4", 2160, 60},
  };
  for (const Row& r : rows) {
    const auto start = command<cmd::StartExport>("ExportDialogState", "start_export", r.args);
    EXPECT_EQ(start.request.destination, std::filesystem::path(r.path));
    EXPECT_EQ(start.request.height, r.height);
    EXPECT_EQ(start.request.frame_rate, r.rate);
  }
  (void)command<cmd::CancelExport>("ExportDialogState", "cancel_export", {});
  // Choosing and revealing the file need no worker.
  for (const char* callback : {"choose_export_destination", "reveal_export_output"}) {
    EXPECT_FALSE(preview_command_for(bridge::UiCall{"ExportDialogState", callback, {}}).has_value()) << callback;
  }
}

}  // namespace
}  // namespace velmora::preview_port
