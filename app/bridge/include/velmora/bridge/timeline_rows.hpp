#pragma once
// The rows of the timeline view model (ProjectState.timeline: tracks with their clips, markers)
// and of the lists the timeline geometry callbacks return. Field names are what delegates read:
// `modelData.start_tick`, `modelData.major`. Lists inside a row are arrays of rows.

#include <QColor>
#include <QImage>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantList>

#include "velmora/bridge/field_macros.hpp"

namespace velmora::bridge {

// One volume keyframe of a clip: its timeline tick and the gain there (1 unity).
struct TimelineVolumeKeyRow {
  Q_GADGET
  VELMORA_FIELD(int, tick, 0)
  VELMORA_FIELD(double, value, 1.0)
 public:
  bool operator==(const TimelineVolumeKeyRow&) const = default;
};

// One clip of a track, as the timeline draws and measures it.
struct TimelineClipRow {
  Q_GADGET
  VELMORA_FIELD(QString, id)
  VELMORA_FIELD(QString, link_id)   // the clip's link group; "" when not linked
  VELMORA_FIELD(QString, media_id)  // "" for generated clips
  VELMORA_FIELD(QString, label)
  VELMORA_FIELD(int, start_tick, 0)
  VELMORA_FIELD(int, duration_ticks, 0)
  VELMORA_FIELD(int, rate_num, 0)  // the rate start and duration count in; seconds = ticks × den ÷ num
  VELMORA_FIELD(int, rate_den, 0)
  VELMORA_FIELD(int, head_room, 0)  // how far a trim may move the start left
  VELMORA_FIELD(int, tail_room, 0)  // how far a trim may move the end right
  VELMORA_FIELD(QList<int>, beats)  // beat marks as timeline ticks
  VELMORA_FIELD(bool, has_audio, false)
  VELMORA_FIELD(double, volume, 1.0)  // gain at the clip's own time 0; 1 unity, 0 silent
  VELMORA_FIELD(bool, volume_keyframed, false)
  VELMORA_FIELD(double, fade_in, 0.0)   // audio fade lengths in seconds
  VELMORA_FIELD(double, fade_out, 0.0)
  VELMORA_FIELD(double, source_in, 0.0)   // where the clip starts in its media, seconds
  VELMORA_FIELD(double, speed, 1.0)       // playback speed; 1 normal
  VELMORA_FIELD(QString, speed_label)     // "2x" and the like; "" at normal speed
  VELMORA_FIELD(QString, duration_label)  // the clip's length as the badge shows it
  VELMORA_FIELD(bool, reversed, false)
  VELMORA_FIELD(bool, can_reverse, false)
  VELMORA_FIELD(bool, can_ripple_delete, false)
  VELMORA_FIELD(QString, volume_path)     // the volume envelope in a 1000 × 1000 box ("M x y L x y ...")
  VELMORA_FIELD(QVariantList, volume_keyframes)  // TimelineVolumeKeyRow values, by tick
  VELMORA_FIELD(QList<int>, keyframe_ticks)  // timeline ticks with a transform keyframe, in order
  VELMORA_FIELD(QString, generator_kind)  // "text", "solid", "rect", "ellipse", "sticker"; "" for media clips
  VELMORA_FIELD(QColor, generator_color)  // the fill of a solid or shape clip
  VELMORA_FIELD(QString, text)            // a text clip's content
  // a media clip with pictures and sound on a video track whose sound is not extracted yet
  VELMORA_FIELD(bool, audio_extractable, false)
 public:
  bool operator==(const TimelineClipRow&) const = default;
};

// A transition on the cut at the end of a clip; its window is centred on the cut.
struct TimelineTransitionRow {
  Q_GADGET
  VELMORA_FIELD(QString, label)          // the transition's display name
  VELMORA_FIELD(QString, clip_id)        // the clip whose end carries it; its key in the commands
  VELMORA_FIELD(QString, transition_id)  // the catalogue id
  VELMORA_FIELD(int, cut_tick, 0)
  VELMORA_FIELD(int, duration_ticks, 0)
 public:
  bool operator==(const TimelineTransitionRow&) const = default;
};

// One track in display order (the top lane first).
struct TimelineTrackRow {
  Q_GADGET
  VELMORA_FIELD(QVariantList, clips)  // TimelineClipRow values, by start
  VELMORA_FIELD(QVariantList, transitions)  // TimelineTransitionRow values
  VELMORA_FIELD(QString, id)          // the track id as decimal text
  VELMORA_FIELD(QString, name)
  VELMORA_FIELD(int, kind, 0)  // 0 video, 1 audio, 2 text, 3 sticker, 4 effect, 5 filter, 6 adjustment
  VELMORA_FIELD(QColor, color)  // the lane colour of its kind
  VELMORA_FIELD(bool, enabled, true)
  VELMORA_FIELD(bool, muted, false)
  VELMORA_FIELD(bool, locked, false)
  VELMORA_FIELD(bool, pinned, false)
  VELMORA_FIELD(bool, main, false)  // the magnetic main track
  VELMORA_FIELD(bool, duck_source, false)
 public:
  bool operator==(const TimelineTrackRow&) const = default;
};

struct TimelineMarkerRow {
  Q_GADGET
  VELMORA_FIELD(QString, id)
  VELMORA_FIELD(QString, name)
  VELMORA_FIELD(int, tick, 0)
  VELMORA_FIELD(QString, color_name)  // "teal", "blue", ...
  VELMORA_FIELD(QColor, color)
 public:
  bool operator==(const TimelineMarkerRow&) const = default;
};

// One filmstrip or waveform tile of a clip block: its picture (null while it is being made) and
// where it sits, x from the block's left edge.
struct TimelineStripTile {
  Q_GADGET
  VELMORA_FIELD(QImage, image)
  VELMORA_FIELD(double, width, 0.0)
  VELMORA_FIELD(double, x, 0.0)
 public:
  bool operator==(const TimelineStripTile& o) const { return image.cacheKey() == o.image.cacheKey() && width == o.width && x == o.x; }
};

// One media of the open project's pool, present or missing (the relink dialog lists the missing).
struct ProjectMediaRow {
  Q_GADGET
  VELMORA_FIELD(QString, media_id)  // decimal media id
  VELMORA_FIELD(QString, name)      // the file name, or "Media " and the id
  VELMORA_FIELD(QString, path)      // where the project expects the file
  VELMORA_FIELD(bool, missing, false)
 public:
  bool operator==(const ProjectMediaRow&) const = default;
};

// One tick of the ruler: a labelled major tick or a minor dot, x from the ruler's left edge.
struct RulerTick {
  Q_GADGET
  VELMORA_FIELD(QString, label)
  VELMORA_FIELD(double, x, 0.0)
  VELMORA_FIELD(bool, major, false)
 public:
  bool operator==(const RulerTick&) const = default;
};

// A clip rectangle drawn over the lanes: a trim partner, a selection outline, a group ghost.
struct ClipSpanRow {
  Q_GADGET
  VELMORA_FIELD(QColor, color)
  VELMORA_FIELD(int, length, 0)
  VELMORA_FIELD(int, track_row, 0)
  VELMORA_FIELD(int, start_tick, 0)
 public:
  bool operator==(const ClipSpanRow&) const = default;
};

// One clip of a group move: where it goes (ProjectState.move_clip_group takes a list of these).
struct GroupMoveRow {
  Q_GADGET
  VELMORA_FIELD(QString, clip_id)
  VELMORA_FIELD(QString, track_id)  // "" when the target row cannot be read
  VELMORA_FIELD(int, start_tick, 0)
 public:
  bool operator==(const GroupMoveRow&) const = default;
};

}  // namespace velmora::bridge
