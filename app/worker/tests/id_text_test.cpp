// Ids from the UI: one parse rule for every handler, and a refused id never reaches the engine.

#include <gtest/gtest.h>

#include "fixture.hpp"
#include "id_text.hpp"

namespace velmora::worker::testing {
namespace {

TEST(IdText, ParseRule) {
  struct Row {
    const char* text;
    std::optional<std::uint64_t> value;
  };
  const Row rows[] = {
      {"42", 42},
      {"+42", 42},                                     // one leading plus
      {"0012", 12},                                    // leading zeros
      {"18446744073709551615", 18446744073709551615u},  // the largest id
      {"-42", std::nullopt},                           // no minus, never wrapped
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"", std::nullopt},
      {"++1", std::nullopt},
      {" 12", std::nullopt},  // no trimming
      {"12a", std::nullopt},
      {"18446744073709551616", std::nullopt},   // 2^64: refused, not wrapped to 0
      {"99999999999999999999", std::nullopt},
  };
  for (const Row& r : rows) EXPECT_EQ(parse_id_text(r.text), r.value) << '"' << r.text << '"';
}

// Every refused text makes the handler log its own "unparsable" line and change nothing.
TEST(IdText, RefusedIdsLeaveTheProjectAndTheUiAlone) {
  Harness h;
  Scene scene(h);
  const ClipId clip = scene.clip(scene.main, 0, 60);
  scene.settle();
  struct Row {
    std::function<PreviewCommand(std::string)> make;
    const char* message;
  };
  const Row commands[] = {
      {[](std::string t) { return PreviewCommand{cmd::SetClipSpeed{t, 2, 1, false}}; },
       "set-clip-speed ignored: unparsable clip id"},
      {[](std::string t) { return PreviewCommand{cmd::SplitClip{t, 10}}; }, "split ignored: unparsable clip id"},
      {[](std::string t) { return PreviewCommand{cmd::SetClipLut{t, "a.cube", 1.0f}}; },
       "set-clip-lut ignored: unparsable clip id"},
      {[](std::string t) { return PreviewCommand{cmd::DeleteClips{{t}}}; }, "delete ignored: unparsable clip id"},
      {[](std::string t) { return PreviewCommand{cmd::RemoveTrack{t}}; }, "remove-track ignored: unparsable track id"},
      {[](std::string t) { return PreviewCommand{cmd::RemoveMarker{t}}; }, "remove-marker ignored: unparsable marker id"},
      {[](std::string t) { return PreviewCommand{cmd::DeleteMedia{t, false}}; },
       "delete-media ignored: unparsable media id"},
  };
  for (const char* bad : {"-42", "+", "", "18446744073709551616"}) {
    for (const Row& row : commands) {
      core::LogCapture log;
      const auto revision = scene.engine().revision();
      const auto published = h.ui->projections.size();
      scene.send(row.make(bad));
      EXPECT_TRUE(log.contains(core::LogLevel::Error, row.message)) << row.message << " for \"" << bad << '"';
      EXPECT_EQ(scene.engine().revision(), revision);
      EXPECT_EQ(h.ui->projections.size(), published);
    }
  }
  // "+42"-style ids reach the engine.
  scene.send(PreviewCommand{cmd::SplitClip{"+" + id_text(clip.value), 30}});
  EXPECT_EQ(scene.length_of(clip), 30);
}

}  // namespace
}  // namespace velmora::worker::testing
