/*
 * Keeps named secrets either in memory only or in a folder holding a key file and a data file
 * sealed with that key by AES-256-GCM. The file store answers reads from its map in memory; a
 * change is recorded in the map and in pending_, then write_locked takes the folder's lock,
 * reloads what is on disk through sync_locked, lays the pending changes over it and replaces the
 * data file. In this way processes sharing the folder keep one another's entries. The object's
 * mutex is taken before the folder lock. SecureStore::shared picks the store the process uses.
 */
#include "engine/services/secure_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/application_info.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/services/crypto.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The data file: magic, format version, the GCM nonce, then the sealed map.
constexpr std::string_view kMagic = "HXSS\x01";
// The nonce is stored unsealed because opening the data needs it. With the five bytes of kMagic it
// makes a 17-byte header.
constexpr size_t kNonceSize = 12;
constexpr size_t kKeySize = 32;

// The map as bytes: for every entry the key's and the value's length (four
// bytes each, little-endian) followed by the key and the value.
std::string encode_entries(const std::map<std::string, std::string, std::less<>>& entries) {
  // The entry "ab" = "xyz" takes 13 bytes: 2 0 0 0, 3 0 0 0, then "abxyz". Explicit lengths let
  // keys and values hold arbitrary bytes, zeros included.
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

// Reverses encode_entries. Empty input is a valid empty map; a false result may leave some entries
// filled in, so the caller has to clear them.
bool decode_entries(std::string_view bytes, std::map<std::string, std::string, std::less<>>& entries) {
  auto get_length = [&bytes](size_t& n) {
    if (bytes.size() < 4) return false;
    n = 0;
    // Going through uint8_t keeps a byte above 127 from being sign-extended over the higher bits.
    for (int i = 0; i < 4; ++i) n |= size_t{static_cast<uint8_t>(bytes[static_cast<size_t>(i)])} << (8 * i);
    bytes.remove_prefix(4);
    return true;
  };
  while (!bytes.empty()) {
    size_t key_size = 0, value_size = 0;
    if (!get_length(key_size) || !get_length(value_size)) return false;
    // Checked in two steps because the sum of both lengths could wrap. With 5 bytes left, a key of
    // 3 and a value of 4 fail, as 4 is more than the remaining 2.
    if (key_size > bytes.size() || value_size > bytes.size() - key_size) return false;
    entries.insert_or_assign(std::string(bytes.substr(0, key_size)),
                             std::string(bytes.substr(key_size, value_size)));
    bytes.remove_prefix(key_size + value_size);
  }
  return true;
}

// write may take only part of the data, so the loop goes on with the rest and repeats a call that
// a signal interrupted.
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

// The largest data file read: far beyond what a few secrets take.
constexpr off_t kMaxFileBytes = 16 << 20;

// A file of the store folder, read without following a link and only when
// it is a regular file: missing gives Absent, a link, a special file or one
// that cannot be read gives Refused.
enum class Read { Ok, Absent, Refused };
// Use out only after Ok: a Refused read can leave part of the file in it.
Read read_in(int dir, const char* name, std::string& out) {
  out.clear();
  // O_NONBLOCK keeps the open from hanging on a named pipe before the check for a regular file
  // below can reject it.
  int fd = ::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? Read::Absent : Read::Refused;
  struct stat st {};
  Read result = Read::Ok;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxFileBytes) {
    result = Read::Refused;
  } else {
    char buf[4096];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        result = Read::Refused;
        break;
      }
      if (n == 0) break;
      out.append(buf, static_cast<size_t>(n));
      // The file may grow after fstat, so the limit is also applied to what was actually read.
      if (out.size() > static_cast<size_t>(kMaxFileBytes)) {
        result = Read::Refused;
        break;
      }
    }
  }
  ::close(fd);
  return result;
}

