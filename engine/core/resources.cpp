/*
 * Turns extensionless resource paths into cached, shared assets. init fills a set of relative file
 * names from index.json or by scanning resources/; visit_candidates then joins a path with each
 * registered suffix, looks the result up in that set, and serves it from the cache or reads and
 * loads it. Apart from the loader list, all of this lives in one State, so a load gives nothing
 * until init has run, and a second init starts with an empty cache. read_file uses the same root
 * check but bypasses both the index and the cache.
 */
#include "engine/core/resources.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/confined_file.h"
#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Loaders live apart from the rest so that registrations made before init()
// (or from static initialisers in other files) survive it.
std::vector<std::pair<std::string, Resources::Loader>>& loaders() {
  // A vector rather than a map, because its order is the order in which visit_candidates tries the
  // suffixes.
  static std::vector<std::pair<std::string, Resources::Loader>> list;
  return list;
}

// cache and loading use the same keys as files, path plus suffix, so "a/b" can have separate
// entries for "a/b.txt" and "a/b.csv".
struct State {
  bool initialized = false;
  fs::path content_root;
  fs::path resources_root;
  fs::path canonical_root;  // resources root with every link resolved
  std::unordered_set<std::string> files;  // relative to the resources root, "/" separated
  std::unordered_map<std::string, std::shared_ptr<Asset>> cache;  // keyed by file
  std::unordered_set<std::string> loading;  // files whose loader is running
};

State& state() {
  static State s;
  return s;
}

