#pragma once
// Stored preferences: a small key-value store of ints, floats and strings in
// <directory>/preferences.json. Every change is written to disk at once, by
// writing a temporary file of the writer's own beside it and renaming it over
// the old one, under an advisory lock on the directory, so a crash at any
// point, of one writer or of several sharing the folder, leaves either the
// old or a new complete state.
//
// File shape:
//   {"format":"engine.prefs/1","entries":{"Music":{"int":100},"Volume":{"float":0.5},"UserName":{"string":"..."}}}
// Floats are written in their shortest round-trip form. A file that cannot
// be read is set aside as preferences.json.corrupt-<unix seconds> and the
// store starts empty.
//
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <tsl/ordered_map.h>

namespace engine {

class Preferences {
 public:
  // Opens the store kept in `directory` (created on first write if missing).
  // An empty path gives a store that is kept in memory only.
  explicit Preferences(std::filesystem::path directory);

  // The process-wide store, in the application's persistent directory.
  static Preferences& shared();
  // Rebinds the process-wide store to another directory.
  static void bind_shared(std::filesystem::path directory);

  // Keys are any UTF-8 text. Keys and string values that are not valid
  // UTF-8 are refused with a warning (the file could not hold them).
  void set_int(std::string_view key, int32_t value);
  void set_float(std::string_view key, float value);
  void set_string(std::string_view key, std::string_view value);

  // A missing key, or one holding another type, gives the default.
  int32_t get_int(std::string_view key, int32_t default_value = 0) const;
  float get_float(std::string_view key, float default_value = 0) const;
  std::string get_string(std::string_view key, std::string_view default_value = "") const;

  bool has_key(std::string_view key) const;
  void delete_key(std::string_view key);
  void delete_all();

  // Changes are already on disk; this retries a write that failed.
  // Returns true when the file holds the current state.
  bool save();

  std::size_t size() const { return entries_.size(); }
  const std::filesystem::path& file() const { return file_; }

  static constexpr std::string_view file_name = "preferences.json";

 private:
  using Value = std::variant<int32_t, float, std::string>;

  void load();
  bool write();
  void remove_stale_temporaries() const;
  void merge_from_disk();
  void set(std::string_view key, Value value);

  std::filesystem::path directory_;
  std::filesystem::path file_;
  tsl::ordered_map<std::string, Value> entries_;
  bool dirty_ = false;  // the last write failed
  // Changes not yet written (a deletion holds none), and whether all keys
  // were deleted before them.
  tsl::ordered_map<std::string, std::optional<Value>> pending_;
  bool cleared_ = false;
};

}  // namespace engine
