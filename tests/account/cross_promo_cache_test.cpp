// The cross-promotion's downloads, cache folder and texture pools: what a
// reply must be to be stored, what stays when it is not, where files may go,
// and how the pools hand out, keep and drop decoded images.
#include <gtest/gtest.h>

#include <optional>

#include "account/promotion/OrvoPromoResources.h"
#include "engine/core/object.h"
#include "tests/account/cross_promo_fixture.h"

namespace account_test {
namespace {

namespace fs = std::filesystem;
using ZarizadirEzoder::OrvoPDownloadManager;
using ZarizadirEzoder::OrvoPromoAd;
using ZarizadirEzoder::OrvoPromoTexture;
using ZarizadirEzoder::OrvoPromoTexturePool;
using ZarizadirEzoder::OrvoPResourceManager;

// Adds nothing to Behaviour. The fixture only needs a component on a live scene object to hand to
// the download manager's Initialise.
class Runner final : public engine::Behaviour {};

// Builds the download and resource managers directly, without starting the OrvoPromo component, so
// a test sees just the traffic it causes itself.
class CrossPromoCache : public CrossPromoFixture {
 protected:
  // The base SetUp has to run first: the folder, the HTTP client and the world used below come
  // from it. The resource manager is given a raw pointer to the download manager, so downloads_
  // must exist before it and outlive it.
  void SetUp() override {
    CrossPromoFixture::SetUp();
    runner_ = &engine::SceneObject::create("runner").add_component<Runner>();
    world_.frame();
    downloads_ = std::make_unique<OrvoPDownloadManager>(Persistent(), http_);
    downloads_->Initialise(runner_);
    resources_ = std::make_unique<OrvoPResourceManager>(Persistent());
    // The 8 is the capacity of the icon pool, which the full-pool test below fills exactly.
    resources_->Initialise(downloads_.get(), 8, 3);
    resources_->SetImageDownloadCallback([this](bool ok) { imageResults_.push_back(ok); });
  }

  // Fetches path into grid/name and gives the callback's result.
  std::optional<bool> Fetch(const std::string& name, const std::string& path, bool deleteDuplicate = false,
                            OrvoPDownloadManager::ContentCheck check = {}) {
    // Stays empty when the callback does not run before PumpUntil gives up. An empty optional
    // equals neither true nor false, so a download that never answers fails a comparison with
    // either.
    std::optional<bool> result;
    downloads_->StartDownload(name, "grid", Url(path), deleteDuplicate, [&](bool ok) { result = ok; }, check);
    PumpUntil([&] { return result.has_value(); });
    return result;
  }

  // Everything in the ad follows from its name: "a" gives /a-icon.png and /a-main.png. A test can
  // therefore serve those paths, or write the matching LocalFileName into the cache, without
  // looking inside the ad.
  OrvoPromoAd AdWith(const std::string& name) {
    OrvoPromoAd ad;
    ad.Name = name;
    ad.IconTexture = OrvoPromoTexture(Url("/" + name + "-icon.png"), 32, 32);
    ad.FullScreenTexture = OrvoPromoTexture(Url("/" + name + "-main.png"), 32, 32);
    ad.StoreURL = "https://store.example/" + name;
    return ad;
  }

