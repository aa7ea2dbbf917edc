/*
 * Runs the resource cache against real files in a scratch directory. The fixture registers one
 * loader per made-up extension and collects log messages above the plain level. A test then writes
 * its files, calls init, which takes the visible files from index.json or from a scan, and loads
 * assets by path without extension. The checks cover path rules, kinds, cache lifetime, links that
 * leave the root, damaged indexes and failing loaders. The last part covers resources declared at
 * namespace scope and reported when they cannot be loaded.
 */
#include "engine/core/resources.h"
#include "engine/core/required_resource.h"
#include "engine/testing/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {

namespace fs = std::filesystem;
using engine::Asset;
using engine::Resources;
using engine::TextData;

// A kind of our own, to check that kinds do not mix.
class Thing : public Asset {
 public:
  explicit Thing(std::string v) : value(std::move(v)) {}
  std::string value;
};

// An asset that holds another one, as a prefab holds its materials.
class Holder : public Asset {
 public:
  engine::AssetRef<TextData> held;
};

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = scratch_.path();
    root_ = base_ / "content";
    fs::create_directories(root_ / "resources");

    // The extension picks the loader. This one keeps the file's contents as the value, so a test
    // can tell which file an asset came from.
    Resources::register_loader(".thing", [](const engine::ResourceFile& file, std::string_view) {
      return std::make_shared<Thing>(file.contents);
    });
    // The contents are themselves a resource path, so this loader calls back into load while its
    // own load is still running. write() adds no newline, which would otherwise become part of
    // that path.
    Resources::register_loader(".holder", [](const engine::ResourceFile& file, std::string_view) {
      auto h = std::make_shared<Holder>();
      h->held = Resources::load<TextData>(file.contents);
      return h;
    });
    Resources::register_loader(".broken", [](const engine::ResourceFile&, std::string_view) -> std::shared_ptr<Asset> {
      throw std::runtime_error("bad content");
    });
    // Asks for the very path being loaded. The inner call must return null for the value to become
    // "ok"; a non-null result gives the other text.
    Resources::register_loader(".loop", [](const engine::ResourceFile&, std::string_view path) -> std::shared_ptr<Asset> {
      auto again = Resources::load<Thing>(path);  // refers to itself
      return std::make_shared<Thing>(again ? "cycle not caught" : "ok");
    });

    // Plain log lines are dropped, so messages_ counts warnings and errors only, and a test can
    // expect an exact number of them.
    token_ = engine::log::add_listener([this](std::string_view msg, std::string_view, engine::log::Level level) {
      if (level != engine::log::Level::Log) messages_.emplace_back(msg);
    });
  }

  // The listener captures this, so it has to go before the fixture does. Removing it first also
  // means that nothing logged by shutdown reaches messages_.
  void TearDown() override {
    engine::log::remove_listener(token_);
    Resources::shutdown();
  }

  // Binary mode keeps the bytes exactly as given, and the temporary stream closes at the end of
  // its statement, so the file is complete before init or load looks at it.
  void write(const std::string& rel, const std::string& contents) {
    fs::path p = root_ / "resources" / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << contents;
  }

  engine::testing::ScratchDir scratch_{"resources_test"};
  fs::path base_, root_;
  std::vector<std::string> messages_;
  engine::log::ListenerToken token_ = 0;
};

