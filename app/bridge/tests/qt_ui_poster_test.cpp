#include "velmora/bridge/qt_ui_poster.hpp"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace velmora::bridge {
namespace {

// Runs the event loop until nothing is pending.
void drain_events() {
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

TEST(QtUiPoster, AClosurePostedFromAWorkerRunsOnTheUiThread) {
  QObject target;
  QtUiPoster poster(&target);
  std::atomic<bool> ran{false};
  Qt::HANDLE ran_on = nullptr;
  std::thread worker([&] {
    ASSERT_TRUE(poster.post([&] {
      ran_on = QThread::currentThreadId();
      ran = true;
    }));
  });
  worker.join();
  EXPECT_FALSE(ran.load());  // queued, not run inside post
  drain_events();
  EXPECT_TRUE(ran.load());
  EXPECT_EQ(ran_on, QThread::currentThreadId());
}

TEST(QtUiPoster, AClosureWhoseTargetIsGoneDoesNothing) {
  auto target = std::make_unique<QObject>();
  QtUiPoster poster(target.get());
  bool ran = false;
  // Posted while the target lives, delivered after it was destroyed.
  std::thread([&] { ASSERT_TRUE(poster.post([&] { ran = true; })); }).join();
  target.reset();
  drain_events();
  EXPECT_FALSE(ran);
  // Posted after it was destroyed.
  std::thread([&] { ASSERT_TRUE(poster.post([&] { ran = true; })); }).join();
  drain_events();
  EXPECT_FALSE(ran);
}

TEST(QtUiPoster, ClosuresRunInTheOrderTheyWerePosted) {
  QObject target;
  QtUiPoster poster(&target);
  std::vector<int> order;
  std::thread([&] {
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(poster.post([&order, i] { order.push_back(i); }));
  }).join();
  drain_events();
  ASSERT_EQ(order.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
}

TEST(QtUiPoster, PostingAfterTheEventLoopEndedFailsWithTheLoopText) {
  QObject target;
  QtUiPoster poster(&target);
  QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::quit(); });
  QCoreApplication::exec();  // emits aboutToQuit when it returns
  bool ran = false;
  const auto result = poster.post([&] { ran = true; });
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), core::kNoUiEventLoopText);
  drain_events();
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace velmora::bridge
