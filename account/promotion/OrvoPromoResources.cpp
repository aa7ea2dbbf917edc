/*
 * Fetches the promotion's files into a cache folder and serves decoded images from it. A download
 * passes from the name and address checks to a task on the runner, then through the content checks
 * into the incoming folder, and reaches the cache by a rename. An image request goes the other
 * way: pool first, then cache file, and a new download only when that file is missing. Both
 * managers need their Initialise before use, and the download manager must outlive the resource
 * manager's calls and its own running tasks. Nothing here takes a lock, so calls and resumed tasks
 * must not overlap on different threads.
 */
#include "account/promotion/OrvoPromoResources.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "account/login/MorbekHelpers.h"
#include "account/promotion/OrvoPromo.h"
#include "engine/core/log.h"

namespace ZarizadirEzoder {

namespace fs = std::filesystem;

namespace {

void Log(const std::string& message) { OrvoPromo::DebugLog(message); }

// The size in a PNG's IHDR or a JPEG's first frame header; none when the
// bytes are neither.
bool ImageSize(std::string_view b, uint32_t& width, uint32_t& height) {
  // The step through unsigned char matters where char is signed: a byte 0xFF would otherwise widen
  // to 0xFFFFFFFF and fail the marker comparisons below.
  auto u8 = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b[i])); };
  static constexpr std::string_view kPng = "\x89PNG\r\n\x1a\n";
  // The eight signature bytes are followed by a four-byte chunk length, the chunk type at 12, then
  // width at 16 and height at 20, so 24 bytes are enough. Both are big-endian: 00 00 02 00 gives
  // 512.
  if (b.size() >= 24 && b.substr(0, 8) == kPng && b.substr(12, 4) == "IHDR") {
    width = u8(16) << 24 | u8(17) << 16 | u8(18) << 8 | u8(19);
    height = u8(20) << 24 | u8(21) << 16 | u8(22) << 8 | u8(23);
    return true;
  }
  if (b.size() >= 4 && u8(0) == 0xFF && u8(1) == 0xD8) {
    size_t i = 2;
    // Four bytes must remain because the marker and the segment length are read together. Each
    // pass moves i forward or returns, so damaged data cannot hold the loop.
    while (i + 4 <= b.size()) {
      if (u8(i) != 0xFF) return false;
      const uint32_t marker = u8(i + 1);
      // A marker may be preceded by extra 0xFF fill bytes; stepping by one keeps the last of them
      // as the marker's prefix.
      if (marker == 0xFF) {
        ++i;
        continue;
      }
      // These markers stand alone without a length field, so the two bytes after them must not be
      // read as one.
      if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
        i += 2;
        continue;
      }
      const size_t length = u8(i + 2) << 8 | u8(i + 3);
      // The length counts its own two bytes, so a value below 2 is impossible. It also explains
      // the skip of 2 + length at the end: a segment at 2 with length 16 puts the next marker at
      // 20.
      if (length < 2) return false;
      // C4, C8 and CC lie within the frame header range but are not frame headers; reading a size
      // from them would give nonsense.
      const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
      if (frame) {
        // A frame header holds marker, length and one precision byte before the size, and height
        // comes before width, the reverse of PNG. The bytes 01 E0 at i + 5 give a height of 480.
        if (i + 9 > b.size()) return false;
        height = u8(i + 5) << 8 | u8(i + 6);
        width = u8(i + 7) << 8 | u8(i + 8);
        return true;
      }
      // At the end of the image or the start of its scan data no frame header has been seen, and
      // what follows is no longer a plain chain of segments.
      if (marker == 0xD9 || marker == 0xDA) return false;
      i += 2 + length;
    }
  }
  return false;
}

// Without exceptions a syntax error yields a discarded value, which is no object, so broken text
// and a valid array or number are refused alike. Only the outer form is tested here, not the keys.
bool IsJsonObject(std::string_view body) {
  const auto json = OrvoPromoDataParser::Json::parse(body, nullptr, /*allow_exceptions=*/false);
  return json.is_object();
}

}  // namespace

// ---- streaming receiver ----

OrvoPCrossPromoDownloader::OrvoPCrossPromoDownloader(fs::path targetFilePath)
    : m_targetFilePath(std::move(targetFilePath)) {}