// Replaces `name` in the folder with the bytes, through a temporary file of
// this writer's own (mode 0600, created anew, never an existing name).
bool replace_in(int dir, const std::string& name, std::string_view bytes) {
  // The new content is completed under the temporary name and then renamed over the old one, so a
  // reader finds either the whole old file or the whole new one.
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    static const char kHex[] = "0123456789abcdef";
    tmp = name + ".tmp-";
    // Six random bytes give twelve digits. O_EXCL refuses a name already taken, and only that
    // failure leads to another attempt.
    for (uint8_t b : crypto::random_bytes(6)) {
      tmp += kHex[b >> 4];
      tmp += kHex[b & 15];
    }
    fd = ::openat(dir, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  // The mode given to openat is subject to the umask, so fchmod sets it exactly. fsync comes
  // before the rename so that a crash cannot leave the final name on data that never reached the
  // disk.
  bool ok = ::fchmod(fd, 0600) == 0 && write_all(fd, bytes) && ::fsync(fd) == 0;
  // close stands first in the expression so that it runs even after an earlier failure.
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::renameat(dir, tmp.c_str(), dir, name.c_str()) != 0) {
    // Callers log errno, which the cleanup call could overwrite.
    int saved = errno;
    ::unlinkat(dir, tmp.c_str(), 0);
    errno = saved;
    return false;
  }
  ::fsync(dir);
  return true;
}

// Renames a file of the folder (or a link, never what it points to) out of the way.
void set_aside(int dir, std::string_view name) {
  const std::string base = std::string(name) + ".corrupt-" + std::to_string(Time::unix_seconds());
  std::string aside = base;
  struct stat st {};
  // renameat would replace an existing file, so a free name is looked for: ".corrupt-<seconds>"
  // first, then the same with "-2", "-3" and so on. Not following links makes a dangling link
  // count as taken.
  for (int n = 2; ::fstatat(dir, aside.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && n < 1000; ++n)
    aside = base + "-" + std::to_string(n);
  ::renameat(dir, std::string(name).c_str(), dir, aside.c_str());
}

// Temporary files under the lock are ones a killed writer never finished
// (or links planted in their place): they are removed.
void remove_stale_temporaries(int dir) {
  // closedir closes the descriptor it was given. Listing through a duplicate keeps the caller's
  // descriptor open, and the folder lock with it.
  int copy = ::dup(dir);
  if (copy < 0) return;
  DIR* listing = ::fdopendir(copy);
  if (!listing) {
    ::close(copy);
    return;
  }
  // Names are collected first so that the folder does not change while it is being listed.
  std::vector<std::string> stale;
  const std::string data_tmp = std::string(FileSecureStore::data_file_name) + ".tmp";
  const std::string key_tmp = std::string(FileSecureStore::key_file_name) + ".tmp";
  while (dirent* e = ::readdir(listing)) {
    const std::string_view n(e->d_name);
    // The prefix covers the random suffixes of replace_in and cannot match the data or key file
    // itself. Without the lock this would also delete a file another writer is still filling.
    if (n.substr(0, data_tmp.size()) == data_tmp || n.substr(0, key_tmp.size()) == key_tmp)
      stale.emplace_back(n);
  }
  ::closedir(listing);
  for (const auto& n : stale) ::unlinkat(dir, n.c_str(), 0);
}

// The store folder, opened without following a link and locked against the
// other processes sharing it; released when it goes.
class LockedFolder {
 public:
  // Failure shows only as a negative fd(), which callers must check before using the folder.
  LockedFolder(const fs::path& directory, bool create) {
    std::error_code ec;
    if (create && !fs::exists(directory, ec)) {
      fs::create_directories(directory.parent_path(), ec);
      // EEXIST means another process made the folder since the check above, which is fine. Mode
      // 0700 applies to this last folder, not to parents created on the way.
      if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) return;
    }
    fd_ = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0) {
      is_link_ = errno == ELOOP || errno == ENOTDIR;
      return;
    }
    // Waits until the current holder lets go. flock belongs to the open descriptor, so a second
    // LockedFolder on the same folder within one thread would wait for itself forever.
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) {
        ::close(fd_);
        fd_ = -1;
        return;
      }
    }
  }
  ~LockedFolder() {
    if (fd_ >= 0) ::close(fd_);  // also releases the lock
  }
  LockedFolder(const LockedFolder&) = delete;
  LockedFolder& operator=(const LockedFolder&) = delete;
  int fd() const { return fd_; }
  bool is_link() const { return is_link_; }

 private:
  int fd_ = -1;
  bool is_link_ = false;
};

