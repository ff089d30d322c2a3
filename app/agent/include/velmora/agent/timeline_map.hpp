#pragma once
// The timeline map the assistant sees: a labelled schematic of the project's timeline over a
// time window: a ruler, one lane per track (name, kind, raw id), the clips as bars with their
// ids and a short description, the markers, the playhead and a footer that sums up what was
// drawn. At most 14 rows (the main track always among them), 320 to 1024 pixels wide.

#include <optional>
#include <string>

#include "velmora/agent/records.hpp"
#include "velmora/agent/schematic_canvas.hpp"
#include "velmora/models/project.hpp"

namespace velmora::agent {

core::Result<SchematicCanvas, std::string> render_timeline_map(const models::Project& project,
                                                               const TimelineMapArguments& request);

// Seconds as a time label: "12s", "12.5s", "1:15", "1:30.5".
std::string format_time_label(double seconds);
// Appends `text` with tab, line feed and carriage return as "\t", "\n", "\r", other control
// characters as "?", stopping before the budget (in characters) would be passed.
void push_escaped_label_text(std::string& out, std::string_view text, std::size_t budget);

}  // namespace velmora::agent
