#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "velmora/core/byte_pool.hpp"

namespace velmora::core {
namespace {

TEST(BytePool, SameSizedBuffersAreReusedWithoutAllocating) {
  BytePool pool(4);
  auto a = pool.take(1000);
  const auto* storage = a.data();
  a[0] = 7;
  pool.give_back(std::move(a));
  auto b = pool.take(1000);
  EXPECT_EQ(b.data(), storage);  // the same memory came back
  EXPECT_EQ(b[0], 7);            // and its bytes were not cleared
  EXPECT_EQ(b.size(), 1000u);
  auto smaller = pool.take(10);  // nothing idle: a fresh buffer
  EXPECT_EQ(pool.allocations(), 2u);
  pool.give_back(std::move(b));
  auto c = pool.take(600);  // a smaller request fits in a larger idle buffer
  EXPECT_EQ(c.data(), storage);
  EXPECT_EQ(c.size(), 600u);
  EXPECT_EQ(pool.allocations(), 2u);
}

TEST(BytePool, TakesTheSmallestFitAndKeepsAtMostItsLimit) {
  BytePool pool(2);
  auto big = pool.take(4096);
  auto small = pool.take(64);
  auto extra = pool.take(64);
  const auto* small_storage = small.data();
  pool.give_back(std::move(big));
  pool.give_back(std::move(small));
  pool.give_back(std::move(extra));  // over the limit: freed
  pool.give_back({});                // nothing to keep
  EXPECT_EQ(pool.idle(), 2u);
  EXPECT_EQ(pool.take(32).data(), small_storage);
  EXPECT_EQ(pool.take(100).size(), 100u);  // the 4096-byte buffer
  EXPECT_EQ(pool.allocations(), 3u);
}

TEST(BytePool, BuffersCrossThreads) {
  BytePool pool(8);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 500; ++i) pool.give_back(pool.take(256));
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_LE(pool.allocations(), 4u);  // at most one buffer per thread was ever in use
  EXPECT_LE(pool.idle(), 4u);
}

}  // namespace
}  // namespace velmora::core
