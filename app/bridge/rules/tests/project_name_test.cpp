#include "velmora/bridge/rules/project_name.hpp"

#include <gtest/gtest.h>

namespace velmora::bridge::rules {
namespace {

TEST(ProjectNameToCommit, CleansTrimsAndRefusesEmpty) {
  struct Case {
    std::string typed;
    std::string committed;
  };
  for (const Case& c : {
           Case{"Trip", "Trip"},
           Case{"  Trip to Rome \t", "Trip to Rome"},
           Case{"Trip\nto\rRome", "TriptoRome"},                   // control characters go
           Case{"a\u202Eevil\u202Cb", "aevilb"},                    // bidi override and pop go
           Case{"\u2066Isolated\u2069", "Isolated"},                // bidi isolates go
           Case{"x\x7F\u0085y", "xy"},                              // DEL and C1 controls
           Case{std::string("ab\xFF\xFE") + "c", "abc"},            // invalid UTF-8
           Case{"\u3000Tokyo\u3000", "Tokyo"},                      // ideographic spaces trimmed
           Case{"Caf\u00E9 \U0001F3AC", "Caf\u00E9 \U0001F3AC"},    // ordinary characters stay
           Case{"   ", ""},
           Case{"\u202E\n", ""},
           Case{"", ""},
       }) {
    EXPECT_EQ(project_name_to_commit(c.typed), c.committed) << c.typed;
  }
}

}  // namespace
}  // namespace velmora::bridge::rules
