// engine-content-check CONTENT_ROOT
//
// Strict load of everything the client would load from a content tree: every
// prefab and settings asset, every data asset and every scene, with every
// component type of the client registered, plus the project settings, the
// device profile and the battlefield of every battle scene. Reports each
// problem with its file and JSON pointer, and names that differ only in
// case (which load on one machine and not on another). Exits 1 when
// anything is wrong, so CI catches broken content before anyone runs the
// client. Resources the code itself declares it needs
// (engine::RequiredResource) must be there too.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/view/BattlefieldScenery.h"
#include "engine/core/device.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/project_settings.h"
#include "engine/core/registry.h"
#include "engine/core/required_resource.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"

namespace fs = std::filesystem;

namespace {

bool ends_with(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

struct Checker {
  fs::path root;
  std::vector<std::string> problems;
  int checked = 0;

  void problem(std::string text) { problems.push_back(std::move(text)); }

  template <class Fn>
  void guarded(const fs::path& file, Fn&& fn) {
    ++checked;
    try {
      fn();
    } catch (const engine::ContentError& e) {
      problem(e.what());
    } catch (const std::exception& e) {
      problem(file.string() + ": " + e.what());
    }
  }

  void check_tree(const fs::path& dir, const std::string& what) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return;
    std::map<std::string, std::vector<std::string>> by_lower;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(dir, fs::directory_options::none, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      auto rel = fs::relative(it->path(), dir, ec).generic_string();
      by_lower[lower(rel)].push_back(rel);
      if (it->is_regular_file(ec)) files.push_back(it->path());
    }
    for (auto& [key, names] : by_lower)
      if (names.size() > 1) {
        std::string list;
        for (auto& n : names) list += (list.empty() ? "" : ", ") + n;
        problem(what + ": names that differ only in case: " + list);
      }
    std::sort(files.begin(), files.end());
    for (const auto& f : files) check_file(f);
  }

  void check_file(const fs::path& f) {
    std::string name = f.filename().string();
    std::string label = f.string();
    if (ends_with(name, ".prefab.json")) {
      guarded(f, [&] { engine::Prefab::from_json(engine::read_json_file(f, label), label); });
    } else if (ends_with(name, ".asset.json")) {
      guarded(f, [&] { engine::read_data_asset(engine::read_json_file(f, label), label); });
    } else if (ends_with(name, ".scene.json")) {
      guarded(f, [&] { engine::Scenes::check_file(f); });
    } else if (ends_with(name, ".json")) {
      // Sidecars and other JSON: at least well-formed.
      guarded(f, [&] { engine::read_json_file(f, label); });
    }
  }

  // content/index.json, when there is one: the loader reads it instead of
  // scanning, so a file it does not list cannot be loaded and a listed file
  // that is gone fails late. An unusable index makes the loader scan, which
  // hides the fault; it is reported here.
  void check_index() {
    const fs::path file = root / "index.json";
    std::error_code ec;
    if (!fs::exists(file, ec)) return;
    ++checked;
    const std::string label = file.string();
    std::ifstream in(file, std::ios::binary);
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return problem(label + ": not valid JSON");
    if (!doc.is_object()) return problem(label + ": expected a JSON object");
    if (auto f = doc.find("format"); f == doc.end() || !f->is_string() || *f != "engine.index/1")
      return problem(label + ": /format: expected \"engine.index/1\"");
    auto stems = doc.find("stems");
    if (stems == doc.end() || !stems->is_object()) return problem(label + ": /stems: expected an object");
    std::set<std::string> listed;
    for (const auto& [stem, list] : stems->items()) {
      if (!list.is_array()) {
        problem(label + ": /stems/" + stem + ": expected a list of files");
        continue;
      }
      for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = label + ": /stems/" + stem + "/" + std::to_string(i);
        if (!list[i].is_string()) {
          problem(where + ": expected a file name");
          continue;
        }
        const std::string name = list[i].get<std::string>();
        if (!engine::Resources::validate_path(name)) {
          problem(where + ": \"" + name + "\" is not a well-formed resource path");
          continue;
        }
        listed.insert(name);
        if (!fs::is_regular_file(root / "resources" / name, ec)) problem(label + ": \"" + name + "\" is listed but not there");
      }
    }
    const fs::path resources = root / "resources";
    if (!fs::is_directory(resources, ec)) return;
    std::vector<std::string> unlisted;
    for (auto it = fs::recursive_directory_iterator(resources, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      if (!it->is_directory(ec)) {
        std::string rel = it->path().lexically_relative(resources).generic_string();
        if (!listed.contains(rel)) unlisted.push_back(std::move(rel));
      }
    std::sort(unlisted.begin(), unlisted.end());
    for (const std::string& rel : unlisted) problem(label + ": \"" + rel + "\" is not listed");
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: engine-content-check CONTENT_ROOT\n");
    return 2;
  }
  Checker c;
  c.root = argv[1];
  std::error_code ec;
  if (!fs::is_directory(c.root, ec)) {
    std::fprintf(stderr, "engine-content-check: %s is not a folder\n", c.root.string().c_str());
    return 2;
  }
  // Errors the engine logs while loading are collected as problems too.
  engine::log::set_stderr_enabled(false);
  auto token = engine::log::add_listener([&c](std::string_view message, std::string_view, engine::log::Level level) {
    if (level >= engine::log::Level::Error) c.problem(std::string(message));
  });
  engine::Resources::init(c.root);

  c.check_index();
  auto project = c.root / "settings" / "project.json";
  if (fs::exists(project, ec)) {
    ++c.checked;
    engine::ProjectSettings::load(project);
  }
  c.check_tree(c.root / "resources", "resources");
  c.check_tree(c.root / "scenes", "scenes");
  c.check_tree(c.root / "settings", "settings");
  // The resources the client's code loads by fixed names.
  for (std::string& missing : engine::RequiredResource::missing()) c.problem("resources: " + missing);
  // Every battle scene stands on its battlefield: each field in each season
  // must be there, whole.
  ++c.checked;
  for (const std::string& problem : ZarizadirEzoder::BattlefieldScenery::Problems()) c.problem(problem);

  engine::log::remove_listener(token);
  for (const auto& p : c.problems) std::printf("content problem: %s\n", p.c_str());
  std::printf("engine-content-check: %d files checked, %zu problems\n", c.checked, c.problems.size());
  return c.problems.empty() ? 0 : 1;
}
