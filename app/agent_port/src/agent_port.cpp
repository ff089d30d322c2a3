#include "velmora/agent_port/agent_port.hpp"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string_view>
#include <vector>

#include "velmora/core/decimal_id.hpp"

namespace velmora::agent_port {

namespace {

// Seconds per tick at the timeline's rate; 0 when the rate has no frames.
double seconds_per_tick(const bridge::TimelineSnapshot& timeline) {
  if (timeline.rate_num < 1) return 0.0;
  return static_cast<double>(timeline.rate_den) / static_cast<double>(timeline.rate_num);
}

std::optional<double> mark_seconds(int tick, double factor) {
  if (tick < 0) return std::nullopt;  // not set
  return factor * tick;
}

agent::AgentRequest prompt_request(const QString& prompt, bridge::UiGlobals& g) {
  const bridge::TimelineState& t = g.timeline_state();
  const double factor = seconds_per_tick(g.project_state().timeline());
  agent::req::Prompt request;
  request.in_seconds = mark_seconds(t.in_mark(), factor);
  request.out_seconds = mark_seconds(t.out_mark(), factor);
  for (const QString& row : t.selected_ids()) {
    if (const auto id = core::parse_decimal_id(row.toStdString())) request.selected_clip_ids.push_back(*id);
  }
  request.playhead_seconds = factor * t.playhead();
  request.prompt = prompt.toStdString();
  request.dry_run = g.assistant_state().preview_before_applying();
  return request;
}

std::optional<agent::AgentRequest> open_chat_request(const QString& label, bridge::UiGlobals& g) {
  const QStringList labels = g.assistant_state().chat_history_labels();
  const QStringList ids = g.assistant_state().chat_history_ids();
  const qsizetype row = labels.indexOf(label);
  if (row < 0 || row >= ids.size()) return std::nullopt;
  return agent::req::OpenChat{ids[row].toStdString()};
}

}  // namespace

std::optional<agent::AgentRequest> agent_request_for(const bridge::UiCall& call, bridge::UiGlobals& globals) {
  if (call.global != QLatin1String("AssistantState")) return std::nullopt;
  if (call.callback == QLatin1String("submit_prompt")) return prompt_request(call.args.value(0).toString(), globals);
  if (call.callback == QLatin1String("open_chat")) return open_chat_request(call.args.value(0).toString(), globals);
  return std::nullopt;
}

void AgentRequestPort::call(const bridge::UiCall& call) {
  std::optional<agent::AgentRequest> request = agent_request_for(call, globals_);
  if (request) (void)requests_.send(std::move(*request));
}

}  // namespace velmora::agent_port
