#include <gtest/gtest.h>

#include "toml_document.hpp"

namespace velmora::settings::detail {
namespace {

TomlDocument parse(const std::string& text) {
  auto doc = TomlDocument::parse(text);
  EXPECT_TRUE(doc) << (doc ? "" : doc.error());
  return std::move(*doc);
}

TEST(TomlDocument, ScannerSkipsLookalikesInsideValues) {
  const std::string text =
      "a = \"\"\"\n[not.a.header]\nb = 1\n\"\"\"\n"
      "c = [ 1, # comment ]\n  2 ]\n"
      "d = '''x = 'y' '''\n"
      "when = 1979-05-27 07:32:00\n"
      "[t . \"q.k\"]\n"
      "e = {x = \"]\"}\n";
  auto st = toml_scan_statements(text);
  ASSERT_EQ(st.size(), 6u);
  EXPECT_EQ(st[0].path, KeyPath{"a"});
  EXPECT_EQ(st[1].path, KeyPath{"c"});
  EXPECT_EQ(text.substr(st[1].value_begin, st[1].value_end - st[1].value_begin), "[ 1, # comment ]\n  2 ]");
  EXPECT_EQ(st[2].path, KeyPath{"d"});
  EXPECT_EQ(text.substr(st[3].value_begin, st[3].value_end - st[3].value_begin), "1979-05-27 07:32:00");
  EXPECT_EQ(st[4].kind, TomlStatement::Kind::Header);
  EXPECT_EQ(st[4].path, (KeyPath{"t", "q.k"}));
  EXPECT_EQ(st[5].path, (KeyPath{"t", "q.k", "e"}));
}

TEST(TomlDocument, NestingDepthCountsTablesKeysAndContainersOnly) {
  struct Case {
    std::string text;
    std::size_t depth;  // the deepest level: refused at a limit one below, accepted at it
  };
  const Case cases[] = {
      {"a = 1\n", 1},
      {"[a.b]\nc.d = 1\n", 4},
      {"[[a . 'b.c']]\nx = 1\n", 3},  // a dot inside a quoted part is no part
      {"x = [[1], [2]]\n", 3},
      {"x = { a.b = { c = 1 } }\n", 4},
      {"x = \"a.b.c [[[ {{{\" # [[[ . {\ny = 1\n", 1},  // strings and comments hide lookalikes
      {"x = '''\n[a.b.c]\n'''\ny = \"\"\"\n\\\"\"\"\n[d.e.f.g]\n\"\"\"\n", 1},
      {"x = [\n  1, # ]]]\n  [2],\n]\n[a]\nb = 2\n", 3},
      {"t = 1.5e3\n[a]\nb = 2024-01-01T00:00:00.5\n", 2},  // dots in values are no parts
      {"[a.b.c]\n[d]\ne = 1\n", 3},                          // each header sets its own depth
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(toml_nesting_exceeds(c.text, c.depth - 1)) << c.text;
    EXPECT_FALSE(toml_nesting_exceeds(c.text, c.depth)) << c.text;
  }
  // Broken text is measured all the same, without reading past its end.
  for (const char* broken : {"[a.b", "x = [[[", "x = {a.b", "x = \"\"\"", "'", "x = '''a", "x = \"\\"}) {
    EXPECT_FALSE(toml_nesting_exceeds(broken, kMaxTomlDepth)) << broken;
  }
}

TEST(TomlDocument, EditsTouchOnlyTheirOwnBytes) {
  struct Case {
    const char* name;
    std::string before;
    std::function<void(TomlDocument&)> edit;
    std::string after;
  };
  const Case cases[] = {
      {"replace keeps comment and spacing", "[ai]\nmodel   =   'old'   # mine\nx = 1\n",
       [](TomlDocument& d) { d.set_value({"ai"}, "model", "\"new\""); },
       "[ai]\nmodel   =   \"new\"   # mine\nx = 1\n"},
      {"insert after the table's last key", "[ai]\nx = 1\n\n# next\n[other]\n",
       [](TomlDocument& d) { d.set_value({"ai"}, "model", "\"m\""); },
       "[ai]\nx = 1\nmodel = \"m\"\n\n# next\n[other]\n"},
      {"insert into a dotted table", "ai.x = 1\n[other]\n",
       [](TomlDocument& d) { d.set_value({"ai"}, "model", "\"m\""); },
       "ai.x = 1\nai.model = \"m\"\n[other]\n"},
      {"insert into a table known only by its sub-table", "# top\n[storage.paths]\nluts = \"/l\"\n",
       [](TomlDocument& d) { d.set_value({"storage"}, "root", "\"/r\""); },
       "# top\n[storage]\nroot = \"/r\"\n\n[storage.paths]\nluts = \"/l\"\n"},
      {"remove a key keeps its neighbours", "[ai]\na = 1\nb = 2 # gone\nc = 3\n",
       [](TomlDocument& d) { d.remove_key({"ai"}, "b"); }, "[ai]\na = 1\nc = 3\n"},
      {"remove a whole sub-table", "[p]\n[p.x]\nk = 1\n[p.x.y]\nz = 2\n# keep\n[q]\n",
       [](TomlDocument& d) { d.remove_key({"p"}, "x"); }, "[p]\n# keep\n[q]\n"},
      {"ensure replaces an inline table", "ai = { model = \"m\" }\n[z]\n",
       [](TomlDocument& d) { d.ensure_table({}, "ai"); }, "[z]\n\n[ai]\n"},
      {"ensure adds a sub-table after its siblings", "[providers.a]\nk = 1\n\n[other]\n",
       [](TomlDocument& d) { d.ensure_table({"providers"}, "b c"); },
       "[providers.a]\nk = 1\n\n[providers.\"b c\"]\n\n[other]\n"},
      {"missing final newline", "[ai]\nx = 1",
       [](TomlDocument& d) { d.set_value({"ai"}, "y", "2"); }, "[ai]\nx = 1\ny = 2\n"},
      {"a scalar replaced by a table's key", "[ai]\nbase_url.x = 1\n",
       [](TomlDocument& d) { d.set_value({"ai"}, "base_url", "\"u\""); }, "[ai]\nbase_url = \"u\"\n"},
  };
  for (const auto& c : cases) {
    TomlDocument doc = parse(c.before);
    c.edit(doc);
    EXPECT_TRUE(doc.ok()) << c.name;
    EXPECT_EQ(doc.text(), c.after) << c.name;
    EXPECT_TRUE(TomlDocument::parse(doc.text())) << c.name;
  }
}

TEST(TomlDocument, RenderEscapes) {
  EXPECT_EQ(toml_render_string("a\"b\\c\n\x01\x7f"), "\"a\\\"b\\\\c\\n\\u0001\\u007F\"");
  EXPECT_EQ(toml_render_key("pexels"), "pexels");
  EXPECT_EQ(toml_render_key("my provider"), "\"my provider\"");
}

}  // namespace
}  // namespace velmora::settings::detail

namespace velmora::settings::detail {
namespace {

TEST(TomlDocument, QuotedNamesCrlfAndByteOrderMark) {
  TomlDocument doc = parse("\xEF\xBB\xBF[providers.'my key']\r\napi_key = \"a\"\r\n[providers.\"b\\\"q\"]\r\nx = 1\r\n");
  doc.set_value({"providers", "my key"}, "api_key", "\"z\"");
  doc.remove_key({"providers"}, "b\"q");
  EXPECT_TRUE(doc.ok());
  EXPECT_EQ(doc.text(), "\xEF\xBB\xBF[providers.'my key']\r\napi_key = \"z\"\r\n");
}

}  // namespace
}  // namespace velmora::settings::detail
