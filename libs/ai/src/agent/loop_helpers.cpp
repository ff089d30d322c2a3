#include "velmora/ai/agent/loop_helpers.hpp"

namespace velmora::ai {

void history_images_to_markers(std::string& text, std::vector<ImageAttachment>& images) {
  for (const ImageAttachment& img : images) text.append("\n[image: ").append(img.label).append("]");
  images.clear();
}

void forward_stream_delta(const AgentEventSink& sink, const StreamDelta& delta) {
  if (delta.kind == StreamDelta::Kind::Text) {
    sink(agent_event::TextDelta{std::string(delta.text)});
  } else {
    sink(agent_event::ReasoningDelta{std::string(delta.text)});
  }
}

std::string canvas_aspect_text(WireCanvasAspect aspect) { return std::string(wire_name(aspect)); }

std::string marker_color_suffix(WireMarkerColor color) {
  std::string name(wire_name(color));
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return " (" + name + ")";
}

}  // namespace velmora::ai
