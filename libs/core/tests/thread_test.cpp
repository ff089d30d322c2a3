#include <gtest/gtest.h>

#include <pthread.h>

#include "velmora/core/thread.hpp"

namespace velmora::core {
namespace {

TEST(NamedThreads, FullNameForLogsAndCutNameForTheOs) {
  std::string full;
  char os_name[32] = {};
  spawn_named("velmora-text-presets", [&] {
    full = current_thread_name();
    pthread_getname_np(pthread_self(), os_name, sizeof os_name);
  }).join();
  EXPECT_EQ(full, "velmora-text-presets");
  EXPECT_STREQ(os_name, "velmora-text-pr");
}

TEST(NamedThreads, OsNameNeverSplitsACharacter) {
  EXPECT_EQ(os_thread_name("short"), "short");
  EXPECT_EQ(os_thread_name("velmora-preview"), "velmora-preview");  // exactly 15 bytes
  // 14 ASCII bytes then a two-byte character: the character does not fit and is dropped whole.
  EXPECT_EQ(os_thread_name("abcdefghijklmn\xC3\xA9xyz"), "abcdefghijklmn");
}

}  // namespace
}  // namespace velmora::core
