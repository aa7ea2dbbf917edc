#include "engine/services/secure_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/application_info.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/services/crypto.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The data file: magic, format version, the GCM nonce, then the sealed map.
constexpr std::string_view kMagic = "HXSS\x01";
constexpr size_t kNonceSize = 12;
constexpr size_t kKeySize = 32;

// The map as bytes: for every entry the key's and the value's length (four
// bytes each, little-endian) followed by the key and the value.
std::string encode_entries(const std::map<std::string, std::string, std::less<>>& entries) {
  std::string out;
  auto put_length = [&out](size_t n) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((n >> (8 * i)) & 0xFF);
  };
  for (const auto& [key, value] : entries) {
    put_length(key.size());
    put_length(value.size());
    out += key;
    out += value;
  }
  return out;
}

bool decode_entries(std::string_view bytes, std::map<std::string, std::string, std::less<>>& entries) {
  auto get_length = [&bytes](size_t& n) {
    if (bytes.size() < 4) return false;
    n = 0;
    for (int i = 0; i < 4; ++i) n |= size_t{static_cast<uint8_t>(bytes[static_cast<size_t>(i)])} << (8 * i);
    bytes.remove_prefix(4);
    return true;
  };
  while (!bytes.empty()) {
    size_t key_size = 0, value_size = 0;
    if (!get_length(key_size) || !get_length(value_size)) return false;
    if (key_size > bytes.size() || value_size > bytes.size() - key_size) return false;
    entries.insert_or_assign(std::string(bytes.substr(0, key_size)),
                             std::string(bytes.substr(key_size, value_size)));
    bytes.remove_prefix(key_size + value_size);
  }
  return true;
}

