#include "velmora/models/templates/bundle.hpp"
#include "velmora/test_support/files.hpp"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "persist/fixtures.hpp"

namespace velmora::models {
namespace {

namespace fs = std::filesystem;

// A stretch of a sparse entry that holds data; the rest of the entry is a hole.
struct DataRun {
  la_int64_t offset;
  la_int64_t length;
};

struct Entry {
  Entry(std::string p, std::string d, unsigned t = AE_IFREG, std::string l = {})
      : path(std::move(p)), data(std::move(d)), type(t), link(std::move(l)) {}
  std::string path;
  std::string data;
  unsigned type;
  std::string link;  // symlink or hard link target
  la_int64_t sparse_size = -1;  // when set: a sparse entry of that size whose data fills `runs`
  std::vector<DataRun> runs;
};

// The writer takes a sparse entry's data at its offsets in the file and drops what falls in a
// hole; it is given the file up to the end of the last run ('d' in the runs).
Entry sparse(std::string path, la_int64_t size, std::vector<DataRun> runs) {
  std::string data;
  for (const DataRun& r : runs) {
    data.resize(static_cast<std::size_t>(r.offset), '\0');
    data.append(static_cast<std::size_t>(r.length), 'd');
  }
  Entry e(std::move(path), std::move(data));
  e.sparse_size = size;
  e.runs = std::move(runs);
  return e;
}

void write_tar(const fs::path& file, const std::vector<Entry>& entries) {
  archive* a = archive_write_new();
  archive_write_set_format_pax_restricted(a);
  ASSERT_EQ(archive_write_open_filename(a, file.c_str()), ARCHIVE_OK);
  for (const Entry& e : entries) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, e.path.c_str());
    archive_entry_set_filetype(entry, e.type);
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_mtime(entry, 1700000000, 0);
    if (e.type == AE_IFLNK) archive_entry_set_symlink(entry, e.link.c_str());
    if (e.type == AE_IFREG && !e.link.empty()) archive_entry_set_hardlink(entry, e.link.c_str());
    archive_entry_set_size(entry, e.type == AE_IFREG && e.link.empty() ? static_cast<la_int64_t>(e.data.size()) : 0);
    if (e.sparse_size >= 0) {
      archive_entry_set_size(entry, e.sparse_size);
      for (const DataRun& r : e.runs) archive_entry_sparse_add_entry(entry, r.offset, r.length);
    }
    archive_write_header(a, entry);
    if (!e.data.empty()) archive_write_data(a, e.data.data(), e.data.size());
    archive_entry_free(entry);
  }
  archive_write_close(a);
  archive_write_free(a);
}

const std::string kManifest = R"({"name": "Trip", "format_version": 1, "min_schema_version": 2})";

std::string template_text(const std::string& media_path = "media/clip.mp4") {
  Project p = testing::minimal_project();
  p.media[MediaId{5}] = MediaSource{MediaId{5}, media_path, 640, 360, core::Rational{30, 1},
                                    core::RationalTime{300, core::Rational{30, 1}}, true, false};
  p.media[MediaId{6}] = MediaSource{MediaId{6}, "media/still.png", 8, 8, core::Rational{1, 1},
                                    core::RationalTime{1, core::Rational{1, 1}}, false, true};
  Template t{template_schema_current(), TemplateId{9}, TemplateMeta{"Trip", std::nullopt, TemplateCategory::Travel, {}, std::nullopt, std::nullopt}, p};
  auto text = template_document_text(t);
  return text ? *text : std::string();
}

std::string error_of(const ModelResult<Template>& r) { return r ? std::string("ok") : r.error().display(); }

TEST(Bundles, ManifestIsFoundWhereverItStands) {
  test_support::TempDir dir;
  const fs::path bundle = dir.path() / "b.velmorab";
  write_tar(bundle, {{"media/a.mp4", "xx"}, {"./bundle.json", R"({"name": "wrong"})"}, {"bundle.json", kManifest}});
  auto m = template_bundle_read_manifest(bundle);
  ASSERT_TRUE(m) << m.error().display();
  EXPECT_EQ(*m, (BundleManifest{"Trip", 1, 2}));

  write_tar(bundle, {{"template.velmorat", "{}"}, {"./bundle.json", kManifest}});
  auto none = template_bundle_read_manifest(bundle);
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().display(), "invalid project file: not a template bundle: no bundle.json");

  auto missing = template_bundle_read_manifest(dir.path() / "missing.velmorab");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().display(), "invalid project file: No such file or directory (os error 2)");
}

