#pragma once
// Protected credential storage: a small map of named secrets (remembered
// passwords, access and refresh tokens, session ids) that never goes to the
// plain preferences.
//
// FileSecureStore keeps the map in one AES-256-GCM sealed file,
// <directory>/secure-store.bin, under a random per-install key in
// <directory>/secure-store.key; both files have mode 0600 and are replaced
// atomically (a temporary file of the writer's own, fsync, rename, fsync of
// the directory), so a crash leaves the old or the new state. Clients may
// share the folder: each write takes an advisory lock on it, re-reads the
// files and lays its own changes over what other writers stored, and the key
// is made under the same lock. The folder and its files are never followed
// through a link. A data file that cannot be opened
// with the key (altered, truncated, or its key lost) is set aside as
// secure-store.bin.corrupt-<unix seconds> and the store starts empty.
// Nothing a store holds is ever written to the log.
//
// Stores are safe to use from any thread.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SecureStore {
 public:
  virtual ~SecureStore() = default;

  // The value under the key; none when there is none.
  virtual std::optional<std::string> get(std::string_view key) const = 0;
  // Stores the value. False when it could not be made durable (it is still
  // held in memory for this run).
  virtual bool set(std::string_view key, std::string_view value) = 0;
  // Removes the key; removing a missing key is not a failure.
  virtual bool remove(std::string_view key) = 0;
  bool contains(std::string_view key) const { return get(key).has_value(); }

  // The process-wide store: the one bound with bind_shared, else a file
  // store in the application's persistent directory (followed when that
  // directory changes), else, without a persistent directory, a store in
  // memory.
  static SecureStore& shared();
  // Binds the process-wide store (null: back to the persistent directory's).
  static void bind_shared(std::unique_ptr<SecureStore> store);
};

// The in-memory store (tests, and runs without a persistent directory).
class MemorySecureStore final : public SecureStore {
 public:
  std::optional<std::string> get(std::string_view key) const override;
  bool set(std::string_view key, std::string_view value) override;
  bool remove(std::string_view key) override;

 private:
  mutable std::mutex lock_;
  std::map<std::string, std::string, std::less<>> entries_;
};

class FileSecureStore final : public SecureStore {
 public:
  static constexpr std::string_view data_file_name = "secure-store.bin";
  static constexpr std::string_view key_file_name = "secure-store.key";

  // Reads the store kept in the directory (created with mode 0700 at the
  // first write when missing).
  explicit FileSecureStore(std::filesystem::path directory);

  std::optional<std::string> get(std::string_view key) const override;
  bool set(std::string_view key, std::string_view value) override;
  bool remove(std::string_view key) override;

  const std::filesystem::path& directory() const { return directory_; }

 private:
  bool sync_locked(int dir, bool make_key);
  bool write_locked();

  std::filesystem::path directory_;
  mutable std::mutex lock_;
  std::string key_;  // 32 bytes once known
  std::map<std::string, std::string, std::less<>> entries_;
  // Changes not yet written (a removal holds none).
  std::map<std::string, std::optional<std::string>, std::less<>> pending_;
};

}  // namespace engine
