// The job registry: lookups, cancellation rules, listing order and the broken-lock stop.

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "jobs_table.hpp"
#include "velmora/engine/jobs.hpp"

namespace velmora::engine {
namespace {

struct Job {
  std::uint64_t id;
  JobState state;
  bool gate;
};

struct Registry : ::testing::Test {
  JobRegistry registry = job_registry_new();
  std::map<std::uint64_t, std::shared_ptr<core::CancelToken>> flags;

  void put(const Job& j) {
    JobRecord r;
    r.id = j.id;
    r.label = "job " + std::to_string(j.id);
    r.state = j.state;
    r.cancellable = j.gate;
    r.outputs = {{"file", "/out.mp4"}};
    flags[j.id] = std::make_shared<core::CancelToken>();
    job_registry_put(registry, r, flags[j.id], j.gate);
  }
};

TEST_F(Registry, EmptyRegistryKnowsNoJob) {
  EXPECT_TRUE(job_registry_list(registry).empty());
  EXPECT_FALSE(job_registry_get(registry, 1).has_value());
  EXPECT_FALSE(job_registry_cancel(registry, 1));
}

TEST_F(Registry, CancellationNeedsALiveJobThatAcceptsIt) {
  struct Case {
    Job job;
    bool cancelled;
  };
  const std::vector<Case> cases{
      {{1, JobState::Queued, true}, true},     {{2, JobState::Running, true}, true},
      {{3, JobState::Running, false}, false},  {{4, JobState::Done, true}, false},
      {{5, JobState::Failed, true}, false},    {{6, JobState::Cancelled, true}, false},
  };
  for (const Case& c : cases) put(c.job);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.job.id);
    EXPECT_EQ(job_registry_cancel(registry, c.job.id), c.cancelled);
    EXPECT_EQ(flags[c.job.id]->is_cancelled(), c.cancelled);
    EXPECT_EQ(job_registry_get(registry, c.job.id)->cancel_requested, c.cancelled);
    EXPECT_EQ(job_registry_get(registry, c.job.id)->state, c.job.state);  // the registry never changes the state
  }
  EXPECT_TRUE(job_registry_cancel(registry, 2));  // twice: true again, flags stay set
  EXPECT_TRUE(flags[2]->is_cancelled());
}

TEST_F(Registry, ListsNewestFirstAndSharesTheTableBetweenHandles) {
  for (std::uint64_t id : {3u, 1u, 2u}) put({id, JobState::Running, true});
  const JobRegistry other = registry;  // same table
  std::thread reader([&] { EXPECT_EQ(job_registry_list(other).size(), 3u); });
  reader.join();
  std::vector<std::uint64_t> ids;
  for (const JobRecord& r : job_registry_list(registry)) ids.push_back(r.id);
  EXPECT_EQ(ids, (std::vector<std::uint64_t>{3, 2, 1}));
  EXPECT_EQ(job_registry_get(other, 2)->outputs.front().second, "/out.mp4");
  EXPECT_EQ(job_state_name(JobState::Cancelled), "cancelled");
}

TEST_F(Registry, AnExceptionUnderTheLockStopsTheProgram) {
  put({1, JobState::Running, true});
  EXPECT_DEATH(with_job_table(registry, [](std::vector<JobEntry>&) -> int { throw std::runtime_error("boom"); }),
               "job registry lock");
}

}  // namespace
}  // namespace velmora::engine
