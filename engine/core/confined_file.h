#pragma once
// Reading a content file that must lie inside a root folder (the resources
// folder, the scenes folder), safe against a file being swapped for a link
// between a check and the read: the file is opened once, and what was opened
// is checked, never a second lookup by name.
//
// Links that stay inside the root are followed; links that leave it, and
// anything but a regular file, are refused.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class ConfinedFile {
 public:
  enum class Status { Ok, Missing, Outside, NotRegular, Unreadable };

  struct Result {
    Status status = Status::Missing;
    std::string contents;  // the whole file when Ok
    std::string error;     // why not, for log lines
  };

  // Reads `file` (a path below `root`, which is given with every link
  // resolved) whole.
  static Result read(const std::filesystem::path& root, const std::filesystem::path& file);

  // True when `file` is a regular file inside `root` (opened and checked
  // the same way, then closed).
  static bool is_regular(const std::filesystem::path& root, const std::filesystem::path& file);

  // The root as read() expects it: every link resolved (as far as it exists).
  static std::filesystem::path resolve_root(const std::filesystem::path& root);
};

}  // namespace engine
