#pragma once
// What a transcript row shows of the text it was given. The rows carry text that the model, a
// chat file or the agent wrote, so each is cleaned before it is shown: control characters and the
// bidirectional embedding, override and isolate characters become U+FFFD (a reply cannot reorder
// what the user reads), and the text is cut at its kind's length with "…". Replies, prompts,
// reasoning and errors keep their line breaks; one-line kinds (status, action, applied, image
// captions) do not.
//
//   kind                          line breaks   characters
//   user, assistant, reasoning    kept          20000
//   error                         kept           2000
//   status, action, applied,      replaced        160
//   image and any other kind

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::bridge::rules {

struct TranscriptTextRule {
  bool keeps_line_breaks = false;
  std::size_t limit = 0;  // characters
};

TranscriptTextRule transcript_text_rule(std::string_view kind) noexcept;

// The text a new row of `kind` shows.
std::string transcript_row_text(std::string_view kind, std::string_view text);

// The text of a row of `kind` that shows `shown` (already cleaned) after a streamed `delta`: the
// cleaned delta appended, the whole cut at the kind's limit. A row that was cut stays as it is.
std::string transcript_streamed_text(std::string_view kind, std::string_view shown, std::string_view delta);

// A saved chat's label in the history picker: cleaned and cut as a one-line text.
std::string chat_label_text(std::string_view label);

}  // namespace velmora::bridge::rules
