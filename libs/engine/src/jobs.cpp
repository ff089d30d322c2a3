#include "velmora/engine/jobs.hpp"

#include <array>

#include "jobs_table.hpp"

namespace velmora::engine {

namespace {

std::vector<JobEntry>::iterator find_entry(std::vector<JobEntry>& entries, std::uint64_t id) {
  auto it = std::lower_bound(entries.begin(), entries.end(), id,
                             [](const JobEntry& e, std::uint64_t key) { return e.record.id < key; });
  return (it != entries.end() && it->record.id == id) ? it : entries.end();
}

}  // namespace

std::string_view job_state_name(JobState state) noexcept {
  static constexpr std::array<std::string_view, 5> kNames{"queued", "running", "done", "failed", "cancelled"};
  return kNames[static_cast<std::size_t>(state)];
}

JobRegistry job_registry_new() { return JobRegistry(std::make_shared<JobRegistry::Table>()); }

std::optional<JobRecord> job_registry_get(const JobRegistry& registry, std::uint64_t id) {
  return with_job_table(registry, [&](std::vector<JobEntry>& entries) -> std::optional<JobRecord> {
    auto it = find_entry(entries, id);
    if (it == entries.end()) return std::nullopt;
    return it->record;
  });
}

bool job_registry_cancel(const JobRegistry& registry, std::uint64_t id) {
  return with_job_table(registry, [&](std::vector<JobEntry>& entries) {
    auto it = find_entry(entries, id);
    if (it == entries.end()) return false;
    const JobState state = it->record.state;
    if ((state != JobState::Queued && state != JobState::Running) || !it->accepts_cancel) return false;
    if (it->cancel) it->cancel->cancel();
    it->record.cancel_requested = true;
    return true;
  });
}

std::vector<JobRecord> job_registry_list(const JobRegistry& registry) {
  return with_job_table(registry, [](std::vector<JobEntry>& entries) {
    std::vector<JobRecord> out;
    out.reserve(entries.size());
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) out.push_back(it->record);
    return out;
  });
}

void job_registry_put(const JobRegistry& registry, JobRecord record, std::shared_ptr<core::CancelToken> cancel,
                      bool accepts_cancel) {
  with_job_table(registry, [&](std::vector<JobEntry>& entries) {
    auto it = std::lower_bound(entries.begin(), entries.end(), record.id,
                               [](const JobEntry& e, std::uint64_t key) { return e.record.id < key; });
    JobEntry entry{std::move(record), std::move(cancel), accepts_cancel};
    if (it != entries.end() && it->record.id == entry.record.id) {
      *it = std::move(entry);
    } else {
      entries.insert(it, std::move(entry));
    }
  });
}

}  // namespace velmora::engine
