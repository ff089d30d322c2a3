#pragma once
// ProjectState: the open project as the UI sees it, the drafts list and the project edits.

#include <QObject>
#include <QString>
#include <QVariant>

#include "velmora/bridge/property_macros.hpp"
#include "velmora/bridge/records.hpp"
#include "velmora/bridge/rows.hpp"

namespace velmora::bridge {

class UiGlobals;

class ProjectState : public QObject {
  Q_OBJECT
  // the engine's undo stack is not empty
  VELMORA_PROPERTY(bool, can_undo, false)
  // the engine's redo stack is not empty
  VELMORA_PROPERTY(bool, can_redo, false)
  // raised after a set-transform on a clip with keyframed parameters
  VELMORA_PROPERTY(int, keyframe_commit_epoch, 0)
  // media whose files are missing
  VELMORA_PROPERTY(int, missing_media_count, 0)
  // the timeline view model, replaced whole with each published projection
  VELMORA_PROPERTY(velmora::bridge::TimelineSnapshot, timeline)
  // the project has unsaved changes
  VELMORA_PROPERTY(bool, project_modified, false)
  // file stem of the open project
  VELMORA_PROPERTY(QString, project_file_stem)
  // path of the open project file
  VELMORA_PROPERTY(QString, project_path)
  // the open project has a file path
  VELMORA_PROPERTY(bool, has_project_path, false)
  // the project's rules for the assistant
  VELMORA_PROPERTY(QString, project_rules)
  // raised by 1 (saturating) each time a published projection is applied
  VELMORA_PROPERTY(int, projection_revision, 0)
  // the open project's media, one row per media of its pool in pool order
  VELMORA_LIST(velmora::bridge::MediaBinItem, media_items)
  // the rows of media_items that are audio only, in the same order
  VELMORA_LIST(velmora::bridge::MediaBinItem, audio_items)
  // the saved drafts of the launch screen
  VELMORA_LIST(velmora::bridge::ProjectCardRow, projects)
  // why the drafts could not be listed; empty when they were
  VELMORA_PROPERTY(QString, projects_message)
  // raised by 1 each time a project has been opened
  VELMORA_PROPERTY(int, project_generation, 0)
  // text of the error dialog, shown while not empty
  VELMORA_PROPERTY(QString, project_message)

 public:
  explicit ProjectState(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

  // The name a rename commits for the typed text: control and bidirectional formatting
  // characters removed, white space trimmed; empty when nothing is left (nothing is committed).
  Q_INVOKABLE QString project_name_to_commit(const QString& typed) const;

 Q_SIGNALS:
  // Composite arguments (look, audio, crop, generator, transform values, group moves) travel as
  // objects keyed by field name until the issue that builds their section gives them a record.
  // create a draft and open it
  void new_project();
  // open that draft
  void open_project(const QString& draft_id);
  // pick a project file, import it as a new draft and open it
  void import_project_file();
  // delete the draft folder and refresh projects
  void delete_project(const QString& draft_id);
  // send SaveProject (the shortcut's Shift state is passed and ignored)
  void save_project(bool shift);
  // send RenameProject
  void rename_project(const QString& name);
  // send Undo
  void undo();
  // send Redo
  void redo();
  // send SplitClip
  void split_clip(const QString& clip_id, int tick);
  // send TrimClip
  void trim_clip(const QString& clip_id, int start, int duration);
  // send MoveClip
  void move_clip(const QString& clip_id, const QString& track_id, int start, int lane, bool insert);
  // send MoveClipGroup
  void move_clip_group(const QVariantList& moves);
  // send ReverseClip
  void reverse_clip(const QString& clip_id);
  // send ExtractAudio
  void extract_audio(const QString& clip_id);
  // send CopyClips
  void copy_clips(const QStringList& clip_ids);
  // send PasteClips
  void paste_clips(int tick);
  // send DeleteClips
  void delete_clips(const QStringList& clip_ids);
  // send RippleDeleteClips
  void ripple_delete_clips(const QStringList& clip_ids);
  // send DuplicateClip
  void duplicate_clip(const QStringList& clip_ids);
  // send UnlinkClips
  void unlink_clips(const QStringList& clip_ids);
  // send ToggleLinkage
  void toggle_linkage(bool enabled);
  // send ToggleMainTrackMagnet
  void toggle_main_track_magnet(bool enabled);
  // send DropLibraryMedia
  void drop_library_media(const QString& media_id, const QString& track_id, int tick, int lane, bool new_track);
  // send DropImportFiles (a keyed library item)
  void drop_import_files(const QString& key, const QString& track_id, int tick, int lane, int length);
  // native file picker; import the chosen files
  void open_import_dialog();
  // send DeleteMedia
  void delete_media(const QString& media_id, bool with_clips);
  // native file picker to relink one media
  void relink_media(const QString& media_id);
  // native folder picker for relinking
  void relink_folder();
  // send RenderFrame for the tick (hover preview too)
  void request_frame(int tick);
  // send RenderFrame for the playhead
  void preview_playhead_frame();
  // send RefreshFrame
  void refresh_frame(int tick);
  // render the frame at the tick; seek the audio when not playing
  void playhead_moved(int tick);
  // send SetTransform
  void set_transform(const QString& clip_id, int tick, const QVariantMap& transform);
  // send TransformOverride (live)
  void transform_override(const QString& clip_id, int tick, const QVariantMap& transform);
  // send BeginTransformGesture
  void begin_transform_gesture(const QString& clip_id, int tick);
  // send EndTransformGesture
  void end_transform_gesture();
  // send SetTrackFlag ("locked", "enabled", "muted", "duck-source")
  void set_track_flag(const QString& track_id, const QString& flag, bool value);
  // send SetTrackName
  void set_track_name(const QString& track_id, const QString& name);
  // send MoveTrack
  void move_track(const QString& track_id, int index);
  // send RemoveTrack
  void remove_track(const QString& track_id);

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