// A failure is final: later chunks are refused without touching the file. The first chunk
// truncates whatever stood at the path, and a chunk after CompleteContent would open the file
// afresh, so one receiver serves one body.
bool OrvoPCrossPromoDownloader::ReceiveData(std::span<const char> chunk) {
  if (m_failed) return false;
  if (!m_fileStream) {
    m_fileStream.emplace(m_targetFilePath, std::ios::binary | std::ios::trunc);
    if (!*m_fileStream) {
      m_failed = true;
      m_fileStream.reset();
      return false;
    }
    m_opened = true;
  }
  m_fileStream->write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
  if (!*m_fileStream) m_failed = true;
  return !m_failed;
}

// Closing flushes the buffered bytes, so a full disk may show only here; that is why the stream is
// tested after close. The result stays false when no chunk ever opened the file.
bool OrvoPCrossPromoDownloader::CompleteContent() {
  if (m_fileStream) {
    m_fileStream->close();
    if (m_fileStream->fail()) m_failed = true;
    m_fileStream.reset();
  }
  return m_opened && !m_failed;
}

// A body of 10000 bytes goes out as 4096, 4096 and 1808. An empty body never reaches ReceiveData,
// so no file is opened and the result is false. After a failed chunk CompleteContent still runs,
// to close the file and report the failure.
bool OrvoPCrossPromoDownloader::WriteAll(std::string_view body) {
  for (size_t at = 0; at < body.size(); at += BufferSize) {
    const size_t n = std::min(BufferSize, body.size() - at);
    if (!ReceiveData(std::span<const char>(body.data() + at, n))) break;
  }
  return CompleteContent();
}

// ---- downloads ----

OrvoPDownloadManager::OrvoPDownloadManager(fs::path persistentDataPath,
                                           std::shared_ptr<engine::net::HttpClient> http)
    : m_persistentDataPath(std::move(persistentDataPath)), m_http(std::move(http)) {}

// Refusing separators keeps a name from spanning folders, and refusing a leading dot rules out "."
// and "..". The explicit ranges do not depend on the locale.
bool OrvoPDownloadManager::IsPlainFileName(std::string_view name) {
  if (name.empty() || name.size() > 128 || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
  });
}

bool OrvoPDownloadManager::IsHttpsAddress(std::string_view url) {
  if (url.size() < 9) return false;
  std::string scheme(url.substr(0, 8));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  return scheme == "https://";
}

// Emptying the folder clears partial files left by an interrupted run, so this must not be called
// while a download is pending. Errors are ignored here, since each task creates the folder again
// before it writes.
void OrvoPDownloadManager::Initialise(engine::Behaviour* runner) {
  m_auxBehaviour = engine::Handle<engine::Behaviour>(runner);
  std::error_code ec;
  const fs::path incoming = m_persistentDataPath / INCOMING_FOLDER;
  fs::remove_all(incoming, ec);
  fs::create_directories(incoming, ec);
}

bool OrvoPDownloadManager::IsDownloading(const std::string& localFileName) const {
  return std::find(m_currentlyDownloading.begin(), m_currentlyDownloading.end(), localFileName) !=
         m_currentlyDownloading.end();
}

