#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "velmora/core/channel.hpp"

namespace velmora::core {
namespace {

using namespace std::chrono_literals;

TEST(Channel, ManyProducersDeliverEverythingInPerSenderOrder) {
  auto [tx, rx] = channel<std::pair<int, int>>();
  std::vector<std::thread> producers;
  for (int p = 0; p < 4; ++p) {
    producers.emplace_back([p, sender = tx] {
      for (int i = 0; i < 1000; ++i) ASSERT_TRUE(sender.send({p, i}));
    });
  }
  { auto drop = std::move(tx); }
  std::vector<int> next(4, 0);
  int total = 0;
  while (auto v = rx.recv()) {
    EXPECT_EQ(v->second, next[static_cast<std::size_t>(v->first)]++);
    ++total;
  }
  for (auto& t : producers) t.join();
  EXPECT_EQ(total, 4000);
}

TEST(Channel, DisconnectWhenLastSenderGoes) {
  auto [tx, rx] = channel<int>();
  auto tx2 = tx;
  ASSERT_TRUE(tx.send(1));
  { auto drop = std::move(tx); }
  EXPECT_EQ(rx.try_recv().value(), 1);
  EXPECT_EQ(rx.try_recv().error(), RecvError::Empty);  // tx2 still alive
  { auto drop = std::move(tx2); }
  EXPECT_EQ(rx.try_recv().error(), RecvError::Disconnected);
  EXPECT_FALSE(rx.recv().has_value());
}

TEST(Channel, SendHandsTheValueBackWhenTheReceiverIsGone) {
  auto [tx, rx] = channel<std::unique_ptr<int>>();
  rx.close();
  auto r = tx.send(std::make_unique<int>(42));
  ASSERT_FALSE(r);
  ASSERT_TRUE(r.error().value);
  EXPECT_EQ(*r.error().value, 42);
  EXPECT_FALSE(tx.is_connected());
}

TEST(Channel, RecvWithDeadline) {
  auto [tx, rx] = channel<int>();
  EXPECT_EQ(rx.recv_timeout(10ms).error(), RecvError::Timeout);
  std::thread later([s = tx] {
    std::this_thread::sleep_for(5ms);
    (void)s.send(7);
  });
  EXPECT_EQ(rx.recv_timeout(5s).value(), 7);
  later.join();
  { auto drop = std::move(tx); }
  EXPECT_EQ(rx.recv_timeout(5s).error(), RecvError::Disconnected);
}

TEST(BoundedChannel, SendWaitsForRoomAndTrySendRefusesWhenFull) {
  auto [tx, rx] = bounded_channel<int>(2);
  ASSERT_TRUE(tx.send(1));
  ASSERT_TRUE(tx.send(2));
  auto full = tx.try_send(3);
  ASSERT_FALSE(full);
  EXPECT_EQ(full.error().value, 3);
  std::atomic<bool> sent{false};
  std::thread blocked([&, s = tx] {
    ASSERT_TRUE(s.send(3));
    sent = true;
  });
  std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(sent.load());
  EXPECT_EQ(rx.recv().value(), 1);
  blocked.join();
  EXPECT_TRUE(sent.load());
  EXPECT_EQ(rx.recv().value(), 2);
  EXPECT_EQ(rx.recv().value(), 3);
}

TEST(BoundedChannel, ReceiverGoingAwayReleasesBlockedSenders) {
  auto [tx, rx] = bounded_channel<int>(1);
  ASSERT_TRUE(tx.send(1));
  std::thread blocked([s = tx] { EXPECT_FALSE(s.send(2)); });
  std::this_thread::sleep_for(10ms);
  rx.close();
  blocked.join();
}

TEST(ReplyChannel, CarriesOneAnswerBack) {
  auto [reply_tx, reply_rx] = reply_channel<std::string>();
  std::thread worker([s = std::move(reply_tx)]() mutable { (void)s.send("done"); });
  EXPECT_EQ(reply_rx.recv_timeout(5s).value(), "done");
  worker.join();
  // The worker dropped its sender: a second wait ends at once instead of hanging.
  EXPECT_EQ(reply_rx.recv_timeout(5s).error(), RecvError::Disconnected);
}

}  // namespace
}  // namespace velmora::core