// bound, when set, takes precedence over automatic. automatic_directory records what automatic was
// made for, so a changed directory is noticed.
struct SharedSlot {
  std::mutex lock;
  std::unique_ptr<SecureStore> bound;
  std::unique_ptr<SecureStore> automatic;
  fs::path automatic_directory;
};

SharedSlot& shared_slot() {
  // A local static is built on first use, and the language makes that initialisation thread-safe.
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
  // A changed directory replaces the automatic store, which ends references to the former one.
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
  // Destroys the store bound before, so references to it from shared() must no longer be in use.
  // Null removes the binding, and shared() goes back to the automatic store.
  slot.bound = std::move(store);
}

// ---- memory store ----------------------------------------------------------------------

std::optional<std::string> MemorySecureStore::get(std::string_view key) const {
  std::lock_guard guard(lock_);
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  // The value is copied while the lock is held, so a later change cannot affect it.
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
  // A missing key is also success, since the key is gone either way.
  return true;
}

// ---- file store ------------------------------------------------------------------------------

FileSecureStore::FileSecureStore(fs::path directory) : directory_(std::move(directory)) {
  std::lock_guard guard(lock_);
  std::error_code ec;
  // exists follows links, so a dangling link needs the second test to get past here and be
  // reported. A folder that is simply missing is not created until the first write.
  if (!fs::exists(directory_, ec) && !fs::is_symlink(directory_, ec)) return;
  LockedFolder folder(directory_, false);
  if (folder.fd() < 0) {
    log::error("Secure store: {} cannot be opened{}; secrets are kept in memory", directory_.string(),
               folder.is_link() ? " (it is a link)" : "");
    return;
  }
  // Loading alone makes no key, and sync_locked can return false only when asked to make one.
  sync_locked(folder.fd(), false);
}

// Under the folder's lock: reads the key and the data file as they are now
// (making the key when `make_key` and there is none) into key_ and the
// entries, then lays this store's own unsaved changes over them.
bool FileSecureStore::sync_locked(int dir, bool make_key) {
  std::string key;
  const std::string key_name(key_file_name), data_name(data_file_name);
  Read k = read_in(dir, key_name.c_str(), key);
  // A key of the wrong length is as useless as an unreadable one. Both are moved away and then
  // handled as a missing key.
  if (k == Read::Refused || (k == Read::Ok && key.size() != kKeySize)) {
    log::warning("Secure store: the key file in {} is damaged or not a plain file; stored secrets are lost",
                 directory_.string());
    set_aside(dir, key_name);
    k = Read::Absent;
  }
  std::string data;
  Read d = read_in(dir, data_name.c_str(), data);
  if (k == Read::Absent) {
    key.clear();
    if (make_key) {
      key = crypto::to_string(crypto::random_bytes(kKeySize));
      // The key reaches the disk before any data is sealed with it. On failure key_ and entries_
      // keep their former content.
      if (!replace_in(dir, key_name, key)) {
        log::error("Secure store: cannot create the key file in {}: {}", directory_.string(),
                   std::strerror(errno));
        return false;
      }
    }
  }
  key_ = key;

  std::map<std::string, std::string, std::less<>> entries;
  // No data file is a normal empty store. A data file without a usable key stays unopened and is
  // set aside below, even if a new key was just made.
  bool opened = d == Read::Absent;
  if (d == Read::Ok && k == Read::Ok) {
    const std::string_view bytes(data);
    if (bytes.size() >= kMagic.size() + kNonceSize && bytes.substr(0, kMagic.size()) == kMagic) {
      const std::string_view nonce = bytes.substr(kMagic.size(), kNonceSize);
      const std::string_view sealed = bytes.substr(kMagic.size() + kNonceSize);
      // kMagic goes in as associated data, so the tag covers it too; write_locked must seal with
      // the same bytes.
      std::optional<crypto::Bytes> plain = crypto::aes256_gcm_open(
          crypto::as_bytes(key_), crypto::as_bytes(nonce), crypto::as_bytes(sealed), crypto::as_bytes(kMagic));
      opened = plain && decode_entries(crypto::to_string(*plain), entries);
      // Decoding may have stopped halfway, and a partial map must not be kept.
      if (!opened) entries.clear();
    }
  }
  if (!opened) {
    log::warning("Secure store: {} cannot be opened with its key; it is set aside and the store starts empty",
                 (directory_ / data_file_name).string());
    set_aside(dir, data_name);
  }
  // A pending entry without a value is a removal. If the file holds A and B and this store has
  // removed B and set C, the result is A and C.
  for (const auto& [name, value] : pending_) {
    if (value) entries.insert_or_assign(name, *value);
    else entries.erase(name);
  }
  entries_ = std::move(entries);
  return true;
}

