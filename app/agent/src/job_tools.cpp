// Job objects and the three job tools' answers.

#include "velmora/agent/job_tools.hpp"
#include "texts.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "fmt.hpp"

namespace velmora::agent {

using core::Json;
using core::fill;
using detail::num;

namespace {

std::uint64_t elapsed_ms(const engine::JobRecord& r, std::chrono::steady_clock::time_point now) {
  const auto end = r.finished.value_or(now);
  if (end <= r.started) return 0;
  const auto d = end - r.started;
  const auto secs = std::chrono::duration_cast<std::chrono::seconds>(d);
  const auto sub_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(d - secs).count();
  const auto s = static_cast<std::uint64_t>(secs.count());
  if (s > std::numeric_limits<std::uint64_t>::max() / 1000) return std::numeric_limits<std::uint64_t>::max();
  return s * 1000 + static_cast<std::uint64_t>(sub_ns) / 1000000;
}

bool terminal(engine::JobState s) {
  return s == engine::JobState::Done || s == engine::JobState::Failed || s == engine::JobState::Cancelled;
}

std::string unknown(std::uint64_t id) { return fill(texts::kJobUnknown, {num(id)}); }
std::string already(std::uint64_t id, engine::JobState s) {
  return fill(texts::kJobAlreadyEnded, {num(id), engine::job_state_name(s)});
}
std::string committing(std::uint64_t id) {
  return fill(texts::kJobCommitting, {num(id)});
}

}  // namespace

Json job_record_json(const engine::JobRecord& record, std::chrono::steady_clock::time_point now) {
  // Sorted by name, the later of two equal names winning: std::map keeps the last assignment.
  Json outputs = Json::object();
  for (const auto& [name, value] : record.outputs) outputs[name] = value;
  Json progress = nullptr;
  if (record.progress && std::isfinite(*record.progress)) progress = static_cast<double>(*record.progress);
  return Json{{"cancel_requested", record.cancel_requested},
              {"cancellable", record.cancellable},
              {"detail", record.detail},
              {"elapsed_ms", elapsed_ms(record, now)},
              {"job_id", record.id},
              {"label", record.label},
              {"outputs", std::move(outputs)},
              {"progress", std::move(progress)},
              {"state", engine::job_state_name(record.state)}};
}

Json job_list_response(const engine::JobRegistry& jobs) {
  const std::vector<engine::JobRecord> records = engine::job_registry_list(jobs);
  const auto now = std::chrono::steady_clock::now();
  Json list = Json::array();
  for (std::size_t i = 0; i < records.size() && i < kJobListLimit; ++i) list.push_back(job_record_json(records[i], now));
  return Json{{"status", "ok"}, {"jobs", std::move(list)}, {"total", records.size()}, {"truncated", records.size() > kJobListLimit}};
}

core::Result<Json, std::string> job_status_response(const engine::JobRegistry& jobs, std::uint64_t id) {
  auto record = engine::job_registry_get(jobs, id);
  if (!record) return core::err(unknown(id));
  return Json{{"status", "ok"}, {"job", job_record_json(*record, std::chrono::steady_clock::now())}};
}

core::Result<Json, std::string> job_cancel_response(const engine::JobRegistry& jobs, std::uint64_t id) {
  auto record = engine::job_registry_get(jobs, id);
  if (!record) return core::err(unknown(id));
  if (terminal(record->state)) return core::err(already(id, record->state));
  if (!record->cancellable) return core::err(committing(id));
  if (engine::job_registry_cancel(jobs, id)) {
    return Json{{"status", "ok"}, {"job_id", id}, {"cancel_requested", true}};
  }
  // The registry refused: say what the job is now.
  auto now = engine::job_registry_get(jobs, id);
  if (!now) return core::err(unknown(id));
  if (terminal(now->state)) return core::err(already(id, now->state));
  if (now->cancellable) return core::err(fill(texts::kJobRefusedCancel, {num(id)}));
  return core::err(committing(id));
}

core::Result<std::uint64_t, std::string> parse_job_id_argument(std::string_view tool, const Json& arguments) {
  for (auto it = arguments.begin(); it != arguments.end(); ++it) {
    if (it.key() != "job_id") return core::err(fill(texts::kJobUnknownArgument, {tool}));
  }
  auto it = arguments.find("job_id");
  if (it == arguments.end()) return core::err(fill(texts::kJobIdMissing, {tool}));
  std::uint64_t id = 0;
  if (it->is_number_unsigned()) {
    id = it->get<std::uint64_t>();
  } else if (it->is_number_integer() && it->get<std::int64_t>() > 0) {
    id = static_cast<std::uint64_t>(it->get<std::int64_t>());
  }
  if (id == 0) return core::err(fill(texts::kJobIdInvalid, {tool}));
  return id;
}

}  // namespace velmora::agent