void OrvoPDownloadManager::StartDownload(const std::string& localFileName, const std::string& destinationFolder,
                                         const std::string& url, bool deleteDuplicateBeforeMoving, Callback callback,
                                         ContentCheck check) {
  // The name alone is compared, without its folder, because the incoming file is named by it
  // alone: two downloads of one name would write to the same place.
  if (IsDownloading(localFileName)) {
    Log("OrvoPromoDownloadManager : File " + localFileName + " already being downloaded");
    return;
  }
  // The folder is a relative path of plain names below the persistent data
  // folder, the file one plain name: nothing from a document can point a
  // download elsewhere.
  const fs::path folder(destinationFolder);
  // The emptiness test is needed because an empty path has no parts for the loop to refuse.
  // "grid/a" passes as two plain parts, while "../a" fails on its first.
  bool plainFolder = !destinationFolder.empty() && folder.is_relative();
  for (const fs::path& part : folder) plainFolder = plainFolder && IsPlainFileName(part.string());
  if (!IsPlainFileName(localFileName) || !plainFolder) {
    // This name failed the check and may hold control characters, hence the escaping; the messages
    // further down print names that have passed.
    Log("OrvoPromoDownloadManager : refused file name " + engine::log::escape_controls(localFileName));
    if (callback) callback(false);
    return;
  }
  if (!IsHttpsAddress(url)) {
    Log("OrvoPromoDownloadManager : refused address for " + localFileName + " (https only)");
    if (callback) callback(false);
    return;
  }
  engine::Behaviour* runner = m_auxBehaviour.get();
  if (!runner || !runner->is_active_and_enabled()) {
    Log("OrvoPromoDownloadManager : no runner for " + localFileName);
    if (callback) callback(false);
    return;
  }
  // Listed before the task starts, so that Finish finds the name even if the task were to end
  // within start_task.
  m_currentlyDownloading.push_back(localFileName);
  runner->start_task(DownloadTask(localFileName, m_persistentDataPath / folder, url, deleteDuplicateBeforeMoving,
                                  std::move(callback), std::move(check)));
}

// The parameters are taken by value because the task outlives StartDownload's arguments while it
// waits for the reply. Every outcome of the checks leads to the one Finish call at the end, which
// frees the name and reports.
engine::Task OrvoPDownloadManager::DownloadTask(std::string localFileName, fs::path destination, std::string url,
                                                bool deleteDuplicate, Callback callback, ContentCheck check) {
  std::error_code ec;
  fs::create_directories(destination, ec);
  const fs::path localPath = destination / localFileName;
  const fs::path incomingPath = m_persistentDataPath / INCOMING_FOLDER / localFileName;
  fs::create_directories(incomingPath.parent_path(), ec);

  engine::net::HttpRequest request;
  request.url = url;
  request.timeout_ms = RequestTimeoutMs;
  request.max_body_bytes = MaxContentBytes;
  // The local pointer keeps the client alive until the reply has arrived.
  std::shared_ptr<engine::net::HttpClient> http = m_http ? m_http : MorbekHelpers::SharedHttpClient();
  std::future<engine::net::HttpResult> reply = http->request(std::move(request));
  // Waiting here suspends the task, so the get below finds its result ready.
  co_await engine::ready(reply);
  const engine::net::HttpResult result = reply.get();

  bool success = false;
  if (result.error != engine::net::HttpErrorKind::None) {
    // A network failure and an error status alike: the body is the server's
    // complaint, never content, and the previous file stays.
    const std::string what = result.error == engine::net::HttpErrorKind::Http
                                 ? "HTTP status " + std::to_string(result.status)
                                 : result.error_message;
    // The checks run from the transport to the content, and only a body that passes all of them is
    // written. The minimum length holds for images and metadata alike: 1024 bytes are refused,
    // 1025 go on to the format check.
    Log("Asset bundle download error: " + what);
  } else if (result.body_truncated) {
    Log("OrvoPromoDownloadManager : " + localFileName + " is longer than " + std::to_string(MaxContentBytes) +
        " bytes");
  } else if (result.body.size() < MinContentBytes) {
    Log("OrvoPromoDownloadManager : Message from server: " +
        engine::log::escape_controls(result.body.substr(0, 256)));
  } else if (check && !check(result.body)) {
    Log("OrvoPromoDownloadManager : " + localFileName + " is not of the expected format");
  } else {
    // Writing into the incoming folder first means that a half-written file never stands under its
    // cache name.
    OrvoPCrossPromoDownloader receiver(incomingPath);
    if (!receiver.WriteAll(result.body)) {
      Log("OrvoPromoDownloadManager : could not write " + localFileName);
    } else {
      Log("OrvoPromoDownloadManager : Download success. Will move file to localDestination folder.");
      // The old file is removed only after the new one is completely written. The rename sets ec
      // anew, so an error from this removal does not decide the outcome.
      if (deleteDuplicate) fs::remove(localPath, ec);
      fs::rename(incomingPath, localPath, ec);
      success = !ec;
      if (ec) Log("OrvoPromoDownloadManager : could not store " + localFileName);
    }
  }
  // After a successful rename there is nothing left to remove; after a failure this clears the
  // partial file.
  fs::remove(incomingPath, ec);
  Finish(localFileName, callback, success);
}

