#pragma once
// A fresh, empty folder of a test's own below the system's temporary folder,
// removed with everything in it when the object goes. CTest runs tests in
// parallel processes, so every folder has a unique name (mkdtemp, mode 0700).
#include <filesystem>
#include <string_view>

namespace engine::testing {

class ScratchDir {
 public:
  // The folder's name starts with the prefix ("prefs_test" → prefs_test_Ab12Cd).
  explicit ScratchDir(std::string_view prefix = "hexmarch_test");
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

 private:
  std::filesystem::path path_;
};

}  // namespace engine::testing
