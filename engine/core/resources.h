#pragma once
// Resources: assets loaded by path from content/resources/, cached, and
// handed out as shared references.
//
// A resource path is relative to the resources root, uses "/" separators and
// carries no extension: "Realm/ClientRealmSettings". The file's suffix decides
// its kind; loaders are registered per suffix (".prefab.json", ".txt", ...).
// A path names every file "<path><suffix>" for a registered suffix; load<T>
// returns the first of them (in loader registration order) whose asset is a T.
//
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Resources;

// Base of every asset kind.
class Asset {
 public:
  virtual ~Asset() = default;
  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;

  // The file stem: the last path segment, suffix removed ("ClientWaterSettings ").
  const std::string& name() const { return name_; }
  // The resource path the asset was loaded from; empty for runtime-created assets.
  const std::string& path() const { return path_; }

  // Runtime-created assets name themselves.
  void set_name(std::string name) { name_ = std::move(name); }

 protected:
  Asset() = default;

 private:
  friend class Resources;
  std::string name_;
  std::string path_;
};

// Null when missing or of another kind.
template <class T>
using AssetRef = std::shared_ptr<T>;

// Text and binary files (.txt, .bytes, .csv, .xml).
class TextData : public Asset {
 public:
  explicit TextData(std::string contents) : contents_(std::move(contents)) {}
  // The contents as UTF-8 text (a leading byte-order mark is left out).
  std::string_view text() const;
  // The raw file contents.
  std::span<const std::uint8_t> bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(contents_.data()), contents_.size()};
  }

 private:
  std::string contents_;
};

// A file handed to a loader: opened once, checked to be a regular file
// inside the resources folder, and read whole. Loaders read the contents,
// never the path again (a name can be swapped for a link at any moment).
struct ResourceFile {
  std::filesystem::path path;  // where it is on disk, for messages
  std::string contents;
  std::span<const std::uint8_t> bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(contents.data()), contents.size()};
  }
};

class Resources {
 public:
  // Builds an asset from a file; `resource_path` is the path it was asked
  // for. Returns null on failure (after logging why).
  using Loader = std::function<std::shared_ptr<Asset>(const ResourceFile& file, std::string_view resource_path)>;

  // Sets the content root (the folder holding resources/, scenes/,
  // settings/), drops every cached asset and reads the index from
  // <content_root>/index.json, or scans resources/ when there is none.
  // Registered loaders are kept.
  static void init(std::filesystem::path content_root);
  // Drops the cache and the index; loads give null until the next init.
  static void shutdown();
  static bool initialized();

  static const std::filesystem::path& content_root();
  static std::filesystem::path resources_root();

  // Registers (or replaces) the loader for files ending in `suffix`
  // (leading dot included). The TextData loaders are registered from the start.
  static void register_loader(std::string suffix, Loader loader);

  // True when `path` is a well-formed resource path. Otherwise logs a
  // warning and returns false; the file system is never touched.
  static bool validate_path(std::string_view path);

  template <class T>
  static AssetRef<T> load(std::string_view path) {
    static_assert(std::is_base_of_v<Asset, T>, "assets derive from engine::Asset");
    AssetRef<T> found;
    visit_candidates(path, [&found](const std::shared_ptr<Asset>& asset) {
      found = std::dynamic_pointer_cast<T>(asset);
      return found != nullptr;
    });
    return found;
  }

  // True when load<T>(path) would give an asset (it loads and caches it).
  template <class T>
  static bool exists(std::string_view path) {
    return load<T>(path) != nullptr;
  }

  // Removes the asset from the cache; holders keep their reference, and the
  // next load reads the file again.
  static void unload(const std::shared_ptr<Asset>& asset);
  // Drops every cached asset nothing outside the cache references.
  // Returns how many were dropped.
  static std::size_t unload_unused();
  static std::size_t cached_count();

  // The index entries (files relative to the resources root, "/" separated).
  static std::vector<std::string> indexed_files();

  // Reads a file of the resources folder that belongs with an asset (a
  // texture's or model's sidecar, a model's buffers and images): `file` is
  // relative to the resources root, "/" separated, suffix included, and
  // need not be in the index. Confined like every load; nullopt when the
  // path is malformed (logged), the file is missing (quietly), or it leads
  // outside or cannot be read (logged).
  static std::optional<std::string> read_file(std::string_view file);

 private:
  // Calls `visit` with each candidate asset of `path` (loading it if needed)
  // until it returns true.
  static void visit_candidates(std::string_view path, const std::function<bool(const std::shared_ptr<Asset>&)>& visit);
};

}  // namespace engine
