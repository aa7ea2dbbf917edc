// engine-content-completeness [--list] CONTENT_ROOT
//
// Every sprite, fixed resource, model node and particle setting the client's
// code names (read from the tables it draws with) and every sprite the content's own widgets and font
// symbols name must be in the content under CONTENT_ROOT. Lists each missing
// name with the code or file that asks for it, then the count per table, and
// exits 1 when any is missing. --list prints what is asked for instead.
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "tools/content_check/completeness.h"

namespace fs = std::filesystem;
namespace cc = ZarizadirEzoder::content_check;

int main(int argc, char** argv) {
  bool list = false;
  fs::path root;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--list") list = true;
    else if (root.empty() && !arg.starts_with("--")) root = arg;
    else root.clear(), argc = 0;
  }
  std::error_code ec;
  if (root.empty() || !fs::is_directory(root, ec)) {
    std::fprintf(stderr, "usage: engine-content-completeness [--list] CONTENT_ROOT\n");
    return 2;
  }
  engine::log::set_stderr_enabled(false);
  engine::Resources::init(root);

  std::vector<cc::NameRequest> requests = cc::CodeNameRequests();
  for (cc::NameRequest& r : cc::ModelNodeRequests()) requests.push_back(std::move(r));
  for (cc::NameRequest& r : cc::ContentNameRequests(root)) requests.push_back(std::move(r));
  if (list) {
    for (const cc::NameRequest& r : requests)
      std::printf("%s\t%s\t%s\n", r.container.empty() ? "resource" : r.container.c_str(), r.name.c_str(),
                  r.asker.c_str());
    return 0;
  }

  // Per table: how many names it asks for and how many are missing.
  std::map<std::string, std::pair<int, int>> tables;
  int missingCount = 0;
  for (const cc::NameRequest& r : requests) {
    auto& [asked, missing] = tables[cc::TableOf(r)];
    ++asked;
    for (const std::string& line : cc::MissingNames({r})) {
      std::printf("content missing: %s\n", line.c_str());
      ++missing;
      ++missingCount;
    }
  }
  for (const auto& [table, counts] : tables)
    if (counts.second > 0) std::printf("missing from %s: %d of %d\n", table.c_str(), counts.second, counts.first);
  std::printf("engine-content-completeness: %zu names asked for, %d missing\n", requests.size(), missingCount);
  return missingCount == 0 ? 0 : 1;
}