bool write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Replaces `file` with the bytes, through a temporary file of mode 0600.
bool replace_file(const fs::path& directory, const fs::path& file, std::string_view bytes) {
  const fs::path tmp = file.string() + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  // A temporary file left by an earlier run may have other bits.
  bool ok = ::fchmod(fd, 0600) == 0 && write_all(fd, bytes) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(tmp.c_str(), file.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

std::optional<std::string> read_file(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void set_aside(const fs::path& directory, std::string_view name) {
  std::error_code ec;
  const std::string base = std::string(name) + ".corrupt-" + std::to_string(Time::unix_seconds());
  fs::path aside = directory / base;
  for (int n = 2; fs::exists(aside, ec) && n < 1000; ++n)
    aside = directory / (base + "-" + std::to_string(n));
  fs::rename(directory / name, aside, ec);
}

struct SharedSlot {
  std::mutex lock;
  std::unique_ptr<SecureStore> bound;
  std::unique_ptr<SecureStore> automatic;
  fs::path automatic_directory;
};

SharedSlot& shared_slot() {
  static SharedSlot slot;
  return slot;
}

}  // namespace

// ---- process-wide store -------------------------------------------------------------

SecureStore& SecureStore::shared() {
  SharedSlot& slot = shared_slot();
  std::lock_guard guard(slot.lock);
  if (slot.bound) return *slot.bound;
  const fs::path& directory = ApplicationInfo::persistent_dir();
  if (!slot.automatic || directory != slot.automatic_directory) {
    if (directory.empty()) {
      log::error("Secure store: no persistent directory; secrets are kept in memory for this run only");
      slot.automatic = std::make_unique<MemorySecureStore>();
    } else {
      slot.automatic = std::make_unique<FileSecureStore>(directory);
    }
    slot.automatic_directory = directory;
  }
  return *slot.automatic;
}

void SecureStore::bind_shared(std::unique_ptr<SecureStore> store) {
  SharedSlot& slot = shared_slot();
  std::lock_guard guard(slot.lock);
  slot.bound = std::move(store);
}

// ---- memory store ----------------------------------------------------------------------

std::optional<std::string> MemorySecureStore::get(std::string_view key) const {
  std::lock_guard guard(lock_);
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

bool MemorySecureStore::set(std::string_view key, std::string_view value) {
  std::lock_guard guard(lock_);
  entries_.insert_or_assign(std::string(key), std::string(value));
  return true;
}

bool MemorySecureStore::remove(std::string_view key) {
  std::lock_guard guard(lock_);
  auto it = entries_.find(key);
  if (it != entries_.end()) entries_.erase(it);
  return true;
}

// ---- file store ------------------------------------------------------------------------------

FileSecureStore::FileSecureStore(fs::path directory) : directory_(std::move(directory)) {
  load();
}

void FileSecureStore::load() {
  std::optional<std::string> data = read_file(directory_ / data_file_name);
  std::optional<std::string> key = read_file(directory_ / key_file_name);
  if (key && key->size() != kKeySize) {
    log::warning("Secure store: the key file in {} is damaged; stored secrets are lost", directory_.string());
    set_aside(directory_, key_file_name);
  } else if (key) {
    key_ = std::move(*key);
  }
  if (!data) return;

  const std::string_view bytes(*data);
  bool opened = false;
  if (!key_.empty() && bytes.size() >= kMagic.size() + kNonceSize &&
      bytes.substr(0, kMagic.size()) == kMagic) {
    const std::string_view nonce = bytes.substr(kMagic.size(), kNonceSize);
    const std::string_view sealed = bytes.substr(kMagic.size() + kNonceSize);
    std::optional<crypto::Bytes> plain = crypto::aes256_gcm_open(
        crypto::as_bytes(key_), crypto::as_bytes(nonce), crypto::as_bytes(sealed), crypto::as_bytes(kMagic));
    std::map<std::string, std::string, std::less<>> entries;
    if (plain && decode_entries(crypto::to_string(*plain), entries)) {
      entries_ = std::move(entries);
      opened = true;
    }
  }
  if (!opened) {
    log::warning("Secure store: {} cannot be opened with its key; it is set aside and the store starts empty",
                 (directory_ / data_file_name).string());
    set_aside(directory_, data_file_name);
  }
}

bool FileSecureStore::ensure_key() {
  if (!key_.empty()) return true;
  std::error_code ec;
  if (!fs::exists(directory_, ec)) {
    fs::create_directories(directory_, ec);
    fs::permissions(directory_, fs::perms::owner_all, fs::perm_options::replace, ec);
  }
  std::string key = crypto::to_string(crypto::random_bytes(kKeySize));
  if (!replace_file(directory_, directory_ / key_file_name, key)) return false;
  key_ = std::move(key);
  return true;
}

bool FileSecureStore::write_locked() {
  if (!ensure_key()) {
    log::error("Secure store: cannot create the key file in {}: {}", directory_.string(),
               std::strerror(errno));
    return false;
  }
  const crypto::Bytes nonce = crypto::random_bytes(kNonceSize);
  const std::string plain = encode_entries(entries_);
  std::optional<crypto::Bytes> sealed = crypto::aes256_gcm_seal(
      crypto::as_bytes(key_), nonce, crypto::as_bytes(plain), crypto::as_bytes(kMagic));
  if (!sealed) {
    log::error("Secure store: sealing failed");
    return false;
  }
  std::string out(kMagic);
  out += crypto::to_string(nonce);
  out += crypto::to_string(*sealed);
  if (!replace_file(directory_, directory_ / data_file_name, out)) {
    log::error("Secure store: writing {} failed: {}", (directory_ / data_file_name).string(),
               std::strerror(errno));
    return false;
  }
  return true;
}

std::optional<std::string> FileSecureStore::get(std::string_view key) const {
  std::lock_guard guard(lock_);
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

bool FileSecureStore::set(std::string_view key, std::string_view value) {
  std::lock_guard guard(lock_);
  auto it = entries_.find(key);
  if (it != entries_.end() && it->second == value) return true;
  entries_.insert_or_assign(std::string(key), std::string(value));
  return write_locked();
}

bool FileSecureStore::remove(std::string_view key) {
  std::lock_guard guard(lock_);
  auto it = entries_.find(key);
  if (it == entries_.end()) return true;
  entries_.erase(it);
  return write_locked();
}

}  // namespace engine