TEST_F(ResourcesTest, PathsAreCheckedBeforeAnyLookup) {
  write("ok.txt", "x");
  Resources::init(root_);
  struct Case {
    std::string path;
    bool valid;
  };
  // Only whole segments equal to "." or ".." are refused, which is why "..." passes. Blanks, dots
  // inside a name and non-ASCII letters are allowed; empty segments, backslashes and zero bytes
  // are not. The case with a zero byte gives its length of 3, since a bare literal would end at
  // "o" and test a valid path.
  const Case cases[] = {
      {"Realm/ClientRealmSettings", true},
      {"Realm/Seasons/summer/ClientWaterSettings ", true},
      {" leading blank/and inner blanks ", true},
      {"Ünïcode/名前", true},
      {"name.with.dots", true},
      {"...", true},
      {"", false},
      {"/abs/path", false},
      {"/", false},
      {"a\\b", false},
      {"..\\ok", false},
      {std::string("o\0k", 3), false},
      {"a//b", false},
      {"trailing/", false},
      {"./ok", false},
      {"a/./b", false},
      {"../ok", false},
      {"a/../ok", false},
      {"..", false},
      {".", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    messages_.clear();
    EXPECT_EQ(Resources::validate_path(c.path), c.valid);
    // A valid path logs nothing even though no such file exists here: validation looks at the text
    // alone. A refused one logs exactly once.
    EXPECT_EQ(messages_.size(), c.valid ? 0u : 1u);
    if (!c.valid) {
      messages_.clear();
      // load runs the same check itself, so a caller who skips validate_path still gets null and
      // one message.
      EXPECT_EQ(Resources::load<TextData>(c.path), nullptr);
      EXPECT_EQ(messages_.size(), 1u);
    }
  }
  // Refused paths must leave no entry behind in the cache, not even an empty one.
  EXPECT_EQ(Resources::cached_count(), 0u);
}

TEST_F(ResourcesTest, TextKindsLoadAndKeepTheirBytes) {
  write("Battle/AnimationSounds/swing.txt", "\xEF\xBB\xBFhit,0.5\n");
  write("Data/table.csv", "a,b\n1,2\n");
  // The length is needed because the first byte is zero; without it the string would be empty.
  write("Data/blob.bytes", std::string("\x00\x01\xFF", 3));
  write("Data/doc.xml", "<a/>");
  Resources::init(root_);

  auto swing = Resources::load<TextData>("Battle/AnimationSounds/swing");
  ASSERT_NE(swing, nullptr);
  EXPECT_EQ(swing->text(), "hit,0.5\n");
  EXPECT_EQ(swing->bytes().size(), 11u);  // the byte-order mark stays in the raw bytes
  EXPECT_EQ(swing->name(), "swing");
  EXPECT_EQ(swing->path(), "Battle/AnimationSounds/swing");

  EXPECT_EQ(Resources::load<TextData>("Data/table")->text(), "a,b\n1,2\n");
  auto blob = Resources::load<TextData>("Data/blob");
  ASSERT_NE(blob, nullptr);
  ASSERT_EQ(blob->bytes().size(), 3u);
  // This holds only if bytes are unsigned; a signed char would compare as -1.
  EXPECT_EQ(blob->bytes()[2], 0xFF);
  EXPECT_TRUE(Resources::exists<TextData>("Data/doc"));
  EXPECT_FALSE(Resources::exists<TextData>("Data/missing"));
  EXPECT_EQ(Resources::load<TextData>("Data/table.csv"), nullptr);  // paths carry no extension
}

TEST_F(ResourcesTest, AnotherKindGivesNull) {
  write("Realm/Only.thing", "thing");
  write("Realm/Both.thing", "thing");
  write("Realm/Both.txt", "text");
  Resources::init(root_);

  EXPECT_EQ(Resources::load<TextData>("Realm/Only"), nullptr);
  EXPECT_FALSE(Resources::exists<TextData>("Realm/Only"));
  // Loading with the right kind still works after the failed attempt above, so a mismatch must not
  // be remembered as a missing file.
  ASSERT_NE(Resources::load<Thing>("Realm/Only"), nullptr);
  EXPECT_EQ(Resources::load<Thing>("Realm/Only")->value, "thing");
  // Asset is the base of every kind, so asking for it accepts whatever the file holds.
  EXPECT_NE(Resources::load<Asset>("Realm/Only"), nullptr);

  // One stem, two files: each kind finds its own.
  EXPECT_EQ(Resources::load<TextData>("Realm/Both")->text(), "text");
  EXPECT_EQ(Resources::load<Thing>("Realm/Both")->value, "thing");
}

TEST_F(ResourcesTest, NamesAreExactIncludingTrailingBlanksAndCase) {
  // The blank before the dot belongs to the name, so trimming anywhere between the scan and the
  // lookup would make this file unreachable.
  write("Realm/Seasons/summer/ClientWaterSettings .txt", "water");
  Resources::init(root_);

  auto water = Resources::load<TextData>("Realm/Seasons/summer/ClientWaterSettings ");
  ASSERT_NE(water, nullptr);
  EXPECT_EQ(water->text(), "water");
  EXPECT_EQ(water->name(), "ClientWaterSettings ");
  EXPECT_EQ(Resources::load<TextData>("Realm/Seasons/summer/ClientWaterSettings"), nullptr);
  // The case of the folders and the case of the file name are varied separately, since the whole
  // path has to match exactly.
  EXPECT_EQ(Resources::load<TextData>("realm/seasons/summer/ClientWaterSettings "), nullptr);
  EXPECT_EQ(Resources::load<TextData>("Realm/Seasons/summer/clientwatersettings "), nullptr);
}

TEST_F(ResourcesTest, CacheHandsOutOneAssetUntilUnloaded) {
  write("a.txt", "A");
  Resources::init(root_);

  auto first = Resources::load<TextData>("a");
  auto second = Resources::load<TextData>("a");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(Resources::cached_count(), 1u);

  Resources::unload(first);
  EXPECT_EQ(Resources::cached_count(), 0u);
  // first is still held here, so the new asset cannot land at the same address, and the comparison
  // below really shows that a second object was made.
  auto third = Resources::load<TextData>("a");
  ASSERT_NE(third, nullptr);
  EXPECT_NE(third, first);
  EXPECT_EQ(first->text(), "A");  // holders keep what they had
}

TEST_F(ResourcesTest, UnloadUnusedDropsExactlyTheUnreferenced) {
  write("kept.txt", "k");
  write("dropped.txt", "d");
  write("also_dropped.thing", "t");
  write("inner.txt", "i");
  write("outer.holder", "inner");
  Resources::init(root_);

  auto kept = Resources::load<TextData>("kept");
  // Weak pointers leave the cache as the only owner of these assets. Only kept has a holder
  // outside it, apart from the inner text held by outer.
  std::weak_ptr<TextData> dropped = Resources::load<TextData>("dropped");
  std::weak_ptr<Thing> also_dropped = Resources::load<Thing>("also_dropped");
  std::weak_ptr<Holder> outer = Resources::load<Holder>("outer");
  ASSERT_FALSE(outer.expired());
  // lock() yields a strong reference that ends with this statement, so it does not keep outer
  // alive during the sweep.
  std::weak_ptr<TextData> inner = outer.lock()->held;
  ASSERT_FALSE(inner.expired());
  // Four assets were asked for, and the holder's loader brought in "inner" as the fifth.
  EXPECT_EQ(Resources::cached_count(), 5u);

  // The inner text is held by the outer asset until that one goes.
  EXPECT_EQ(Resources::unload_unused(), 4u);
  EXPECT_TRUE(dropped.expired());
  EXPECT_TRUE(also_dropped.expired());
  EXPECT_TRUE(outer.expired());
  EXPECT_TRUE(inner.expired());
  EXPECT_EQ(Resources::cached_count(), 1u);
  EXPECT_EQ(Resources::load<TextData>("kept"), kept);
  EXPECT_EQ(Resources::unload_unused(), 0u);
}

TEST_F(ResourcesTest, LinksLeavingTheRootAreNotFollowed) {
  fs::create_directories(base_ / "outside");
  std::ofstream(base_ / "outside" / "secret.txt") << "secret";
  write("inside.txt", "inside");
  fs::create_symlink(base_ / "outside" / "secret.txt", root_ / "resources" / "escape.txt");
  // A relative link is resolved from the folder it lies in: from content/resources, two steps up
  // lead to the scratch base, where "outside" is.
  fs::create_symlink("../../outside/secret.txt", root_ / "resources" / "relative_escape.txt");
  // Here the file itself is an ordinary one and only a folder on the way to it is a link, so
  // checking the last path component alone would miss it.
  fs::create_directory_symlink(base_ / "outside", root_ / "resources" / "OutDir");
  fs::create_symlink("inside.txt", root_ / "resources" / "alias.txt");
  Resources::init(root_);

  for (const char* path : {"escape", "relative_escape", "OutDir/secret"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Resources::load<TextData>(path), nullptr);
  }
  // A link that stays inside the root is an ordinary file.
  auto alias = Resources::load<TextData>("alias");
  ASSERT_NE(alias, nullptr);
  EXPECT_EQ(alias->text(), "inside");
}

TEST_F(ResourcesTest, IndexFileDecidesWhatIsVisible) {
  write("listed.txt", "l");
  write("unlisted.txt", "u");
  std::ofstream(root_ / "index.json")
      << R"({"format":"engine.index/1","stems":{"listed":["listed.txt"],"gone":["gone.txt"],"bad":["../x.txt"]}})";
  Resources::init(root_);
  // The list is taken without looking at the disk, so "gone.txt" appears though no such file
  // exists. The entry that climbs out with ".." is left out.
  EXPECT_EQ(Resources::indexed_files(), (std::vector<std::string>{"gone.txt", "listed.txt"}));
  EXPECT_NE(Resources::load<TextData>("listed"), nullptr);
  EXPECT_EQ(Resources::load<TextData>("unlisted"), nullptr);
  EXPECT_EQ(Resources::load<TextData>("gone"), nullptr);  // listed but missing: a warning, not a crash

  // An unreadable index falls back to scanning.
  std::ofstream(root_ / "index.json", std::ios::trunc) << R"({"format":"engine.index/1","stems":)";
  messages_.clear();
  Resources::init(root_);
  EXPECT_EQ(messages_.size(), 1u);
  // The second init replaces what the first one indexed: a file hidden by the old list is now
  // found by the scan.
  EXPECT_NE(Resources::load<TextData>("unlisted"), nullptr);
}

TEST_F(ResourcesTest, AnIndexOfTheWrongShapeFallsBackToScanning) {
  write("scanned.txt", "s");
  // All of these are well-formed JSON with the wrong structure: a format that is not a string,
  // stems that are a list or absent, or a top level that is no object. Parsing succeeds, so the
  // checks have to come afterwards, and none may let an exception out of init.
  const char* indexes[] = {
      R"({"format":1})",
      R"({"format":null,"stems":{}})",
      R"({"format":["engine.index/1"],"stems":{}})",
      R"({"format":"engine.index/1","stems":[]})",
      R"({"format":"engine.index/1"})",
      R"([1,2,3])",
      R"("engine.index/1")",
  };
  for (const char* index : indexes) {
    SCOPED_TRACE(index);
    std::ofstream(root_ / "index.json", std::ios::trunc) << index;
    messages_.clear();
    EXPECT_NO_THROW(Resources::init(root_));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find("index.json"), std::string::npos) << messages_[0];
    EXPECT_NE(Resources::load<TextData>("scanned"), nullptr);
  }
  // Entries of the wrong type are left out; the rest of the index stands.
  std::ofstream(root_ / "index.json", std::ios::trunc)
      << R"({"format":"engine.index/1","stems":{"a":"scanned.txt","b":[1,null,{"x":1},"scanned.txt"]}})";
  Resources::init(root_);
  // "a" holds a bare string where a list is expected, so it is dropped. Of the four elements of
  // "b" only the string survives, which leaves one file.
  EXPECT_EQ(Resources::indexed_files(), std::vector<std::string>{"scanned.txt"});
}

