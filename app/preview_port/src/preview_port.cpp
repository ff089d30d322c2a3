#include "velmora/preview_port/preview_port.hpp"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "texts.hpp"
#include "velmora/bridge/timeline_rows.hpp"
#include "velmora/core/log.hpp"

namespace velmora::preview_port {

namespace {

using worker::PreviewCommand;
using Args = QVariantList;
using Made = std::optional<PreviewCommand>;
namespace cmd = worker::cmd;

std::string text(const Args& a, qsizetype i) { return a.value(i).toString().toStdString(); }
std::int64_t integer(const Args& a, qsizetype i) { return a.value(i).toLongLong(); }
bool flag(const Args& a, qsizetype i) { return a.value(i).toBool(); }
double real(const Args& a, qsizetype i) { return a.value(i).toDouble(); }

std::vector<std::string> texts(const Args& a, qsizetype i) {
  std::vector<std::string> out;
  for (const QString& s : a.value(i).toStringList()) out.push_back(s.toStdString());
  return out;
}

// A group move's rows: GroupMoveRow records from the geometry, or objects with the same fields.
std::vector<cmd::GroupMove> group_moves(const Args& a, qsizetype i) {
  std::vector<cmd::GroupMove> out;
  for (const QVariant& v : a.value(i).toList()) {
    if (v.metaType() == QMetaType::fromType<bridge::GroupMoveRow>()) {
      const auto row = v.value<bridge::GroupMoveRow>();
      out.push_back({row.clip_id.toStdString(), row.track_id.toStdString(), row.start_tick});
      continue;
    }
    const QVariantMap m = v.toMap();
    out.push_back({m.value(QStringLiteral("clip_id")).toString().toStdString(),
                   m.value(QStringLiteral("track_id")).toString().toStdString(),
                   m.value(QStringLiteral("start_tick")).toLongLong()});
  }
  return out;
}

// Flag names are compared exactly: "Muted" is no flag.
Made track_flag(const Args& a) {
  struct Name {
    std::string_view name;
    cmd::TrackFlag flag;
  };
  static constexpr std::array<Name, 4> kFlags = {{{"enabled", cmd::TrackFlag::Enabled},
                                                   {"muted", cmd::TrackFlag::Muted},
                                                   {"locked", cmd::TrackFlag::Locked},
                                                   {"duck-source", cmd::TrackFlag::DuckSource}}};
  const std::string name = text(a, 1);
  for (const Name& n : kFlags) {
    if (n.name == name) return cmd::SetTrackFlag{text(a, 0), flag(a, 2), n.flag};
  }
  core::log_error(kLogTarget, kUnknownTrackFlag, {{"flag", name}});
  return std::nullopt;
}

// The name is trimmed; nothing is left, nothing is sent.
Made rename_project(const Args& a) {
  const QString name = a.value(0).toString().trimmed();
  if (name.isEmpty()) return std::nullopt;
  return cmd::RenameProject{name.toStdString()};
}

// The export dialog's request: the path exactly as shown (no trimming); a height or a rate of 0
// or less keeps the project's canvas height or timeline rate.
Made start_export(const Args& a) {
  worker::ExportRequest request;
  request.destination = std::filesystem::path(text(a, 0));
  const std::int64_t height = integer(a, 1);
  const std::int64_t rate = integer(a, 2);
  if (height > 0) request.height = static_cast<std::uint32_t>(std::min<std::int64_t>(height, std::numeric_limits<std::uint32_t>::max()));
  if (rate > 0) request.frame_rate = static_cast<std::int32_t>(std::min<std::int64_t>(rate, std::numeric_limits<std::int32_t>::max()));
  return cmd::StartExport{std::move(request)};
}

// The transform values of a gesture callback: an object with the seven fields by name; a field it
// leaves out keeps the model's default.
models::TransformValues transform_values(const Args& a, qsizetype i) {
  const QVariantMap m = a.value(i).toMap();
  models::TransformValues t;
  const auto read = [&m](const char* name, float& into) {
    const QVariant v = m.value(QString::fromLatin1(name));
    if (v.isValid()) into = v.toFloat();
  };
  read("position_x", t.position_x);
  read("position_y", t.position_y);
  read("anchor_x", t.anchor_x);
  read("anchor_y", t.anchor_y);
  read("scale", t.scale);
  read("rotation", t.rotation);
  read("opacity", t.opacity);
  return t;
}

struct Route {
  std::string_view global;
  std::string_view callback;
  Made (*command)(const Args& args);
};

// One row per callback: global, callback, the command built from its arguments in order.
constexpr std::array kRoutes = {
    Route{"ProjectState", "move_clip",
          [](const Args& a) -> Made { return cmd::MoveClip{text(a, 0), text(a, 1), integer(a, 2), integer(a, 3), flag(a, 4)}; }},
    Route{"ProjectState", "move_clip_group", [](const Args& a) -> Made { return cmd::MoveClipGroup{group_moves(a, 0)}; }},
    Route{"ProjectState", "toggle_linkage", [](const Args& a) -> Made { return cmd::ToggleLinkage{flag(a, 0)}; }},
    Route{"ProjectState", "trim_clip",
          [](const Args& a) -> Made { return cmd::TrimClip{text(a, 0), integer(a, 1), integer(a, 2)}; }},
    Route{"ProjectState", "delete_clips", [](const Args& a) -> Made { return cmd::DeleteClips{texts(a, 0)}; }},
    Route{"ProjectState", "ripple_delete_clips", [](const Args& a) -> Made { return cmd::RippleDeleteClips{texts(a, 0)}; }},
    Route{"ProjectState", "reverse_clip", [](const Args& a) -> Made { return cmd::ReverseClip{text(a, 0)}; }},
    Route{"ProjectState", "extract_audio", [](const Args& a) -> Made { return cmd::ExtractAudio{text(a, 0)}; }},
    Route{"ProjectState", "split_clip", [](const Args& a) -> Made { return cmd::SplitClip{text(a, 0), integer(a, 1)}; }},
    Route{"TimelineState", "add_marker",
          [](const Args& a) -> Made { return cmd::AddMarker{text(a, 0), text(a, 2), integer(a, 1)}; }},
    Route{"TimelineState", "remove_marker", [](const Args& a) -> Made { return cmd::RemoveMarker{text(a, 0)}; }},
    Route{"TimelineState", "set_marker",
          [](const Args& a) -> Made { return cmd::SetMarker{text(a, 0), text(a, 1), text(a, 3), integer(a, 2)}; }},
    Route{"ProjectState", "copy_clips", [](const Args& a) -> Made { return cmd::CopyClips{texts(a, 0)}; }},
    Route{"ProjectState", "paste_clips", [](const Args& a) -> Made { return cmd::PasteClips{integer(a, 0)}; }},
    Route{"ProjectState", "duplicate_clip", [](const Args& a) -> Made { return cmd::DuplicateClip{texts(a, 0)}; }},
    Route{"ProjectState", "unlink_clips", [](const Args& a) -> Made { return cmd::UnlinkClips{texts(a, 0)}; }},
    Route{"ProjectState", "set_track_flag", &track_flag},
    Route{"ProjectState", "remove_track", [](const Args& a) -> Made { return cmd::RemoveTrack{text(a, 0)}; }},
    Route{"ProjectState", "move_track",
          [](const Args& a) -> Made {
            return cmd::MoveTrack{text(a, 0), static_cast<std::uint64_t>(std::max<std::int64_t>(integer(a, 1), 0))};
          }},
    Route{"ProjectState", "set_track_name", [](const Args& a) -> Made { return cmd::SetTrackName{text(a, 0), text(a, 1)}; }},
    Route{"ProjectState", "rename_project", &rename_project},
    // The library's media dropped on the timeline; an empty track lets the worker choose a lane.
    Route{"ProjectState", "drop_library_media",
          [](const Args& a) -> Made {
            return cmd::DropLibraryMedia{text(a, 0), text(a, 1), integer(a, 2), integer(a, 3), flag(a, 4)};
          }},
    Route{"ProjectState", "delete_media", [](const Args& a) -> Made { return cmd::DeleteMedia{text(a, 0), flag(a, 1)}; }},
    Route{"ProjectState", "request_frame", [](const Args& a) -> Made { return cmd::RenderFrame{integer(a, 0)}; }},
    Route{"ProjectState", "playhead_moved", [](const Args& a) -> Made { return cmd::RenderFrame{integer(a, 0)}; }},
    Route{"ProjectState", "refresh_frame", [](const Args& a) -> Made { return cmd::RefreshFrame{integer(a, 0)}; }},
    Route{"ProjectState", "toggle_main_track_magnet",
          [](const Args& a) -> Made { return cmd::ToggleMainTrackMagnet{flag(a, 0)}; }},
    Route{"ProjectState", "undo", [](const Args&) -> Made { return cmd::Undo{}; }},
    Route{"ProjectState", "redo", [](const Args&) -> Made { return cmd::Redo{}; }},
    Route{"ProjectState", "begin_transform_gesture",
          [](const Args& a) -> Made { return cmd::BeginTransformGesture{text(a, 0), integer(a, 1)}; }},
    Route{"ProjectState", "transform_override",
          [](const Args& a) -> Made { return cmd::TransformOverride{text(a, 0), integer(a, 1), transform_values(a, 2)}; }},
    Route{"ProjectState", "set_transform",
          [](const Args& a) -> Made { return cmd::SetTransform{text(a, 0), integer(a, 1), transform_values(a, 2)}; }},
    Route{"ProjectState", "end_transform_gesture", [](const Args&) -> Made { return cmd::EndTransformGesture{}; }},
    Route{"EffectsState", "add_transition",
          [](const Args& a) -> Made { return cmd::AddTransition{text(a, 0), text(a, 1)}; }},
    Route{"EffectsState", "remove_transition", [](const Args& a) -> Made { return cmd::RemoveTransition{text(a, 0)}; }},
    Route{"EffectsState", "set_transition",
          [](const Args& a) -> Made { return cmd::SetTransition{text(a, 0), integer(a, 1)}; }},
    // The Shift of Ctrl+Shift+S comes along and changes nothing: the bound file is saved.
    Route{"ProjectState", "save_project", [](const Args&) -> Made { return cmd::SaveProject{std::nullopt}; }},
    // The library's media dropped on the timeline; an empty track lets the worker choose a lane.
    Route{"ProjectState", "drop_library_media",
          [](const Args& a) -> Made {
            return cmd::DropLibraryMedia{text(a, 0), text(a, 1), integer(a, 2), integer(a, 3), flag(a, 4)};
          }},
    Route{"ProjectState", "delete_media", [](const Args& a) -> Made { return cmd::DeleteMedia{text(a, 0), flag(a, 1)}; }},
    // A fade handle's release: both fades, the volume untouched.
    Route{"InspectorState", "set_clip_audio_from_timeline",
          [](const Args& a) -> Made {
            return cmd::SetClipAudio{text(a, 0), std::nullopt, static_cast<float>(real(a, 1)), static_cast<float>(real(a, 2))};
          }},
    Route{"InspectorSecondaryState", "remove_keyframes",
          [](const Args& a) -> Made { return cmd::RemoveKeyframes{text(a, 0), integer(a, 1)}; }},
    Route{"InspectorSecondaryState", "retime_keyframes",
          [](const Args& a) -> Made { return cmd::RetimeKeyframes{text(a, 0), integer(a, 1), integer(a, 2)}; }},
    Route{"ExportDialogState", "start_export", &start_export},
    Route{"ExportDialogState", "cancel_export", [](const Args&) -> Made { return cmd::CancelExport{}; }},
    Route{"AssistantState", "save_project_rules", [](const Args& a) -> Made { return cmd::SetProjectRules{text(a, 0)}; }},
};

}  // namespace

std::optional<PreviewCommand> preview_command_for(const bridge::UiCall& call) {
  const std::string global = call.global.toStdString();
  const std::string callback = call.callback.toStdString();
  for (const Route& r : kRoutes) {
    if (r.global == global && r.callback == callback) return r.command(call.args);
  }
  return std::nullopt;
}

void PreviewCommandPort::call(const bridge::UiCall& call) {
  std::optional<PreviewCommand> command = preview_command_for(call);
  if (command) (void)sender_.send(std::move(*command));
}

}  // namespace velmora::preview_port
