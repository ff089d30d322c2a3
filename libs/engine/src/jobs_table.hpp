#pragma once
// The job registry's table and its one locking path.

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "texts.hpp"
#include "velmora/core/cancel.hpp"
#include "velmora/core/log.hpp"
#include "velmora/engine/jobs.hpp"

namespace velmora::engine {

struct JobEntry {
  JobRecord record;
  std::shared_ptr<core::CancelToken> cancel;
  bool accepts_cancel = false;
};

struct JobRegistry::Table {
  std::mutex mutex;
  bool broken = false;
  std::vector<JobEntry> entries;  // ascending id
};

// Runs `fn` on the entries under the lock. A registry whose lock was held while an exception
// escaped is never used again: the program stops with "job registry lock".
template <class Fn>
auto with_job_table(const JobRegistry& registry, Fn&& fn) -> decltype(fn(registry.table()->entries)) {
  JobRegistry::Table& table = *registry.table();
  std::lock_guard<std::mutex> lock(table.mutex);
  if (table.broken) core::fatal(texts::kTargetJobs, texts::kJobRegistryLock);
  try {
    return fn(table.entries);
  } catch (...) {
    table.broken = true;
    core::fatal(texts::kTargetJobs, texts::kJobRegistryLock);
  }
}

}  // namespace velmora::engine