TEST_F(ResourcesTest, AFileSwappedForALinkOutsideIsNeverRead) {
  // Another process swaps a listed file for a link to a file outside the
  // root and back, as fast as it can, while the asset is loaded again and
  // again: no load may return the outside file.
  fs::create_directories(base_ / "outside");
  std::ofstream(base_ / "outside" / "secret.txt") << "secret";
  write("swapped.txt", "inside");
  write("spare.txt", "inside");
  const fs::path target = root_ / "resources" / "swapped.txt";
  const fs::path link = root_ / "resources" / "link.tmp";
  const fs::path regular = root_ / "resources" / "regular.tmp";
  Resources::init(root_);

  std::atomic<bool> stop{false};
  std::thread swapper([&] {
    // Errors go into ec and are ignored, and a step that fails is simply tried again in the next
    // round. An exception leaving the thread function would end the whole program.
    std::error_code ec;
    while (!stop) {
      fs::create_symlink(base_ / "outside" / "secret.txt", link, ec);
      fs::rename(link, target, ec);  // atomic: the name is always one or the other
      fs::copy_file(root_ / "resources" / "spare.txt", regular, fs::copy_options::overwrite_existing, ec);
      fs::rename(regular, target, ec);
    }
  });
  int outside = 0, inside = 0;
  // Stops at the first outside read. A load may also give null while the file is being swapped;
  // that counts for neither side.
  for (int i = 0; i < 5000 && outside == 0; ++i) {
    if (auto asset = Resources::load<TextData>("swapped")) {
      if (asset->text() == "secret") ++outside;
      else ++inside;
      // Without this the cache would answer from the second round on, and the file would not be
      // opened again.
      Resources::unload(asset);
    }
  }
  // The thread uses locals by reference and must be joined before they go. That is also why the
  // loop holds no ASSERT: returning early would destroy a joinable thread, which terminates the
  // program.
  stop = true;
  swapper.join();
  EXPECT_EQ(outside, 0);
  // Shows that loads did succeed during the race; if every one had returned null, the check above
  // would pass without proving anything.
  EXPECT_GT(inside, 0);
}

