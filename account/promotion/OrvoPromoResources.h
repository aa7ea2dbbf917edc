#pragma once
// The cross-promotion's files and images: downloads into a cache folder
// under the persistent data folder, the cached metadata document, and two
// pools of decoded images with reference counts and a size limit.
//
// Downloaded bytes are untrusted: only https addresses are fetched, only a
// 2xx reply is stored, bodies are capped, images must be PNG or JPEG of a
// bounded size, and a file name must be one plain name (the cache's names are
// hashes of addresses), so a download never lands outside its folder.
// A failed download leaves the file it would have replaced in place.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <tsl/ordered_map.h>

#include "account/promotion/OrvoPromoMetaData.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/render/texture.h"
#include "engine/services/http_client.h"

namespace ZarizadirEzoder {

using OrvoPromoTextureRef = std::shared_ptr<engine::Texture2D>;

// Writes a reply body into a file in chunks: the file is opened at the first
// chunk; a failure to open or to write stops the transfer.
class OrvoPCrossPromoDownloader {
 public:
  static constexpr size_t BufferSize = 4096;

  explicit OrvoPCrossPromoDownloader(std::filesystem::path targetFilePath);
  // False once opening or writing failed (the transfer stops).
  bool ReceiveData(std::span<const char> chunk);
  // Closes the file; false when nothing could be written.
  bool CompleteContent();
  // Feeds the whole body through the receive buffer, then completes.
  bool WriteAll(std::string_view body);
  bool WroteFile() const { return m_opened; }

 private:
  std::filesystem::path m_targetFilePath;
  std::optional<std::ofstream> m_fileStream;
  bool m_opened = false;
  bool m_failed = false;
};

class OrvoPDownloadManager {
 public:
  using Callback = std::function<void(bool success)>;
  // Accepts or refuses a complete body before it is stored.
  using ContentCheck = std::function<bool(std::string_view body)>;

  static constexpr const char* INCOMING_FOLDER = "grid_incoming";
  // A reply this short is the server's message, never content.
  static constexpr size_t MinContentBytes = 1025;
  static constexpr size_t MaxContentBytes = 4 * 1024 * 1024;
  static constexpr int RequestTimeoutMs = 15000;

  // Files go below persistentDataPath; a null client is the account
  // services' shared one.
  OrvoPDownloadManager(std::filesystem::path persistentDataPath, std::shared_ptr<engine::net::HttpClient> http);

  // Keeps the runner of the download tasks and empties the incoming folder.
  void Initialise(engine::Behaviour* runner);
  // Starts fetching address into folder/localFileName (folder below the
  // persistent data folder). A name already being fetched is dropped, and
  // its second callback never runs. A name or folder that is not plain, an
  // address that is not https and a missing runner fail at once.
  void StartDownload(const std::string& localFileName, const std::string& destinationFolder,
                     const std::string& url, bool deleteDuplicateBeforeMoving, Callback callback,
                     ContentCheck check = {});
  bool HasPendingDownloads() const { return !m_currentlyDownloading.empty(); }
  bool IsDownloading(const std::string& localFileName) const;

  const std::filesystem::path& PersistentDataPath() const { return m_persistentDataPath; }

  // One file name: letters, digits, '.', '_' and '-', not starting with '.',
  // at most 128 characters.
  static bool IsPlainFileName(std::string_view name);
  static bool IsHttpsAddress(std::string_view url);

 private:
  engine::Task DownloadTask(std::string localFileName, std::filesystem::path destination, std::string url,
                            bool deleteDuplicate, Callback callback, ContentCheck check);
  void Finish(const std::string& localFileName, const Callback& callback, bool result);

  std::filesystem::path m_persistentDataPath;
  std::shared_ptr<engine::net::HttpClient> m_http;
  std::vector<std::string> m_currentlyDownloading;
  engine::Handle<engine::Behaviour> m_auxBehaviour;
};

class OrvoPromoRefCountedTexture {
 public:
  explicit OrvoPromoRefCountedTexture(OrvoPromoTextureRef texture) : m_texture(std::move(texture)) {}
  // The texture, with one more reference.
  OrvoPromoTextureRef GetTexture() {
    ++m_refCount;
    return m_texture;
  }
  const OrvoPromoTextureRef& PeekTexture() const { return m_texture; }
  void DecrementRefCount() {
    if (m_refCount > 0) --m_refCount;
  }
  int32_t GetRefCount() const { return m_refCount; }

