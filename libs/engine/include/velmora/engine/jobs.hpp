#pragma once
// The job registry: the shared table of background jobs that the assistant's job tools list and
// cancel. A cheap, shareable handle (copies share one table) guarded by one mutex. Should an
// exception ever escape while the lock is held, the program stops with "job registry lock"
// rather than go on with a table in an unknown state.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "velmora/core/cancel.hpp"

namespace velmora::engine {

enum class JobState : std::uint8_t { Queued, Running, Done, Failed, Cancelled };
// "queued", "running", "done", "failed", "cancelled".
std::string_view job_state_name(JobState state) noexcept;

struct JobRecord {
  std::string label;
  std::string detail;
  std::vector<std::pair<std::string, std::string>> outputs;
  std::optional<float> progress;
  std::chrono::steady_clock::time_point started;
  std::optional<std::chrono::steady_clock::time_point> finished;
  std::uint64_t id = 0;
  bool cancellable = false;
  bool cancel_requested = false;
  JobState state = JobState::Queued;
};

class JobRegistry {
 public:
  struct Table;
  explicit JobRegistry(std::shared_ptr<Table> table) : table_(std::move(table)) {}
  const std::shared_ptr<Table>& table() const noexcept { return table_; }

 private:
  std::shared_ptr<Table> table_;
};

JobRegistry job_registry_new();
std::optional<JobRecord> job_registry_get(const JobRegistry& registry, std::uint64_t id);
// Signals cancellation of a queued or running job whose gate accepts it: sets the shared flag
// and the record's cancel_requested, and returns true. Otherwise nothing changes.
bool job_registry_cancel(const JobRegistry& registry, std::uint64_t id);
// Every record, highest id first.
std::vector<JobRecord> job_registry_list(const JobRegistry& registry);

// The producer side (used by job runners and tests): adds or replaces the entry for record.id,
// keeping the list sorted by id. `cancel` is the token the job's worker polls.
void job_registry_put(const JobRegistry& registry, JobRecord record, std::shared_ptr<core::CancelToken> cancel,
                      bool accepts_cancel);

}  // namespace velmora::engine
