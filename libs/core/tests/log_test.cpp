#include <gtest/gtest.h>

#include "velmora/core/log.hpp"
#include "velmora/core/thread.hpp"

namespace velmora::core {
namespace {

TEST(LogFilter, DirectivesPickTheMostSpecificTarget) {
  LogFilter f;
  ASSERT_TRUE(LogFilter::parse("warn,velmora_render=debug,velmora_render::export=error", f));
  EXPECT_FALSE(f.enabled("velmora_engine::engine", LogLevel::Info));
  EXPECT_TRUE(f.enabled("velmora_engine::engine", LogLevel::Warn));
  EXPECT_TRUE(f.enabled("velmora_render::realize", LogLevel::Debug));
  EXPECT_FALSE(f.enabled("velmora_render::export", LogLevel::Warn));
  EXPECT_TRUE(f.enabled("velmora_render::export::staging", LogLevel::Error));
  // A prefix that is not a module boundary does not match.
  EXPECT_FALSE(f.enabled("velmora_renderer", LogLevel::Debug));
}

TEST(LogFilter, DefaultsToInfoAndRefusesGarbage) {
  LogFilter f;
  EXPECT_TRUE(f.enabled("any", LogLevel::Info));
  EXPECT_FALSE(f.enabled("any", LogLevel::Debug));
  EXPECT_FALSE(LogFilter::parse("velmora=loud", f));
  EXPECT_FALSE(LogFilter::parse("", f));
  ASSERT_TRUE(LogFilter::parse("velmora_ai=trace", f));
  EXPECT_TRUE(f.enabled("other", LogLevel::Info));
  EXPECT_TRUE(f.enabled("velmora_ai::agent", LogLevel::Trace));
  ASSERT_TRUE(LogFilter::parse("off", f));
  EXPECT_FALSE(f.enabled("other", LogLevel::Error));
}

TEST(LogCapture, RecordsMessageFieldsAndThread) {
  LogCapture capture;
  spawn_named("velmora-test-logger", [] {
    log_info("velmora_core::test", "split ignored: unparsable clip id", {{"clip_id", "abc"}, {"tick", 12}});
  }).join();
  log_trace("velmora_core::test", "below the filter is still captured");
  const auto records = capture.records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].target, "velmora_core::test");
  EXPECT_EQ(records[0].level, LogLevel::Info);
  EXPECT_EQ(records[0].thread, "velmora-test-logger");
  ASSERT_EQ(records[0].fields.size(), 2u);
  EXPECT_EQ(records[0].fields[1], (std::pair<std::string, std::string>{"tick", "12"}));
  EXPECT_TRUE(capture.contains(LogLevel::Info, "split ignored: unparsable clip id"));
  EXPECT_FALSE(capture.contains(LogLevel::Error, "split ignored: unparsable clip id"));
}

TEST(LogInstallDeathTest, SecondInstallStopsTheProgram) {
  EXPECT_DEATH(
      {
        log_install();
        log_install();
      },
      "Unable to install global subscriber");
}

}  // namespace
}  // namespace velmora::core
