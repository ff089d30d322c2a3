// The request calls: every outcome text of the claim protocol, with a scripted worker on another
// thread or none at all.

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "request_wait.hpp"
#include "velmora/core/log.hpp"
#include "velmora/worker/request.hpp"

namespace velmora::worker {
namespace {

using namespace std::chrono_literals;

template <class V>
V take(CommandReceiver& rx) {
  auto cmd = rx.recv();
  EXPECT_TRUE(cmd.has_value());
  return std::get<V>(std::move(cmd->value));
}

TEST(RequestWait, CancelledBeforeSendingSendsNothing) {
  auto [tx, rx] = core::channel<PreviewCommand>();
  core::CancelToken cancel;
  cancel.cancel();
  auto r = preview_request_import_media(tx, "/x.mp4", cancel);
  EXPECT_EQ(r.error(), "import media request cancelled before worker claim; not started");
  EXPECT_EQ(rx.try_recv().error(), core::RecvError::Empty);
  EXPECT_EQ(preview_request_frame_cache_stats(tx, cancel).error(), "preview cache stats request was cancelled");
  EXPECT_EQ(preview_request_project_maintenance(tx, cancel).error(),
            "project maintenance request was cancelled before worker claim");
}

TEST(RequestWait, WorkerGoneAnswersAtOnce) {
  auto [tx, rx] = core::channel<PreviewCommand>();
  rx.close();
  core::CancelToken cancel;
  EXPECT_EQ(preview_request_import_media(tx, "/x.mp4", cancel).error(),
            "import media request failed: preview worker is not running; not started");
  EXPECT_EQ(preview_request_frame_cache_clear(tx, cancel).error(),
            "preview cache clear request failed: preview worker is not running");
  EXPECT_EQ(preview_request_project_maintenance(tx, cancel).error(),
            "project maintenance request failed: preview worker is not running");
  EXPECT_FALSE(preview_request_project_snapshot(tx).has_value());
  EXPECT_FALSE(preview_request_apply_agent_plan(tx, AgentPlan{}).has_value());
}

TEST(RequestWait, CancelWhileQueuedAbandonsAndTheWorkerSkipsIt) {
  auto [tx, rx] = core::channel<PreviewCommand>();
  core::CancelToken cancel;
  std::thread canceller([&] {
    std::this_thread::sleep_for(60ms);
    cancel.cancel();
  });
  auto r = preview_request_save_project(tx, std::nullopt, cancel);
  canceller.join();
  EXPECT_EQ(r.error(), "save project request cancelled before worker claim; not started");
  auto queued = take<cmd::SaveProjectWithReply>(rx);
  EXPECT_FALSE(queued.claim.claim());
}

TEST(RequestWait, CancelAfterClaimKeepsWaitingForTheReply) {
  auto [tx, rx] = core::channel<PreviewCommand>();
  core::CancelToken cancel;
  std::thread worker([&] {
    auto c = take<cmd::SaveProjectWithReply>(rx);
    ASSERT_TRUE(c.claim.claim());
    cancel.cancel();
    std::this_thread::sleep_for(80ms);
    (void)c.reply.send(SaveResult(std::filesystem::path("/p/trip.velmora")));
  });
  auto r = preview_request_save_project(tx, std::nullopt, cancel);
  worker.join();
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r.value(), "/p/trip.velmora");
}

TEST(RequestWait, OpenFailureComesBackAsItsUserMessage) {
  auto [tx, rx] = core::channel<PreviewCommand>();
  core::CancelToken cancel;
  std::thread worker([&] {
    auto c = take<cmd::OpenProjectWithReply>(rx);
    ASSERT_TRUE(c.claim.claim());
    (void)c.reply.send(SessionOutcome(SessionFailure{"log", "Couldn't open /a: bad", false}));
  });
  auto r = preview_request_open_project(tx, "/a", cancel);
  worker.join();
  EXPECT_EQ(r.error(), "Couldn't open /a: bad");
}

// One row per way the worker can end a claimed or unclaimed request without replying.
struct Silence {
  const char* name;
  bool claim;
  bool drop;  // drop the command (closing the reply channel) instead of holding it
  const char* project_text;
  const char* cache_text;
  friend void PrintTo(const Silence& s, std::ostream* os) { *os << s.name; }
};

class RequestSilence : public testing::TestWithParam<Silence> {};

TEST_P(RequestSilence, OutcomeTextSaysWhetherWorkMayHaveHappened) {
  const Silence& s = GetParam();
  for (int form = 0; form < 2; ++form) {
    auto [tx, rx] = core::channel<PreviewCommand>();
    core::CancelToken cancel;
    std::atomic<bool> done{false};
    std::thread worker([&, form] {
      auto cmd = rx.recv();
      if (!cmd) return;
      const RequestClaim claim = form == 0 ? std::get<cmd::ImportMediaWithReply>(cmd->value).claim
                                           : std::get<cmd::FrameCacheStats>(cmd->value).claim;
      if (s.claim) {
        ASSERT_TRUE(claim.claim());
      }
      if (s.drop) {
        cmd.reset();
        return;
      }
      while (!done) std::this_thread::sleep_for(5ms);
    });
    std::string text;
    if (form == 0) {
      auto [rtx, rrx] = core::reply_channel<ImportResult>();
      RequestClaim claim;
      text = wait_project_request(tx, PreviewCommand{cmd::ImportMediaWithReply{"/m.mp4", std::move(rtx), claim}}, rrx,
                                  claim, "import media", cancel, 120ms)
                 .error();
    } else {
      auto [rtx, rrx] = core::reply_channel<FrameCacheCounts>();
      RequestClaim claim;
      text = wait_cache_request(tx, PreviewCommand{cmd::FrameCacheStats{std::move(rtx), claim}}, rrx, claim, "stats",
                                cancel, 120ms)
                 .error();
    }
    done = true;
    worker.join();
    EXPECT_EQ(text, form == 0 ? s.project_text : s.cache_text) << s.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RequestSilence,
    testing::Values(
        Silence{"claimed, never answers", true, false,
                "import media request timed out after worker claim; outcome unknown after 120 ms",
                "preview cache stats request timed out after the worker started it after 120 ms"},
        Silence{"claimed, then ends", true, true,
                "import media request failed: preview worker stopped before replying; outcome unknown after worker "
                "claim",
                "preview cache stats request failed: preview worker stopped before replying"},
        Silence{"ends before claiming", false, true,
                "import media request failed: preview worker stopped before replying; not started",
                "preview cache stats request failed: preview worker stopped before replying"}),
    [](const testing::TestParamInfo<Silence>& i) { return std::to_string(i.index); });

TEST(RequestWait, QueuedPastTheLimitIsAbandoned) {
  auto [tx, rx] = core::channel<PreviewCommand>();
  core::CancelToken cancel;
  auto [rtx, rrx] = core::reply_channel<FrameCacheCounts>();
  RequestClaim claim;
  auto r = wait_cache_request(tx, PreviewCommand{cmd::FrameCacheStats{std::move(rtx), claim}}, rrx, claim, "stats",
                              cancel, 60ms);
  EXPECT_EQ(r.error(), "preview cache stats request timed out while still queued after 60 ms");
  EXPECT_EQ(claim.state(), RequestClaim::State::Abandoned);
  auto [ptx, prx] = core::reply_channel<ImportResult>();
  RequestClaim pclaim;
  auto p = wait_project_request(tx, PreviewCommand{cmd::ImportMediaWithReply{"/m", std::move(ptx), pclaim}}, prx,
                                pclaim, "import media", cancel, 60ms);
  EXPECT_EQ(p.error(), "import media request timed out before worker claim; not started after 60 ms");
}

TEST(RequestWait, MaintenanceLeaseParksTheWorkerUntilReleased) {
  auto [tx, rx] = core::channel<PreviewCommand>();
  core::CancelToken cancel;
  std::optional<bool> released;
  std::thread worker([&] {
    auto c = take<cmd::ProjectMaintenance>(rx);
    ASSERT_TRUE(c.claim.claim());
    models::Project copy;
    copy.name = "trip";
    ASSERT_TRUE(c.reply.send(std::optional<models::Project>(copy)));
    released = c.release.recv();
  });
  auto lease = preview_request_project_maintenance(tx, cancel);
  ASSERT_TRUE(lease.has_value());
  EXPECT_EQ(lease->project.name, "trip");
  EXPECT_TRUE(lease->release.send(true));
  worker.join();
  EXPECT_EQ(released, std::optional<bool>(true));
}

TEST(RequestWait, MaintenanceRefusedOrDroppedLease) {
  auto [tx, rx] = core::channel<PreviewCommand>();
  core::CancelToken cancel;
  std::optional<bool> released{false};
  std::thread worker([&] {
    auto c = take<cmd::ProjectMaintenance>(rx);
    ASSERT_TRUE(c.claim.claim());
    (void)c.reply.send(std::optional<models::Project>());
    released = c.release.recv();  // the requester dropped its sender: nothing arrives
  });
  EXPECT_EQ(preview_request_project_maintenance(tx, cancel).error(),
            "project maintenance request was refused by preview worker");
  worker.join();
  EXPECT_FALSE(released.has_value());
}

TEST(SpeedCurveSend, PresetNamesAndIndexes) {
  auto [tx, rx] = core::channel<PreviewCommand>();
  core::LogCapture log;
  preview_send_speed_curve(tx, "7", "  none ");
  auto cleared = take<cmd::SetSpeedCurve>(rx);
  EXPECT_EQ(cleared.clip, "7");
  EXPECT_FALSE(cleared.curve.has_value());

  preview_send_speed_curve(tx, "7", "Normal");  // names are case-sensitive: not a preset
  EXPECT_TRUE(log.contains(core::LogLevel::Warn, "set-speed-curve ignored: unknown preset"));
  EXPECT_EQ(rx.try_recv().error(), core::RecvError::Empty);

  preview_send_speed_curve_point(tx, "7", -1, 2.0f);
  EXPECT_TRUE(log.contains(core::LogLevel::Warn, "set-speed-curve-point ignored: negative index"));
  EXPECT_EQ(rx.try_recv().error(), core::RecvError::Empty);
  preview_send_speed_curve_point(tx, "7", 2, 2.0f);
  EXPECT_EQ(take<cmd::SetSpeedCurvePoint>(rx).index, 2u);
}

}  // namespace
}  // namespace velmora::worker