// Why `path` is not a well-formed relative path, or empty when it is.
std::string_view path_fault(std::string_view path) {
  if (path.empty()) return "empty path";
  if (path.front() == '/') return "leading '/'";
  if (path.find('\\') != std::string_view::npos) return "backslash";
  if (path.find('\0') != std::string_view::npos) return "NUL byte";
  // Checks segment by segment: "a//b" and "a/" both contain an empty segment, while "a/..b" passes
  // because a segment has to be exactly "." or ".." to be refused.
  size_t start = 0;
  while (true) {
    size_t end = path.find('/', start);
    std::string_view seg = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (seg.empty()) return "empty segment";
    if (seg == "." || seg == "..") return "'.' or '..' segment";
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return {};
}

void scan(State& s) {
  std::error_code ec;
  if (!fs::is_directory(s.resources_root, ec)) return;
  // Directory links are not followed; file links are listed and checked
  // against the root when loaded.
  fs::recursive_directory_iterator it(s.resources_root, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // Kept apart from ec so that a failed type query on one entry does not end the scan; such an
    // entry counts as a file and is listed.
    std::error_code type_ec;
    if (it->is_directory(type_ec)) continue;
    // Works on the names alone, so a file link is listed under its own name and not its target's.
    auto rel = it->path().lexically_relative(s.resources_root).generic_string();
    if (!rel.empty()) s.files.insert(std::move(rel));
  }
  if (ec) log::warning("Resources: scanning {} stopped: {}", s.resources_root.string(), ec.message());
}

// content/index.json: {"format":"engine.index/1","stems":{"<stem>":["<file>",...],...}}
// with files relative to resources/. Returns false when the index is unusable;
// entries that are not lists of well-formed paths are left out.
bool read_index(State& s, const fs::path& index_file) {
  std::ifstream in(index_file, std::ios::binary);
  if (!in) return false;
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  std::string_view fault;
  if (doc.is_discarded()) fault = "not valid JSON";
  else if (!doc.is_object()) fault = "expected a JSON object";
  else if (auto f = doc.find("format"); f == doc.end() || !f->is_string() || *f != "engine.index/1")
    fault = "/format: expected \"engine.index/1\"";
  else if (auto st = doc.find("stems"); st == doc.end() || !st->is_object())
    fault = "/stems: expected an object";
  if (!fault.empty()) {
    log::warning("Resources: {}: {}; scanning instead", index_file.string(), fault);
    return false;
  }
  // The checks above make at() certain to find an object. The stem keys are not used; the file
  // lists are merged into one set, so a file named twice counts once.
  for (const auto& [stem, list] : doc.at("stems").items()) {
    if (!list.is_array()) continue;
    for (const auto& f : list) {
      if (!f.is_string()) continue;
      const auto& name = f.get_ref<const std::string&>();
      // An entry such as "../x.txt" is dropped without a message. Whether the file exists is not
      // checked here; that shows when it is loaded.
      if (path_fault(name).empty()) s.files.insert(name);
    }
  }
  return true;
}

std::string_view stem_of(std::string_view path) {
  auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::shared_ptr<Asset> load_text(const ResourceFile& file, std::string_view) {
  return std::make_shared<TextData>(file.contents);
}

bool register_builtin_loaders() {
  // Appends directly instead of calling register_loader, which calls ensure_builtin_loaders and
  // would re-enter the static initialisation that is still running.
  for (const char* suffix : {".txt", ".bytes", ".csv", ".xml"}) loaders().emplace_back(suffix, load_text);
  return true;
}

void ensure_builtin_loaders() {
  // Runs the registration once, at the first call from init, register_loader or visit_candidates,
  // so the text suffixes come ahead of those registered through register_loader.
  static const bool done = register_builtin_loaders();
  (void)done;
}

}  // namespace

std::string_view TextData::text() const {
  std::string_view t = contents_;
  if (t.size() >= 3 && t.substr(0, 3) == "\xEF\xBB\xBF") t.remove_prefix(3);
  // The view points into contents_ and is valid only while the asset lives.
  return t;
}

void Resources::init(fs::path content_root) {
  ensure_builtin_loaders();
  auto& s = state();
  s.cache.clear();
  s.files.clear();
  s.loading.clear();
  s.content_root = std::move(content_root);
  // Built from the member, because the parameter has just been moved from.
  s.resources_root = s.content_root / "resources";
  std::error_code ec;
  s.canonical_root = ConfinedFile::resolve_root(s.resources_root);
  s.initialized = true;

  auto index_file = s.content_root / "index.json";
  // A missing or unusable index falls back to scanning. A valid index with empty stems is accepted
  // as it is, and then no path resolves.
  if (!(fs::is_regular_file(index_file, ec) && read_index(s, index_file))) {
    s.files.clear();
    scan(s);
  }
}

// Keeps the loaders and both root paths, so content_root() still gives the last folder afterwards.
void Resources::shutdown() {
  auto& s = state();
  s.cache.clear();
  s.files.clear();
  s.loading.clear();
  s.initialized = false;
}

bool Resources::initialized() { return state().initialized; }

const fs::path& Resources::content_root() { return state().content_root; }

fs::path Resources::resources_root() { return state().resources_root; }

void Resources::register_loader(std::string suffix, Loader loader) {
  ensure_builtin_loaders();
  auto& list = loaders();
  for (auto& [existing, fn] : list) {
    if (existing == suffix) {
      // Replaced in place, so the suffix keeps its turn in the search order. Assets built by the
      // old loader stay cached until they are unloaded.
      fn = std::move(loader);
      return;
    }
  }
  list.emplace_back(std::move(suffix), std::move(loader));
}

bool Resources::validate_path(std::string_view path) {
  auto fault = path_fault(path);
  if (fault.empty()) return true;
  log::warning("Resources: rejected path \"{}\": {}", path, fault);
  return false;
}

void Resources::visit_candidates(std::string_view path,
                                 const std::function<bool(const std::shared_ptr<Asset>&)>& visit) {
  if (!validate_path(path)) return;
  auto& s = state();
  if (!s.initialized) {
    log::warning("Resources: load of \"{}\" before Resources::init", path);
    return;
  }
  ensure_builtin_loaders();
  // A loader may register another loader or load other assets; walk a copy.
  auto list = loaders();
  for (const auto& [suffix, loader] : list) {
    std::string rel = std::string(path) + suffix;
    // Decided by the index alone, so a file added to disk after init is not found until the next
    // init.
    if (!s.files.count(rel)) continue;

    if (auto it = s.cache.find(rel); it != s.cache.end()) {
      // This copy keeps the asset alive during visit even if the cache entry goes away meanwhile.
      auto asset = it->second;
      if (visit(asset)) return;
      continue;
    }
    // A loader that asks, directly or through other assets, for the file it is loading would
    // otherwise recurse without end. The inner request moves on to the next suffix.
    if (s.loading.count(rel)) {
      log::error("Resources: {} references itself while loading", rel);
      continue;
    }

    ResourceFile file;
    file.path = s.resources_root / fs::path(rel);
    ConfinedFile::Result read = ConfinedFile::read(s.canonical_root, file.path);
    if (read.status != ConfinedFile::Status::Ok) {
      if (read.status == ConfinedFile::Status::Outside)
        log::warning("Resources: {} leads outside the resources folder; not followed", rel);
      else if (read.status == ConfinedFile::Status::NotRegular)
        log::warning("Resources: {} is not a regular file", rel);
      else
        log::warning("Resources: {} is listed but cannot be opened: {}", rel, read.error);
      continue;
    }
    file.contents = std::move(read.contents);

    std::shared_ptr<Asset> asset;
    // Both handlers below fall through to the erase. A mark left behind would make each later load
    // of this file look like a self-reference.
    s.loading.insert(rel);
    try {
      asset = loader(file, path);
    } catch (const std::exception& e) {
      log::error("Resources: loading {} failed: {}", file.path.string(), e.what());
      asset = nullptr;
    } catch (...) {
      log::error("Resources: loading {} failed", file.path.string());
      asset = nullptr;
    }
    s.loading.erase(rel);
    // Failures are not cached, so the next request runs the loader again.
    if (!asset) continue;

    // Set after the loader returns, replacing any name it gave. The suffix is not part of either
    // value.
    asset->path_ = std::string(path);
    asset->name_ = std::string(stem_of(path));
    // Cached before visit decides, so an asset of a kind this caller did not want is ready for one
    // who does.
    s.cache[rel] = asset;
    if (visit(asset)) return;
  }
}

void Resources::unload(const std::shared_ptr<Asset>& asset) {
  if (!asset) return;
  auto& cache = state().cache;
  // Searches by pointer because the asset does not know its key: path_ lacks the suffix. Going
  // through the whole cache also covers a loader that returned one asset for two files.
  for (auto it = cache.begin(); it != cache.end();) {
    if (it->second == asset) it = cache.erase(it);
    else ++it;
  }
}

std::size_t Resources::unload_unused() {
  auto& cache = state().cache;
  std::size_t dropped = 0;
  // Dropping one asset can release the last references to others (a prefab
  // holding its materials), so repeat until nothing changes.
  // Assets are destroyed only after they have left the cache, so a destructor
  // that reaches back into Resources sees a consistent cache.
  while (true) {
    // Example: a prefab with count 1 holds a material with count 2. The first pass drops the
    // prefab, whose destruction at the end of the pass lowers the material to 1; the second drops
    // the material, the third finds nothing, and the result is 2.
    std::vector<std::shared_ptr<Asset>> released;
    for (auto it = cache.begin(); it != cache.end();) {
      if (it->second.use_count() == 1) {
        released.push_back(std::move(it->second));
        it = cache.erase(it);
      } else {
        ++it;
      }
    }
    if (released.empty()) break;
    dropped += released.size();
  }
  return dropped;
}

std::size_t Resources::cached_count() { return state().cache.size(); }

std::optional<std::string> Resources::read_file(std::string_view file) {
  if (!validate_path(file)) return std::nullopt;
  auto& s = state();
  // Unlike a load, a read before init gives nothing without logging.
  if (!s.initialized) return std::nullopt;
  ConfinedFile::Result read = ConfinedFile::read(s.canonical_root, s.resources_root / fs::path(std::string(file)));
  switch (read.status) {
    case ConfinedFile::Status::Ok: return std::move(read.contents);
    case ConfinedFile::Status::Missing: return std::nullopt;
    case ConfinedFile::Status::Outside:
      log::warning("Resources: {} leads outside the resources folder; not followed", file);
      return std::nullopt;
    case ConfinedFile::Status::NotRegular:
      log::warning("Resources: {} is not a regular file", file);
      return std::nullopt;
    case ConfinedFile::Status::Unreadable: break;
  }
  log::warning("Resources: {} cannot be read: {}", file, read.error);
  return std::nullopt;
}

std::vector<std::string> Resources::indexed_files() {
  const auto& files = state().files;
  std::vector<std::string> out(files.begin(), files.end());
  // The hash set has no dependable order; sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace engine
