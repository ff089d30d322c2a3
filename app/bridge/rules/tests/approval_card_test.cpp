#include "velmora/bridge/rules/approval_card.hpp"

#include <gtest/gtest.h>

#include <string>

namespace velmora::bridge::rules {
namespace {

const std::string kFffd = "\xEF\xBF\xBD";
const std::string kDots = "\xE2\x80\xA6";
const std::string kRlo = "\xE2\x80\xAE";  // right-to-left override
const std::string kLri = "\xE2\x81\xA6";  // left-to-right isolate

TEST(ApprovalCard, ArgumentsKeepTheirLayoutButLoseUnsafeCharacters) {
  struct Case {
    std::string in;
    std::string want;
  };
  for (const Case& c : {
           Case{"{\n  \"path\": \"/home/me/clip.mp4\"\n}", "{\n  \"path\": \"/home/me/clip.mp4\"\n}"},
           Case{"{\"path\": \"/tmp/" + kRlo + "4pm.exe\"}", "{\"path\": \"/tmp/" + kFffd + "4pm.exe\"}"},
           Case{"a" + kLri + "b\x1b[2Jc\x7f", "a" + kFffd + "b" + kFffd + "[2Jc" + kFffd},
           Case{"line\r\nnext", "line\nnext"},
           Case{"bad \xC3 byte", "bad " + kFffd + " byte"},
           Case{"", ""},
       }) {
    EXPECT_EQ(approval_detail_text(c.in), c.want) << c.in;
  }
  EXPECT_EQ(approval_detail_text(std::string(kApprovalDetailShownChars, 'x')), std::string(kApprovalDetailShownChars, 'x'));
  EXPECT_EQ(approval_detail_text(std::string(kApprovalDetailShownChars + 1, 'x')),
            std::string(kApprovalDetailShownChars, 'x') + kDots);
}

TEST(ApprovalCard, TitleIsOneCleanLine) {
  EXPECT_EQ(approval_title_text("Reveal this path?"), "Reveal this path?");
  EXPECT_EQ(approval_title_text("Run\n" + kRlo + "tool?"), "Run" + kFffd + kFffd + "tool?");
}

TEST(ApprovalCard, AWaitingApprovalKeepsThePanelShown) {
  EXPECT_TRUE(assistant_panel_shown(true, false));
  EXPECT_TRUE(assistant_panel_shown(false, true));
  EXPECT_TRUE(assistant_panel_shown(true, true));
  EXPECT_FALSE(assistant_panel_shown(false, false));
}

}  // namespace
}  // namespace velmora::bridge::rules
