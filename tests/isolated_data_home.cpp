// Every test process gets a data home of its own: the shared preferences,
// the secure store and anything else kept below $XDG_DATA_HOME go to a fresh
// temporary folder, never the developer's own and never one that the tests
// CTest runs alongside write at the same time. Set before main, so before
// anything resolves the persistent folder; removed when the process ends.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct IsolatedDataHome {
  IsolatedDataHome() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/hexmarch_data_XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return;
    path = pattern;
    ::setenv("XDG_DATA_HOME", path.c_str(), 1);
  }
  ~IsolatedDataHome() {
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

const IsolatedDataHome isolated_data_home;

}  // namespace