// The caller holds lock_. On failure pending_ stays as it is, so the next set or remove tries
// those changes again.
bool FileSecureStore::write_locked() {
  LockedFolder folder(directory_, true);
  if (folder.fd() < 0) {
    log::error("Secure store: {} cannot be opened{}", directory_.string(),
               folder.is_link() ? " (it is a link)" : std::string(": ") + std::strerror(errno));
    return false;
  }
  remove_stale_temporaries(folder.fd());
  // Reloading comes first, because writing the old map would drop entries other processes saved
  // since the last load.
  if (!sync_locked(folder.fd(), true)) return false;
  // GCM must not see the same nonce twice under one key, so a new one is drawn for each write.
  const crypto::Bytes nonce = crypto::random_bytes(kNonceSize);
  const std::string plain = encode_entries(entries_);
  std::optional<crypto::Bytes> sealed = crypto::aes256_gcm_seal(
      crypto::as_bytes(key_), nonce, crypto::as_bytes(plain), crypto::as_bytes(kMagic));
  if (!sealed) {
    log::error("Secure store: sealing failed");
    return false;
  }
  // The order must match what sync_locked cuts apart. For the 13-byte entry above the file has 5 +
  // 12 + 13 + 16 = 46 bytes, the last 16 being the tag.
  std::string out(kMagic);
  out += crypto::to_string(nonce);
  out += crypto::to_string(*sealed);
  if (!replace_in(folder.fd(), std::string(data_file_name), out)) {
    log::error("Secure store: writing {} failed: {}", (directory_ / data_file_name).string(),
               std::strerror(errno));
    return false;
  }
  // Cleared only now that the file holds the changes.
  pending_.clear();
  return true;
}

// Does not look at the disk: entries saved by another process appear after this store next reloads
// in a write.
std::optional<std::string> FileSecureStore::get(std::string_view key) const {
  std::lock_guard guard(lock_);
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

bool FileSecureStore::set(std::string_view key, std::string_view value) {
  std::lock_guard guard(lock_);
  auto it = entries_.find(key);
  // An unchanged value skips the write only if nothing is pending; otherwise the call is used to
  // retry earlier changes.
  if (it != entries_.end() && it->second == value && pending_.empty()) return true;
  entries_.insert_or_assign(std::string(key), std::string(value));
  pending_.insert_or_assign(std::string(key), std::string(value));
  // False means the value is held in memory and pending, but not saved.
  return write_locked();
}

bool FileSecureStore::remove(std::string_view key) {
  std::lock_guard guard(lock_);
  auto it = entries_.find(key);
  if (it == entries_.end() && pending_.empty()) return true;
  if (it != entries_.end()) entries_.erase(it);
  // The removal is recorded as well, since the reload in write_locked would otherwise bring the
  // key back from the file.
  pending_.insert_or_assign(std::string(key), std::nullopt);
  return write_locked();
}

}  // namespace engine