TEST_F(ResourcesTest, FilesBesideAnAssetAreReadConfined) {
  fs::create_directories(base_ / "outside");
  std::ofstream(base_ / "outside" / "secret.txt") << "secret";
  write("Models/hero.bin", "buffer");
  fs::create_symlink(base_ / "outside" / "secret.txt", root_ / "resources" / "Models" / "escape.bin");
  Resources::init(root_);
  // Unlike load, read_file takes the name with its extension and returns the contents as a string.
  EXPECT_EQ(Resources::read_file("Models/hero.bin"), std::optional<std::string>("buffer"));
  messages_.clear();
  EXPECT_EQ(Resources::read_file("Models/missing.bin"), std::nullopt);
  EXPECT_TRUE(messages_.empty());  // a missing sidecar is ordinary
  // A link out of the root, a path that climbs out, an absolute path and a directory: each gives
  // nothing and logs once, in contrast to the silent missing file above.
  for (const char* path : {"Models/escape.bin", "Models/../../outside/secret.txt", "/etc/passwd", "Models"}) {
    SCOPED_TRACE(path);
    messages_.clear();
    EXPECT_EQ(Resources::read_file(path), std::nullopt);
    EXPECT_EQ(messages_.size(), 1u);
  }
}

TEST_F(ResourcesTest, FailingAndSelfReferencingLoadersGiveNull) {
  write("bad.broken", "");
  write("self.loop", "");
  Resources::init(root_);

  // Asking for the base kind rules out a kind mismatch, so the null comes from the loader's
  // exception, which load must catch.
  EXPECT_EQ(Resources::load<Asset>("bad"), nullptr);
  auto self = Resources::load<Thing>("self");
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(self->value, "ok");
  EXPECT_FALSE(messages_.empty());
}