  Runner* runner_ = nullptr;
  std::unique_ptr<OrvoPDownloadManager> downloads_;
  // Declared after downloads_ and so destroyed before it, which keeps the raw pointer taken in
  // SetUp valid for this object's whole life.
  std::unique_ptr<OrvoPResourceManager> resources_;
  std::vector<bool> imageResults_;
};

TEST_F(CrossPromoCache, OnlyBodiesLongerThan1024BytesAreStored) {
  // Both bounds are tested on either side: 1024 bytes is still too short and 1025 is enough, while
  // exactly MaxContentBytes is stored and one byte more is not.
  const struct {
    size_t size;
    bool stored;
  } cases[] = {{0, false}, {1024, false}, {1025, true}, {OrvoPDownloadManager::MaxContentBytes, true},
               {OrvoPDownloadManager::MaxContentBytes + 1, false}};
  for (const auto& c : cases) {
    // Each size gets its own name, such as f1024, so the existence check cannot be satisfied by a
    // file from an earlier round.
    const std::string name = std::string("f").append(std::to_string(c.size));
    ServeBody("/" + name, std::string(c.size, 'x'));
    EXPECT_EQ(Fetch(name, "/" + name), c.stored) << c.size;
    EXPECT_EQ(fs::exists(Grid() / name), c.stored) << c.size;
  }
  // Holds after stored and refused bodies alike: neither kind leaves a part file behind.
  EXPECT_TRUE(fs::is_empty(Persistent() / "grid_incoming"));
  EXPECT_FALSE(downloads_->HasPendingDownloads());
}

TEST_F(CrossPromoCache, AFailedMetadataReplyKeepsThePreviousDocument) {
  // Both documents are padded past 1024 bytes, since a shorter one would be refused for its length
  // alone.
  const std::string previous = "{\"old\": \"" + std::string(2000, 'o') + "\"}";
  const std::string fresh = "{\"new\": \"" + std::string(2000, 'n') + "\"}";
  // Each reply is made to fail for one reason. The 503 body is long and shaped like a document, so
  // the status must refuse it; the short reply is valid JSON with status 200, so its length must;
  // the row of brackets is long enough, so its content must.
  const struct {
    const char* what;
    Reply reply;
  } failures[] = {
      {"error status with a long body", Reply::Text(503, "{\"x\": \"" + std::string(2000, 'e') + "\"}")},
      {"not found", Reply::Text(404, "gone")},
      {"short reply", Reply::Text(200, "{\"maintenance\": 1}")},
      {"not a JSON object", Reply::Text(200, std::string(2000, '['))},
      {"connection closed", Reply::Closed()},
  };
  for (const auto& f : failures) {
    // Written anew for each case, so a failure that damaged the document shows up under its own
    // name and not in the next round.
    WriteWhole(Grid() / "settings.json", previous);
    Serve("/info", f.reply);
    std::optional<bool> result;
    resources_->DownloadMetaData(Url("/info"), [&](bool ok) { result = ok; });
    ASSERT_TRUE(PumpUntil([&] { return result.has_value(); })) << f.what;
    EXPECT_FALSE(*result) << f.what;
    EXPECT_EQ(resources_->RequestMetaData(), previous) << f.what;
  }
  Serve("/info", Reply::Text(200, fresh));
  std::optional<bool> result;
  resources_->DownloadMetaData(Url("/info"), [&](bool ok) { result = ok; });
  ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }));
  EXPECT_TRUE(*result);
  EXPECT_EQ(resources_->RequestMetaData(), fresh);
  // With the file gone the request gives nothing, although the fresh document was returned a
  // moment ago: the answer depends on the stored file and not on a copy in memory.
  fs::remove(Grid() / "settings.json");
  EXPECT_EQ(resources_->RequestMetaData(), std::nullopt);
}

TEST_F(CrossPromoCache, ASecondDownloadOfTheSameNameIsDropped) {
  ServeBody("/a", std::string(2000, 'a'));
  int first = 0, second = 0;
  downloads_->StartDownload("a", "grid", Url("/a"), false, [&](bool) { ++first; });
  // The name is still downloading, so this call is dropped. Its callback is not run at all, not
  // even with false, and a caller must not wait for it.
  downloads_->StartDownload("a", "grid", Url("/a"), false, [&](bool) { ++second; });
  EXPECT_TRUE(downloads_->IsDownloading("a"));
  ASSERT_TRUE(PumpUntil([&] { return !downloads_->HasPendingDownloads(); }));
  // Extra frames give a late second callback or request the chance to appear before the counts are
  // checked.
  world_.frames(3);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(Requested(), (std::vector<std::string>{"/a"}));
}

TEST_F(CrossPromoCache, NamesFoldersAndAddressesThatCouldLeaveTheCacheAreRefused) {
  ServeBody("/a", std::string(2000, 'a'));
  const struct {
    std::string name, folder, url;
  } cases[] = {
      {"../escape", "grid", Url("/a")},
      {"a/b", "grid", Url("/a")},
      {".hidden", "grid", Url("/a")},
      {"", "grid", Url("/a")},
      {"ok", "/tmp", Url("/a")},
      {"ok", "../up", Url("/a")},
      {"ok", "grid/../..", Url("/a")},
      {"ok", "", Url("/a")},
      {"ok", "grid", "http://" + server_->address() + "/a"},
      {"ok", "grid", "file:///etc/passwd"},
      {"ok", "grid", "ftp://example/a"},
  };
  for (const auto& c : cases) {
    std::optional<bool> result;
    downloads_->StartDownload(c.name, c.folder, c.url, false, [&](bool ok) { result = ok; });
    // No frame has run since the call, so a refusal reports false from inside StartDownload.
    // Callers must be ready for the callback before StartDownload returns.
    EXPECT_EQ(result, false) << c.name << " " << c.folder << " " << c.url;
  }
  EXPECT_FALSE(downloads_->HasPendingDownloads());
  // Lets anything that was queued in spite of the refusal reach the server before its request list
  // is read.
  world_.frames(3);
  EXPECT_TRUE(server_->requests().empty());
  EXPECT_FALSE(fs::exists(Persistent().parent_path() / "escape"));
  EXPECT_FALSE(fs::exists(Persistent() / "ok"));
  EXPECT_FALSE(fs::exists(Persistent() / "up"));
}

