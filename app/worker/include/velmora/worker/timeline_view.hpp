#pragma once
// The timeline view model: on the UI thread, every published projection becomes one
// TimelineSnapshot, rebuilt whole. It holds everything the timeline, the library bins and the
// inspector show, so selecting a clip needs no further query.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "velmora/models/project.hpp"
#include "velmora/worker/projection.hpp"
#include "velmora/worker/timeline_rows.hpp"

namespace velmora::worker {

struct TimelineSnapshot {
  std::vector<MediaRow> media;      // by MediaId
  std::vector<MediaRow> audio_bin;  // the media rows that are audio only
  std::string project_rules;
  std::string project_id;  // decimal
  std::string project_name;
  std::string sequence_name;  // always "Sequence 1"
  std::int32_t rate_num = 0, rate_den = 1;
  std::vector<MarkerRow> markers;  // timeline marker order
  std::vector<TrackRow> tracks;    // the reverse of the track order: the last track first
  std::int32_t canvas_aspect = 0;
  RowColor canvas_background;
  float canvas_width = 0, canvas_height = 0;
  friend bool operator==(const TimelineSnapshot&, const TimelineSnapshot&) = default;
};

TimelineSnapshot timeline_rows_rebuild(const models::Project& project,
                                       const std::map<models::ClipId, models::Generator>& generated_content,
                                       const std::set<models::MediaId>& missing_media);
// The same from a published projection.
TimelineSnapshot timeline_rows_rebuild(const ProjectProjection& projection);
// The same into `rows`, the view model of an earlier projection, whose storage it reuses (the row
// lists and each reused row's texts and lists): a 5,000-clip view model is megabytes, and memory
// freshly mapped for it costs a page fault every 4 KB. Every field comes out as from the forms
// above, whatever `rows` held before.
void timeline_rows_rebuild(const ProjectProjection& projection, TimelineSnapshot& rows);

// A media's file name when it is valid text, else "Media <id>".
std::string media_display_label(const models::MediaSource& media);

}  // namespace velmora::worker