// The name is erased before the callback runs, so the callback may start the same file again and
// no longer sees it as pending.
void OrvoPDownloadManager::Finish(const std::string& localFileName, const Callback& callback, bool result) {
  auto it = std::find(m_currentlyDownloading.begin(), m_currentlyDownloading.end(), localFileName);
  if (it != m_currentlyDownloading.end()) m_currentlyDownloading.erase(it);
  if (callback) callback(result);
}

// ---- pools ----

OrvoPromoTextureRef OrvoPromoTexturePool::GetTextureFromResource(const std::string& name) {
  auto it = m_pool.find(name);
  if (it == m_pool.end()) return nullptr;
  // The map's iterator gives only const access through it->second; value() is needed to change the
  // count.
  return it.value().GetTexture();
}

std::vector<std::string> OrvoPromoTexturePool::GetResourcessWithNoReference() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : m_pool)
    if (entry.GetRefCount() == 0) names.push_back(name);
  return names;
}

// The reference count is not consulted, so callers choose entries they may drop. Holders keep
// their image through their own pointer, but a later ReleaseResource for it finds nothing and
// returns false.
bool OrvoPromoTexturePool::FreeUpPoolSlot(const std::string& name, bool destroyTexture) {
  auto it = m_pool.find(name);
  if (it == m_pool.end()) return false;
  // This copy keeps the image alive until both maps have let go, as its address is the key in the
  // second one.
  OrvoPromoTextureRef texture = it->second.PeekTexture();
  m_textureDict.erase(texture.get());
  m_pool.erase(it);
  if (destroyTexture) texture.reset();
  return true;
}

// The size limit is not enforced here; the caller makes room first. A null texture still removes
// the old entry of that name.
void OrvoPromoTexturePool::AddResource(const std::string& name, OrvoPromoTextureRef texture) {
  FreeUpPoolSlot(name, true);
  if (!texture) return;
  // The address must be recorded before the pointer is moved into the pool entry.
  m_textureDict[texture.get()] = name;
  m_pool.insert({name, OrvoPromoRefCountedTexture(std::move(texture))});
}

// The caller holds only the image, so its address leads to the name and the name to the entry. The
// entry stays in the pool at zero references, ready for reuse.
bool OrvoPromoTexturePool::ReleaseResource(const engine::Texture2D* texture) {
  if (!texture) return false;
  auto named = m_textureDict.find(texture);
  if (named == m_textureDict.end()) return false;
  auto it = m_pool.find(named->second);
  if (it == m_pool.end()) return false;
  it.value().DecrementRefCount();
  return true;
}

void OrvoPromoTexturePool::CleanResourcesWithNoReferences() {
  // The loop runs over a copied list of names, since erasing while walking the map would
  // invalidate its iterators.
  for (const std::string& name : GetResourcessWithNoReference()) FreeUpPoolSlot(name, true);
}

int32_t OrvoPromoTexturePool::RefCount(const std::string& name) const {
  auto it = m_pool.find(name);
  // -1 means the name is not held, unlike 0 for an entry held without references.
  return it == m_pool.end() ? -1 : it->second.GetRefCount();
}

// ---- resource manager ----

OrvoPResourceManager::OrvoPResourceManager(fs::path persistentDataPath)
    : m_localFolder(std::move(persistentDataPath) / DESTINATION_FOLDER),
      m_imageCallback([](bool success) { OrvoPromo::OrvoPDownloadCompleteCallback(success); }) {}

// The download manager is borrowed, not owned. Calling this again replaces both pools, so images
// handed out earlier stay alive with their holders but are no longer counted.
void OrvoPResourceManager::Initialise(OrvoPDownloadManager* downloadManager, int32_t iconPoolSize,
                                      int32_t mainImagePoolSize) {
  m_downloadManager = downloadManager;
  m_iconImagePool = std::make_unique<OrvoPromoTexturePool>(iconPoolSize);
  m_mainImagePool = std::make_unique<OrvoPromoTexturePool>(mainImagePoolSize);
  Log("OrvoPromoResourceManager : Initialise");
  std::error_code ec;
  fs::create_directories(m_localFolder, ec);
}