TEST_F(CrossPromoCache, StartingEmptiesTheIncomingFolder) {
  WriteWhole(Persistent() / "grid_incoming" / "half", "partial");
  // The fixture's manager was initialised in SetUp, before the leftover was written, so a second
  // manager on the same folder plays the next launch.
  OrvoPDownloadManager again(Persistent(), http_);
  again.Initialise(runner_);
  EXPECT_TRUE(fs::is_directory(Persistent() / "grid_incoming"));
  EXPECT_TRUE(fs::is_empty(Persistent() / "grid_incoming"));
}

TEST_F(CrossPromoCache, VerifyingTrimsTheCacheToTheAdsAndFetchesOnlyWhatIsMissing) {
  const OrvoPromoAd ad = AdWith("a");
  // The metadata document survives the trimming below although no ad refers to it.
  WriteWhole(Grid() / "settings.json", "{}");
  WriteWhole(Grid() / "OLD1234", "stale");
  // The icon is in place under the name derived from its address, which leaves the main image as
  // the one thing to fetch.
  WriteWhole(Grid() / ad.IconTexture.LocalFileName, NoisePng(32, 32, 1));
  fs::create_directories(Grid() / "sub");
  // The main image's address answers with text, which is no image.
  Serve("/a-main.png", Reply::Text(200, std::string(3000, 't')));
  resources_->VerifyAdResources({ad});
  ASSERT_TRUE(PumpUntil([&] { return !downloads_->HasPendingDownloads(); }));
  // The text body is longer than 1024 bytes, so it passes the length rule and is refused by the
  // image check instead.
  EXPECT_EQ(Requested(), (std::vector<std::string>{"/a-main.png"}));
  EXPECT_EQ(imageResults_, (std::vector<bool>{false}));
  EXPECT_EQ(resources_->LocalFileNames(), (std::vector<std::string>{ad.IconTexture.LocalFileName, "settings.json"}));
  EXPECT_TRUE(fs::is_directory(Grid() / "sub"));

  // A real image is stored under its address's name.
  Serve("/a-main.png", Reply::Text(200, NoisePng(32, 32, 2)));
  // A failed image is not remembered as failed: the next verification asks for the same address
  // again.
  resources_->VerifyAdResources({ad});
  ASSERT_TRUE(PumpUntil([&] { return !downloads_->HasPendingDownloads(); }));
  EXPECT_EQ(imageResults_, (std::vector<bool>{false, true}));
  EXPECT_TRUE(fs::exists(Grid() / ad.FullScreenTexture.LocalFileName));
  // With another ad the first one's images go.
  const OrvoPromoAd other = AdWith("b");
  resources_->VerifyAdResources({other});
  // Checked before another frame runs: the trimming happens within VerifyAdResources, while the
  // new ad's images have yet to arrive.
  EXPECT_EQ(resources_->LocalFileNames(), (std::vector<std::string>{"settings.json"}));
}

TEST(CrossPromoImageCheck, OnlyPngAndJpegOfABoundedSizeAreImages) {
  const std::string png = NoisePng(8, 8, 3);
  auto pngOfSize = [&](uint32_t w, uint32_t h) {
    std::string bytes = png;
    // A PNG keeps its width in bytes 16 to 19 and its height in bytes 20 to 23, highest byte
    // first, so 4096 becomes 00 00 10 00. Checksum and pixels stay those of the 8 × 8 image, and
    // the case at the limit still passes: the check goes by the header's size and does not decode.
    for (int i = 0; i < 4; ++i) {
      bytes[16 + i] = static_cast<char>(w >> (24 - 8 * i));
      bytes[20 + i] = static_cast<char>(h >> (24 - 8 * i));
    }
    return bytes;
  };
  // A JPEG with one APP0 segment and a baseline frame header of 640 × 480.
  const std::string jpeg = std::string("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x0B\x08\x01\xE0\x02\x80", 17) +
                           std::string(10, '\0');
  // The truncated PNG ends after its width, before the height. The last JPEG goes straight to its
  // scan marker, so no frame header gives a size.
  const struct {
    const char* what;
    std::string bytes;
    bool ok;
  } cases[] = {
      {"png", png, true},
      {"jpeg", jpeg, true},
      {"png too wide", pngOfSize(5000, 8), false},
      {"png of no size", pngOfSize(0, 8), false},
      {"png at the limit", pngOfSize(4096, 4096), true},
      {"text", std::string(2000, 'x'), false},
      {"truncated png", png.substr(0, 20), false},
      {"jpeg without frame", std::string("\xFF\xD8\xFF\xDA\x00\x04", 6), false},
  };
  for (const auto& c : cases) EXPECT_EQ(OrvoPResourceManager::IsAcceptableImage(c.bytes), c.ok) << c.what;
}

