// The service records' reading rules, as a table of documents and what they read as.

#include <gtest/gtest.h>

#include "json_read.hpp"
#include "velmora/cloud/catalog.hpp"
#include "velmora/cloud/records.hpp"

namespace velmora::cloud {
namespace {

template <class T>
core::Decoded<T> parse(std::string_view text, core::Decoded<T> (*read)(core::Json&&)) {
  auto v = json::parse_strict(text);
  if (!v) return core::err(v.error());
  return read(std::move(*v));
}

TEST(Records, AccountRecords) {
  auto me = parse(R"({"id":"u1"})", read_me);
  ASSERT_TRUE(me);
  EXPECT_EQ(me->email, "");
  EXPECT_EQ(parse("{}", read_me).error(), "missing field `id`");
  EXPECT_EQ(parse(R"({"id":"u1","email":null})", read_me).error(), "invalid type: null, expected a string");

  EXPECT_EQ(parse(R"({"credits":-5})", read_balance)->credits, -5);
  EXPECT_FALSE(parse(R"({"credits":1.5})", read_balance));
  EXPECT_FALSE(parse(R"({"credits":1e3})", read_balance));  // an exponent is no integer

  auto v = parse(R"({"version":"0.7.0","download_url":"https://d","note":null})", read_latest_version);
  ASSERT_TRUE(v);
  EXPECT_FALSE(v->note);
}

TEST(Records, StockRecords) {
  const char* eight = R"(["7","pexels","video",0,0,null,"",[]])";
  auto item = parse(eight, read_stock_item);
  ASSERT_TRUE(item) << item.error();
  EXPECT_EQ(item->provider, StockProvider::Pexels);
  EXPECT_TRUE(item->files.empty());
  EXPECT_FALSE(parse(R"(["7","pexels","video",0,0,null,""])", read_stock_item));  // seven values

  auto other = parse(R"({"id":"1","provider":"shutter","kind":"photo","thumbnail_url":"","files":[{"url":"u"}]})",
                     read_stock_item);
  ASSERT_TRUE(other);
  EXPECT_EQ(other->provider, StockProvider::Other);
  EXPECT_EQ(other->files[0], (StockFile{"u", "", 0, 0, "", 0}));
  EXPECT_EQ(parse(R"({"id":"1","provider":"x","kind":"gif","thumbnail_url":"","files":[]})", read_stock_item).error(),
            "unknown variant `gif`, expected one of `video`, `photo`, `audio`");
  EXPECT_FALSE(parse(R"({"id":"1","provider":"x","kind":"photo","files":[]})", read_stock_item));  // no thumbnail_url
  EXPECT_FALSE(parse(R"({"url":"u","width":1920.5})", read_stock_file));
  EXPECT_EQ(*parse(R"({"video":null})", read_stock_kind), StockKind::Video);
}

TEST(Records, Jobs) {
  auto job = parse(R"({"id":"j","status":"queued"})", deserialize_job);
  ASSERT_TRUE(job);
  EXPECT_EQ(job->status, JobStatus::Other);
  EXPECT_EQ(job->credits_charged, 0);
  EXPECT_FALSE(parse(R"({"id":"j","status":"running","credits_charged":1.5})", deserialize_job));
  EXPECT_EQ(parse(R"({"id":"j","status":"running","status":"failed"})", deserialize_job).error(),
            "duplicate field `status`");
  auto arr = parse(R"(["j","succeeded","https://r"])", deserialize_job);
  ASSERT_TRUE(arr);
  EXPECT_EQ(arr->result_url, "https://r");
  EXPECT_FALSE(parse(R"(["j","succeeded",null,0,null,1])", deserialize_job));

  GenerateRequest r{"a cat", "", std::nullopt, "k"};
  EXPECT_EQ(core::json_write_compact(generate_request_to_json(r)), R"({"idempotency_key":"k","model":"","prompt":"a cat"})");
  r.duration_seconds = 5.0;
  EXPECT_EQ(core::json_write_compact(generate_request_to_json(r)),
            R"({"duration_seconds":5.0,"idempotency_key":"k","model":"","prompt":"a cat"})");
}

TEST(Records, CatalogEntries) {
  auto e = parse(R"({"id":"a","kind":"brush","name":"A","file_url":"f","preview_url":null})", read_catalog_entry);
  ASSERT_TRUE(e) << e.error();
  EXPECT_EQ(e->kind, CatalogKind::Other);
  EXPECT_FALSE(e->preview_url);
  EXPECT_TRUE(e->tags.empty());
  EXPECT_FALSE(parse(R"({"id":"a","kind":"lut","name":"A"})", read_catalog_entry));
  EXPECT_FALSE(parse(R"({"id":"a","kind":"lut","name":"A","file_url":"f","size_bytes":null})", read_catalog_entry));
  EXPECT_FALSE(parse(R"({"id":"a","kind":"lut","name":"A","file_url":"f","slot_count":4294967296})", read_catalog_entry));
  auto arr = parse(R"(["a","lut","A","",[],"f"])", read_catalog_entry);
  ASSERT_TRUE(arr);
  EXPECT_EQ(arr->file_url, "f");
}

}  // namespace
}  // namespace velmora::cloud