TEST(Bundles, ManifestMessagesCarryTheirPosition) {
  struct Row {
    std::string text;
    std::string expected;
  };
  const std::vector<Row> rows = {
      {R"({"name": "a", "min_schema_version": 1})", "missing field `format_version` at line 1 column 38"},
      {R"({"format_version": 1, "min_schema_version": 2})", "missing field `name` at line 1 column 46"},
      {R"({"name": "a", "name": "b"})", "duplicate field `name` at line 1 column 20"},
      {"{\"name\": 5}", "invalid type: integer `5`, expected a string at line 1 column 10"},
      {R"({"name": "a", "format_version": -1})", "invalid value: integer `-1`, expected u32 at line 1 column 34"},
      {R"({"name": "a", "format_version": 1.0})", "invalid type: floating point `1.0`, expected u32 at line 1 column 35"},
      {R"({"name": "a", "format_version": [1]})", "invalid type: sequence, expected u32 at line 1 column 32"},
      {"{\n  \"name\": null\n}", "invalid type: null, expected a string at line 2 column 14"},
      {R"(["a", 1, 2])", "ok"},
      {R"({"x": {"name": 1}, "name": "a", "format_version": 0, "min_schema_version": 0, "x": 1})", "ok"},
      {R"(["a", 1])", "invalid length 2, expected struct BundleManifest with 3 elements at line 1 column 8"},
      {R"(["a", 1, 2, 3])", "trailing characters at line 1 column 13"},
      {"7", "invalid type: integer `7`, expected struct BundleManifest at line 1 column 1"},
      {R"({"name": "a",})", "trailing comma at line 1 column 14"},
  };
  for (const Row& row : rows) {
    auto m = bundle_manifest_from_text(row.text);
    EXPECT_EQ(m ? std::string("ok") : m.error(), row.expected) << row.text;
  }
}

TEST(Bundles, VersionChecksComeBeforeAnythingIsWritten) {
  test_support::TempDir dir;
  const fs::path bundle = dir.path() / "b.velmorab";
  const fs::path dest = dir.path() / "installed";
  struct Row {
    std::string manifest;
    std::string expected;
  };
  const std::vector<Row> rows = {
      {R"({"name": "n", "format_version": 2, "min_schema_version": 2})",
       "invalid project file: bundle format v2 is newer than this build supports (v1)"},
      {R"({"name": "n", "format_version": 1, "min_schema_version": 3})",
       "invalid project file: template requires a newer Velmora (schema v3, this build supports v2)"},
      {R"({"format_version": 1, "min_schema_version": 3})",
       "invalid project file: bad bundle manifest: missing field `name` at line 1 column 46"},
  };
  for (const Row& row : rows) {
    write_tar(bundle, {{"bundle.json", row.manifest}, {"template.velmorat", template_text()}});
    EXPECT_EQ(error_of(template_bundle_import(bundle, dest)), row.expected);
    EXPECT_FALSE(fs::exists(dest));
  }
  write_tar(bundle, {{"bundle.json", R"({"name": "n", "format_version": 0, "min_schema_version": 0})"},
                     {"template.velmorat", template_text()}});
  EXPECT_EQ(error_of(template_bundle_import(bundle, dest)), "ok");
}