void OrvoPResourceManager::DownloadMetaData(const std::string& url, OrvoPDownloadManager::Callback callback) {
  if (!m_downloadManager) {
    if (callback) callback(false);
    return;
  }
  // The document has a fixed name, so each fetch must replace the previous copy. Images differ:
  // their names derive from their addresses, and one already cached is not fetched again.
  m_downloadManager->StartDownload(META_FILENAME, DESTINATION_FOLDER, url, true, std::move(callback), IsJsonObject);
}

std::optional<std::string> OrvoPResourceManager::RequestMetaData() const {
  const fs::path file = m_localFolder / META_FILENAME;
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  const auto size = fs::file_size(file, ec);
  // The size is tested before the buffer is allocated, which also keeps an error value from
  // file_size out of the allocation.
  if (ec || size > OrvoPDownloadManager::MaxContentBytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(static_cast<size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Trims the buffer to what was really read, in case the file became shorter after its size was
  // taken.
  text.resize(static_cast<size_t>(in.gcount()));
  return text;
}

std::vector<std::string> OrvoPResourceManager::LocalFileNames() const {
  std::vector<std::string> names;
  std::error_code ec;
  // A missing folder or a listing error ends the loop and leaves the names found so far, possibly
  // none.
  for (fs::directory_iterator it(m_localFolder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// One listing serves both steps. With A1, B2 and the metadata cached and ads that need B2 and C3,
// A1 is deleted and C3 fetched. The listing still names A1 afterwards, which does no harm as no ad
// asks for it. An empty ad list clears the cached images.
void OrvoPResourceManager::VerifyAdResources(const std::vector<OrvoPromoAd>& ads) {
  const std::vector<std::string> localNames = LocalFileNames();
  std::vector<std::string> remoteNames;
  for (const OrvoPromoAd& ad : ads) {
    remoteNames.push_back(ad.IconTexture.LocalFileName);
    remoteNames.push_back(ad.FullScreenTexture.LocalFileName);
  }
  DeleteObsoleteAssets(localNames, remoteNames);
  DownloadRequiredAssets(ads, localNames);
}

void OrvoPResourceManager::DeleteObsoleteAssets(const std::vector<std::string>& localNames,
                                                const std::vector<std::string>& remoteNames) {
  for (const std::string& name : localNames) {
    // The metadata document shares the folder but is named by no ad, so it would otherwise be
    // deleted as obsolete.
    if (name == META_FILENAME) continue;
    if (std::find(remoteNames.begin(), remoteNames.end(), name) != remoteNames.end()) continue;
    // The names come from listing the folder; one that is not plain was not
    // put there by us and is left alone.
    if (!OrvoPDownloadManager::IsPlainFileName(name)) continue;
    std::error_code ec;
    fs::remove(m_localFolder / name, ec);
  }
}

void OrvoPResourceManager::DownloadRequiredAssets(const std::vector<OrvoPromoAd>& ads,
                                                  const std::vector<std::string>& localNames) {
  auto cached = [&](const std::string& name) {
    return std::find(localNames.begin(), localNames.end(), name) != localNames.end();
  };
  // Ads that share an image ask for the same name twice; StartDownload drops the second request
  // while the first is in flight.
  for (const OrvoPromoAd& ad : ads) {
    if (!cached(ad.IconTexture.LocalFileName)) DownloadImage(ad.IconTexture);
    if (!cached(ad.FullScreenTexture.LocalFileName)) DownloadImage(ad.FullScreenTexture);
  }
}

void OrvoPResourceManager::DownloadImage(const OrvoPromoTexture& texture) {
  if (!m_downloadManager) return;
  // The callback is copied into each download, so setting another one affects only downloads
  // started later.
  m_downloadManager->StartDownload(texture.LocalFileName, DESTINATION_FOLDER, texture.URL, false, m_imageCallback,
                                   IsAcceptableImage);
}

// Reads the header only, without decoding. Both limits are inclusive: 4096 by 4096 passes, 4097 by
// 1 and 0 by 10 do not.
bool OrvoPResourceManager::IsAcceptableImage(std::string_view bytes) {
  uint32_t width = 0, height = 0;
  if (!ImageSize(bytes, width, height)) return false;
  return width >= 1 && height >= 1 && width <= static_cast<uint32_t>(MaxImageSide) &&
         height <= static_cast<uint32_t>(MaxImageSide);
}

OrvoPromoTextureRef OrvoPResourceManager::LoadTextureFromDevice(const OrvoPromoTexture& texture) const {
  if (!OrvoPDownloadManager::IsPlainFileName(texture.LocalFileName)) return nullptr;
  const fs::path file = m_localFolder / texture.LocalFileName;
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return nullptr;
  const auto size = fs::file_size(file, ec);
  if (ec || size > OrvoPDownloadManager::MaxContentBytes) return nullptr;
  std::ifstream in(file, std::ios::binary);
  std::string bytes(static_cast<size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file that could not be opened reads zero bytes and fails here too. The header is checked
  // again before decoding, which bounds the memory: 4096 by 4096 at four bytes a pixel is already
  // 64 MiB.
  if (static_cast<size_t>(in.gcount()) != bytes.size() || !IsAcceptableImage(bytes)) {
    Log("OrvoPromoResourceManager : " + texture.LocalFileName + " is not a usable image");
    return nullptr;
  }
  auto decoded = std::make_shared<engine::Texture2D>(2, 2);
  if (!decoded->load_image(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))) {
    Log("OrvoPromoResourceManager : " + texture.LocalFileName + " is not a usable image");
    return nullptr;
  }
  return decoded;
}

// Each non-null result carries one reference that the caller must give back through the matching
// release method. Null means that every place is in use or that the file is missing or unusable;
// after a missing file the caller has to ask again once the download is done.
OrvoPromoTextureRef OrvoPResourceManager::HandleTextureRequest(OrvoPromoTexturePool& pool,
                                                               const OrvoPromoTexture& texture) {
  // Looked up before the space check, so an image already held is served even from a full pool.
  if (pool.IsResourceLoaded(texture.LocalFileName)) return pool.GetTextureFromResource(texture.LocalFileName);
  if (!pool.PoolHasFreeSpace()) {
    const std::vector<std::string> unreferenced = pool.GetResourcessWithNoReference();
    if (unreferenced.empty()) return nullptr;
    // The first unreferenced entry in pool order goes, which is the earliest added, not the least
    // recently used. With A referenced and B and C free, B makes room.
    pool.FreeUpPoolSlot(unreferenced.front(), true);
  }
  OrvoPromoTextureRef loaded = LoadTextureFromDevice(texture);
  if (!loaded) {
    std::error_code ec;
    // A file that is there but no usable image is not fetched again and
    // again; the next metadata check replaces the cache's images.
    if (!fs::exists(m_localFolder / texture.LocalFileName, ec)) DownloadImage(texture);
    return nullptr;
  }
  pool.AddResource(texture.LocalFileName, loaded);
  // AddResource starts the count at 0 and this call raises it to 1, the caller's reference.
  return pool.GetTextureFromResource(texture.LocalFileName);
}

OrvoPromoTextureRef OrvoPResourceManager::RequestIconTexture(const OrvoPromoTexture& texture) {
  return m_iconImagePool ? HandleTextureRequest(*m_iconImagePool, texture) : nullptr;
}

OrvoPromoTextureRef OrvoPResourceManager::RequestFullScreenTexture(const OrvoPromoTexture& texture) {
  return m_mainImagePool ? HandleTextureRequest(*m_mainImagePool, texture) : nullptr;
}

// The release must go to the pool that served the image. Each pool decodes its own copy, so the
// other one does not know the address and changes nothing.
void OrvoPResourceManager::ReleaseIconTexture(const engine::Texture2D* texture) {
  if (m_iconImagePool) m_iconImagePool->ReleaseResource(texture);
}

void OrvoPResourceManager::ReleaseFullScreenTexture(const engine::Texture2D* texture) {
  if (m_mainImagePool) m_mainImagePool->ReleaseResource(texture);
}

}  // namespace ZarizadirEzoder