 private:
  OrvoPromoTextureRef m_texture;
  int32_t m_refCount = 0;
};

// Decoded images by local file name, at most m_maxPoolSize of them. An
// entry without references stays for reuse until a full pool needs its place;
// an entry dropped from the pool lets go of its texture in both maps.
class OrvoPromoTexturePool {
 public:
  explicit OrvoPromoTexturePool(int32_t maxPoolSize) : m_maxPoolSize(maxPoolSize) {}

  bool IsResourceLoaded(const std::string& name) const { return m_pool.contains(name); }
  bool IsResourceLoaded(const engine::Texture2D* texture) const { return m_textureDict.contains(texture); }
  // The texture with one more reference; null when the name is not held.
  OrvoPromoTextureRef GetTextureFromResource(const std::string& name);
  bool PoolHasFreeSpace() const { return static_cast<int64_t>(m_pool.size()) < m_maxPoolSize; }
  // Names of the entries without references, in the pool's order.
  std::vector<std::string> GetResourcessWithNoReference() const;
  // Removes the name's entry from both maps; whether it was there. With
  // destroyTexture the pool's hold on the image ends now (a holder that
  // kept it without a reference keeps its own copy alive).
  bool FreeUpPoolSlot(const std::string& name, bool destroyTexture);
  // A new entry with no reference (replacing one of the same name).
  void AddResource(const std::string& name, OrvoPromoTextureRef texture);
  // Takes one reference from the texture's entry; false when not held.
  bool ReleaseResource(const engine::Texture2D* texture);
  void CleanResourcesWithNoReferences();

  size_t Count() const { return m_pool.size(); }
  int32_t RefCount(const std::string& name) const;
  int32_t MaxPoolSize() const { return m_maxPoolSize; }

 private:
  int32_t m_maxPoolSize;
  tsl::ordered_map<std::string, OrvoPromoRefCountedTexture> m_pool;
  std::unordered_map<const engine::Texture2D*, std::string> m_textureDict;
};

class OrvoPResourceManager {
 public:
  static constexpr const char* DESTINATION_FOLDER = "grid";
  static constexpr const char* META_FILENAME = "settings.json";
  // Largest image side decoded.
  static constexpr int MaxImageSide = 4096;

  explicit OrvoPResourceManager(std::filesystem::path persistentDataPath);

  void Initialise(OrvoPDownloadManager* downloadManager, int32_t iconPoolSize, int32_t mainImagePoolSize);
  // Where finished image downloads report (the component's callback by
  // default).
  void SetImageDownloadCallback(OrvoPDownloadManager::Callback callback) { m_imageCallback = std::move(callback); }

  // Fetches the metadata document over the cached one; only a body that
  // reads as a JSON object replaces it.
  void DownloadMetaData(const std::string& url, OrvoPDownloadManager::Callback callback);
  // The cached document's text; none when there is none.
  std::optional<std::string> RequestMetaData() const;

  void VerifyAdResources(const std::vector<OrvoPromoAd>& ads);
  void DeleteObsoleteAssets(const std::vector<std::string>& localNames, const std::vector<std::string>& remoteNames);
  void DownloadRequiredAssets(const std::vector<OrvoPromoAd>& ads, const std::vector<std::string>& localNames);

  OrvoPromoTextureRef RequestIconTexture(const OrvoPromoTexture& texture);
  OrvoPromoTextureRef RequestFullScreenTexture(const OrvoPromoTexture& texture);
  void ReleaseIconTexture(const engine::Texture2D* texture);
  void ReleaseFullScreenTexture(const engine::Texture2D* texture);
  // The cached image decoded; null when the file is missing or is no image
  // of a bounded size.
  OrvoPromoTextureRef LoadTextureFromDevice(const OrvoPromoTexture& texture) const;

  // PNG or JPEG whose header gives a size within MaxImageSide.
  static bool IsAcceptableImage(std::string_view bytes);
  // The names of the regular files in the cache folder.
  std::vector<std::string> LocalFileNames() const;

  const std::filesystem::path& LocalFolder() const { return m_localFolder; }
  OrvoPromoTexturePool* IconPool() { return m_iconImagePool.get(); }
  OrvoPromoTexturePool* MainImagePool() { return m_mainImagePool.get(); }

 private:
  OrvoPromoTextureRef HandleTextureRequest(OrvoPromoTexturePool& pool, const OrvoPromoTexture& texture);
  void DownloadImage(const OrvoPromoTexture& texture);

  std::filesystem::path m_localFolder;
  OrvoPDownloadManager* m_downloadManager = nullptr;
  std::unique_ptr<OrvoPromoTexturePool> m_iconImagePool;
  std::unique_ptr<OrvoPromoTexturePool> m_mainImagePool;
  OrvoPDownloadManager::Callback m_imageCallback;
};

}  // namespace ZarizadirEzoder