TEST(Bundles, ImportInstallsAndPointsMediaIntoTheFolder) {
  test_support::TempDir dir;
  const fs::path bundle = dir.path() / "b.velmorab";
  const fs::path dest = dir.path() / "installed";
  write_tar(bundle, {{"media", "", AE_IFDIR},
                     {"media/clip.mp4", "video"},
                     {"media/sub/clip.mp4", "nested"},
                     {"bundle.json", kManifest},
                     {"template.velmorat", template_text()}});
  for (int round = 0; round < 2; ++round) {  // a second import replaces the installed files
    auto t = template_bundle_import(bundle, dest);
    ASSERT_TRUE(t) << t.error().display();
    EXPECT_EQ(t->project.media.at(MediaId{5}).path, dest / "media/clip.mp4");
    EXPECT_EQ(t->project.media.at(MediaId{6}).path, dest / "media/still.png");
  }
  EXPECT_EQ(test_support::read_all(dest / "media/clip.mp4"), "video");
  EXPECT_EQ(test_support::read_all(dest / "media/sub/clip.mp4"), "nested");
  EXPECT_EQ(test_support::read_all(dest / "bundle.json"), kManifest);
  auto reloaded = template_load_from_file(dest / "template.velmorat");
  ASSERT_TRUE(reloaded);
  EXPECT_EQ(reloaded->project.media.at(MediaId{5}).path, dest / "media/clip.mp4");
  struct stat st {};
  ASSERT_EQ(::stat((dest / "media/clip.mp4").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtime, 1700000000);
}

TEST(Bundles, SparseEntriesInstallAtTheirFullSize) {
  test_support::TempDir dir;
  const fs::path bundle = dir.path() / "b.velmorab";
  const fs::path dest = dir.path() / "installed";
  // Holes before, between and after the data; the last one ends the entry.
  write_tar(bundle, {{"bundle.json", kManifest},
                     sparse("media/holes.bin", 3 * 65536, {{4096, 512}, {65536, 1024}}),
                     {"template.velmorat", template_text()}});
  auto t = template_bundle_import(bundle, dest);
  ASSERT_TRUE(t) << t.error().display();
  std::string expected(3 * 65536, '\0');
  expected.replace(4096, 512, std::string(512, 'd'));
  expected.replace(65536, 1024, std::string(1024, 'd'));
  const std::string got = test_support::read_all(dest / "media/holes.bin");
  EXPECT_EQ(got.size(), expected.size());
  EXPECT_TRUE(got == expected);

  // Holes stay holes on disk rather than being written out as zeros.
  write_tar(bundle, {{"bundle.json", kManifest},
                     sparse("media/mostly_hole.bin", 256ll << 20, {{0, 4096}}),
                     {"template.velmorat", template_text()}});
  auto holes = template_bundle_import(bundle, dir.path() / "holes");
  ASSERT_TRUE(holes) << holes.error().display();
  struct stat st {};
  ASSERT_EQ(::stat((dir.path() / "holes/media/mostly_hole.bin").c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 256ll << 20);
  EXPECT_LT(st.st_blocks * 512, 1ll << 20);

  // A hole counts towards the bytes unpacked.
  write_tar(bundle, {{"bundle.json", kManifest}, sparse("media/huge.bin", 1ll << 40, {{0, 16}})});
  EXPECT_EQ(error_of(template_bundle_import(bundle, dir.path() / "other")),
            "invalid project file: bundle refused: unpacked contents exceed 4294967296 bytes");
}

TEST(Bundles, UnsafeEntriesAreRefusedAndWhatWasUnpackedIsRemoved) {
  const std::string unsafe = "invalid project file: bundle refused: unsafe entry path ";
  struct Row {
    Entry bad;
    std::string expected;
  };
  const std::vector<Row> rows = {
      {{"media/../x", "x"}, unsafe + "\"media/../x\""},
      {{"/etc/x", "x"}, unsafe + "\"/etc/x\""},
      {{"../x", "x"}, unsafe + "\"../x\""},
      {{"Media/x", "x"}, unsafe + "\"Media/x\""},
      {{"notes.txt", "x"}, unsafe + "\"notes.txt\""},
      {{"./media/x", "x"}, unsafe + "\"./media/x\""},
      {{"\"q\\", "x"}, unsafe + "\"\\\"q\\\\\""},
      {{"media/link", "", AE_IFLNK, "/etc/passwd"}, unsafe + "\"media/link\""},
      {{"media/hard", "", AE_IFREG, "media/first.mp4"}, unsafe + "\"media/hard\""},
      {{"media/fifo", "", AE_IFIFO}, unsafe + "\"media/fifo\""},
      {{"media/dev", "", AE_IFCHR}, unsafe + "\"media/dev\""},
  };
  for (const Row& row : rows) {
    test_support::TempDir dir;
    const fs::path bundle = dir.path() / "b.velmorab";
    const fs::path dest = dir.path() / "installed";
    write_tar(bundle, {{"bundle.json", kManifest}, {"media/first.mp4", "first"}, row.bad, {"template.velmorat", template_text()}});
    EXPECT_EQ(error_of(template_bundle_import(bundle, dest)), row.expected) << row.bad.path;
    // The import made the folder, so nothing of it is left.
    EXPECT_FALSE(fs::exists(dest)) << row.bad.path;
  }
}

TEST(Bundles, InstallStaysInsideItsFolder) {
  test_support::TempDir dir;
  const fs::path bundle = dir.path() / "b.velmorab";
  const fs::path dest = dir.path() / "installed";
  const fs::path outside = dir.path() / "outside";
  fs::create_directories(dest);
  fs::create_directories(outside);
  { std::ofstream(outside / "victim.mp4") << "keep"; }

  // An existing link in the destination is never written through.
  fs::create_directory_symlink(outside, dest / "media");
  write_tar(bundle, {{"bundle.json", kManifest}, {"media/victim.mp4", "overwritten"}});
  EXPECT_EQ(error_of(template_bundle_import(bundle, dest)),
            "invalid project file: bundle refused: entry path passes through an existing link \"media/victim.mp4\"");
  EXPECT_EQ(test_support::read_all(outside / "victim.mp4"), "keep");
  fs::remove(dest / "media");

  // The bytes unpacked are bounded. A refusal removes what the import unpacked and the folders it
  // made, and nothing that was there before.
  fs::create_directories(dest / "media/old");
  { std::ofstream(dest / "keep.txt") << "keep"; }
  write_tar(bundle, {{"bundle.json", kManifest},
                     {"media/new/small.bin", std::string(100, 'x')},
                     {"media/old/small.bin", std::string(100, 'x')},
                     {"media/big.bin", std::string(5000, 'x')}});
  BundleLimits small;
  small.max_unpacked_bytes = 4096;
  EXPECT_EQ(error_of(template_bundle_import(bundle, dest, small)),
            "invalid project file: bundle refused: unpacked contents exceed 4096 bytes");
  EXPECT_FALSE(fs::exists(dest / "media/big.bin"));
  EXPECT_FALSE(fs::exists(dest / "bundle.json"));
  EXPECT_FALSE(fs::exists(dest / "media/new"));
  EXPECT_FALSE(fs::exists(dest / "media/old/small.bin"));
  EXPECT_TRUE(fs::is_directory(dest / "media/old"));
  EXPECT_EQ(test_support::read_all(dest / "keep.txt"), "keep");

  // Media paths of the template must stay inside the folder.
  for (const std::string& path :
       {std::string("../outside/victim.mp4"), std::string("media/../../x.mp4"), std::string("/etc/passwd")}) {
    write_tar(bundle, {{"bundle.json", kManifest}, {"template.velmorat", template_text(path)}});
    EXPECT_EQ(error_of(template_bundle_import(bundle, dest)),
              "invalid project file: bundle refused: template media path points outside the install folder \"" + path + "\"");
    EXPECT_FALSE(fs::exists(dest / "template.velmorat"));
    EXPECT_FALSE(fs::exists(dest / "bundle.json"));
  }
  EXPECT_EQ(test_support::read_all(dest / "keep.txt"), "keep");

  // No template file: the system's not-found text.
  write_tar(bundle, {{"bundle.json", kManifest}, {"media/a.mp4", "a"}});
  fs::remove(dest / "template.velmorat");
  EXPECT_EQ(error_of(template_bundle_import(bundle, dest)), "invalid project file: No such file or directory (os error 2)");
  EXPECT_EQ(test_support::read_all(dest / "media/a.mp4"), "a");
}

}  // namespace
}  // namespace velmora::models
