#pragma once
// Small stateless helpers of the agent loop: image markers in the kept history, streamed text
// to events, and the canvas and marker texts of the change summaries.

#include <string>
#include <vector>

#include "velmora/ai/agent/conversation.hpp"
#include "velmora/ai/agent/host.hpp"
#include "velmora/ai/wire/values.hpp"

namespace velmora::ai {

// Appends "\n[image: <label>]" for every image, in order, and empties the list.
void history_images_to_markers(std::string& text, std::vector<ImageAttachment>& images);

// Text deltas become TextDelta events and reasoning deltas ReasoningDelta events, each with its
// own copy of the text, delivered before the call returns.
void forward_stream_delta(const AgentEventSink& sink, const StreamDelta& delta);

// "auto", "16:9", "9:16", "1:1", "4:5" or "21:9".
std::string canvas_aspect_text(WireCanvasAspect aspect);

// " (teal)": a blank and the colour's name in lower case between parentheses.
std::string marker_color_suffix(WireMarkerColor color);

}  // namespace velmora::ai
