#include <gtest/gtest.h>

#include "velmora/session/lifecycle.hpp"

namespace velmora::session {
namespace {

Stage recording(std::vector<std::string>& log, const std::string& name, bool fail = false) {
  return Stage{name,
               [&log, name, fail]() -> core::Result<void, std::string> {
                 if (fail) return core::err(std::string("no device"));
                 log.push_back("start " + name);
                 return {};
               },
               [&log, name] { log.push_back("stop " + name); }};
}

TEST(Lifecycle, StopsInTheReverseOrderOfStarting) {
  std::vector<std::string> log;
  {
    Lifecycle life;
    ASSERT_TRUE(life.start({recording(log, "cache"), recording(log, "velmora-preview"), recording(log, "velmora-session")}));
    EXPECT_EQ(life.running(), (std::vector<std::string>{"cache", "velmora-preview", "velmora-session"}));
    life.stop();
    EXPECT_TRUE(life.running().empty());
    life.stop();  // nothing more
  }  // nor on destruction
  EXPECT_EQ(log, (std::vector<std::string>{"start cache", "start velmora-preview", "start velmora-session",
                                           "stop velmora-session", "stop velmora-preview", "stop cache"}));
}

TEST(Lifecycle, AFailingStageUnwindsTheOnesBeforeIt) {
  std::vector<std::string> log;
  Lifecycle life;
  auto started = life.start({recording(log, "a"), recording(log, "b"), recording(log, "c", true), recording(log, "d")});
  ASSERT_FALSE(started);
  EXPECT_EQ(started.error(), "c: no device");
  EXPECT_EQ(log, (std::vector<std::string>{"start a", "start b", "stop b", "stop a"}));
  EXPECT_TRUE(life.running().empty());
}

TEST(Lifecycle, DestructionStopsWhatIsRunning) {
  std::vector<std::string> log;
  {
    Lifecycle life;
    ASSERT_TRUE(life.start({recording(log, "a"), Stage{"no stop", nullptr, nullptr}, recording(log, "b")}));
  }
  EXPECT_EQ(log, (std::vector<std::string>{"start a", "start b", "stop b", "stop a"}));
}

}  // namespace
}  // namespace velmora::session