TEST_F(ResourcesTest, NothingLoadsWithoutInit) {
  // TearDown calls shutdown again after this, so it has to bear being called twice in a row.
  Resources::shutdown();
  EXPECT_EQ(Resources::load<TextData>("anything"), nullptr);
}

}  // namespace

namespace {

// Constructing one of these at namespace scope is enough to enter it in the list that all()
// returns. The last argument is the check that decides whether the resource counts as present,
// here a load as Thing.
const engine::RequiredResource kPresentThing{"Required/here", "a thing the code loads", &engine::loads_as<Thing>};
const engine::RequiredResource kMissingThing{"Required/gone", "the thing nobody made", &engine::loads_as<Thing>};
// A file of another kind under the name does not count as the resource.
const engine::RequiredResource kWrongKind{"Required/text", "a thing written as text", &engine::loads_as<Thing>};

TEST_F(ResourcesTest, DeclaredResourcesThatAreNotThereAreListedAsMissing) {
  write("Required/here.thing", "x");
  write("Required/text.txt", "x");
  Resources::init(root_);
  const auto& all = engine::RequiredResource::all();
  // Compares addresses, so the list must point at the declared objects themselves and not at
  // copies.
  EXPECT_NE(std::find(all.begin(), all.end(), &kPresentThing), all.end());
  // Only this test's own declarations: the program may hold others.
  std::vector<std::string> ours;
  for (const std::string& line : engine::RequiredResource::missing())
    if (line.find("\"Required/") != std::string::npos) ours.push_back(line);
  // The present resource is not reported, and the other two come in the order of their
  // declaration.
  EXPECT_EQ(ours, (std::vector<std::string>{"the thing nobody made \"Required/gone\" is missing",
                                            "a thing written as text \"Required/text\" is missing"}));
}

}  // namespace
