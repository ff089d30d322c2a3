// Two rules of the document text that the reader and writer meet in their own way: the writer
// spells a float's exponent sign as it writes (as a rewriting pass over the finished document
// would), and invalid UTF-8 anywhere is reported before any syntax error.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "persist/codec.hpp"
#include "velmora/models/persist/project_file.hpp"
#include "velmora/models/templates/template.hpp"

namespace velmora::models {
namespace {

TEST(ProjectText, WrittenExponentSignsMatchTheRewrittenText) {
  std::mt19937 rng(11);
  for (int i = 0; i < 50000; ++i) {
    const std::uint32_t bits = static_cast<std::uint32_t>(rng());
    float v = 0;
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isfinite(v)) continue;
    core::JsonWriter bare(core::JsonWriter::Style::Pretty);
    core::JsonWriter spelled(core::JsonWriter::Style::Pretty, persist::kExponent);
    persist::Out bare_out(bare);
    persist::Out spelled_out(spelled);
    for (persist::Out* out : {&bare_out, &spelled_out}) {
      out->json().begin_array();
      out->f32(v);
      out->json().value(static_cast<double>(v) * 1e200);
      out->json().end_array();
    }
    std::string rewritten = bare.text();
    persist::spell_exponent_signs(rewritten);
    EXPECT_EQ(spelled.text(), rewritten);
  }
}

TEST(ProjectText, InvalidUtf8IsReportedBeforeSyntaxErrors) {
  const std::string not_utf8 = "invalid project file: stream did not contain valid UTF-8";
  const std::string texts[] = {"{x\xff", "\xff{", "[1, 2 \xC0\xAF", R"({"name": ")" "\xC3" R"("})",
                               "{\"schema\": 2, \"name\": \"\xED\xA0\x80\"}"};
  for (const std::string& text : texts) {
    auto project = project_load_from_text(text);
    ASSERT_FALSE(project);
    EXPECT_EQ(project.error().display(), not_utf8);
    auto tmpl = template_load_from_text(text);
    ASSERT_FALSE(tmpl);
    EXPECT_EQ(tmpl.error().display(), not_utf8);
  }
}

}  // namespace
}  // namespace velmora::models