TEST_F(CrossPromoCache, AFullPoolOfReferencedIconsRefusesUntilOneIsReleased) {
  std::vector<OrvoPromoTexture> icons;
  for (int i = 0; i < 9; ++i) {
    icons.emplace_back(Url("/icon" + std::to_string(i)), 32, 32);
    // The widths run from 4 to 12, so a texture's width tells which file it was decoded from.
    WriteWhole(Grid() / icons.back().LocalFileName, NoisePng(4 + i, 4, i));
  }
  std::vector<ZarizadirEzoder::OrvoPromoTextureRef> held;
  for (int i = 0; i < 8; ++i) {
    held.push_back(resources_->RequestIconTexture(icons[i]));
    ASSERT_TRUE(held.back()) << i;
    EXPECT_EQ(held.back()->width(), 4 + i);
  }
  OrvoPromoTexturePool& pool = *resources_->IconPool();
  // The file is there and could be decoded, but all eight entries are still referenced, so none
  // may make room.
  EXPECT_FALSE(resources_->RequestIconTexture(icons[8]));
  EXPECT_EQ(pool.Count(), 8u);

  // A released entry stays for reuse ...
  const engine::Texture2D* first = held[0].get();
  // The pool counts references by request and release, apart from the shared pointers: held[0]
  // still points at the texture while its count drops to 0.
  resources_->ReleaseIconTexture(first);
  EXPECT_EQ(pool.RefCount(icons[0].LocalFileName), 0);
  auto again = resources_->RequestIconTexture(icons[0]);
  EXPECT_EQ(again.get(), first);
  EXPECT_EQ(pool.RefCount(icons[0].LocalFileName), 1);

  // ... until a full pool needs its place: then it is dropped from both maps
  // and the image itself is freed.
  resources_->ReleaseIconTexture(first);
  // The test's own two shared pointers must go as well, or the image would stay alive after the
  // pool dropped it and expired() would be false.
  std::weak_ptr<engine::Texture2D> dropped = held[0];
  held[0].reset();
  again.reset();
  // Icon 0 is the one entry with a count of 0, so it is the one replaced, and the pool stays at 8.
  auto ninth = resources_->RequestIconTexture(icons[8]);
  ASSERT_TRUE(ninth);
  EXPECT_TRUE(dropped.expired());
  EXPECT_FALSE(pool.IsResourceLoaded(icons[0].LocalFileName));
  EXPECT_EQ(pool.Count(), 8u);
  EXPECT_TRUE(pool.IsResourceLoaded(ninth.get()));

  // Releasing an unknown texture or twice changes nothing.
  EXPECT_FALSE(pool.ReleaseResource(nullptr));
  resources_->ReleaseIconTexture(ninth.get());
  resources_->ReleaseIconTexture(ninth.get());
  EXPECT_EQ(pool.RefCount(icons[8].LocalFileName), 0);
  // Cleaning drops the unreferenced entries from both maps.
  std::weak_ptr<engine::Texture2D> cleaned = ninth;
  // Kept as a key to look up; it is not followed once the image has been freed.
  const engine::Texture2D* cleanedPtr = ninth.get();
  ninth.reset();
  pool.CleanResourcesWithNoReferences();
  EXPECT_TRUE(cleaned.expired());
  EXPECT_FALSE(pool.IsResourceLoaded(cleanedPtr));
  // Icons 1 to 7 are still referenced by the requests above, so 8 entries less the ninth icon
  // leave 7.
  EXPECT_EQ(pool.Count(), 7u);
}

TEST_F(CrossPromoCache, AMissingImageIsFetchedAndAnUnusableOneIsNotDecoded) {
  const OrvoPromoTexture missing(Url("/later.png"), 32, 32);
  ServeBody("/later.png", NoisePng(32, 32, 7));
  // A request for an image that is not cached returns nothing at once and starts its download. The
  // caller has to ask again after the download's callback, as is done below.
  EXPECT_FALSE(resources_->RequestFullScreenTexture(missing));
  ASSERT_TRUE(PumpUntil([&] { return !downloads_->HasPendingDownloads(); }));
  EXPECT_EQ(imageResults_, (std::vector<bool>{true}));
  auto texture = resources_->RequestFullScreenTexture(missing);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 32);

  const OrvoPromoTexture broken(Url("/broken.png"), 32, 32);
  WriteWhole(Grid() / broken.LocalFileName, std::string(2000, 'b'));
  EXPECT_FALSE(resources_->RequestFullScreenTexture(broken));
  // The broken file exists, so it counts as cached and is not fetched again by a request.
  EXPECT_FALSE(downloads_->HasPendingDownloads());
  EXPECT_EQ(resources_->MainImagePool()->Count(), 1u);
}

}  // namespace
}  // namespace account_test
